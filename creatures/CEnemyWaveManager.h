#pragma once

#include <map>

class CNpcManager;

/// The night waves: how many enemies each night sends at the player, and the dismissal at dawn.
class CEnemyWaveManager
{
public:
    /// Enemies appear at least this far from the player.
    float MinDistanceFromPlayer = 10.0f;
    /// Draws of a spawn point over columns without blocks before that enemy is given up.
    static constexpr int C_MAX_POINT_DRAWS = 16;

    CEnemyWaveManager();

    /// Enemies sent on the night of day pDay: d + 1 - 5 x floor(d / 7), plus d on every seventh day; 0
    /// outside days 1 to 98.
    int EnemiesOn(int pDay) const;
    /// Sends the night's wave at the player; the enemies follow at once.
    void SpawnEnemies(CNpcManager& pManager);
    /// Calms the attacking and following enemies and removes the farthest idle ones, as many as last
    /// night sent.
    void HideEnemies(CNpcManager& pManager);

    const std::map<int, int>& waves() const { return table; }

private:
    std::map<int, int> table;
};
