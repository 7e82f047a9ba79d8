/*
 * Checks enemy counts against a table of days, including day 0, a negative day and the drop to
 * zero on day 99.
 */
#include <gtest/gtest.h>

#include "creatures/CEnemyWaveManager.h"

namespace
{

TEST(EnemyWaves, EnemiesPerNightGrowWithAPeakEverySeventhDay)
{
    const CEnemyWaveManager waves;
    const struct
    {
        int day, enemies;
    } rows[] = {{0, 0}, {1, 2}, {6, 7}, {7, 10}, {8, 4}, {13, 9}, {14, 19}, {15, 6}, {97, 33}, {98, 127}, {99, 0}, {-3, 0}};
    for (const auto& row : rows) EXPECT_EQ(waves.EnemiesOn(row.day), row.enemies) << row.day;
}

} // namespace
