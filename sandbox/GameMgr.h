#pragma once
// The sandbox's game state and its transitions. Every member is static: the state outlives scene loads.
#include "sandbox/Singleton.h"
#include "sandbox/View.h"

#include <cstdint>

enum class GameMode : std::int32_t
{
    City = 0,
    Burst = 1,
};

enum class GameState : std::int32_t
{
    None = 0,
    Loading = 1,
    Gaming = 2,
    Paused = 3,
    overed = 4,
};

enum class GamePerson : std::int32_t
{
    Fpp = 0,
    Tpp = 1,
};

enum class CityMode : std::int32_t
{
    Destructive = 0,
    Creative = 1,
};

/// The scene name of a mode ("City", "Burst").
const char* ToString(GameMode pMode);

class GameMgr : public Singleton<GameMgr>
{
public:
    /// The running sandbox mode.
    static inline GameMode mode = GameMode::City;
    static inline GameState state = GameState::None;
    static inline GamePerson person = GamePerson::Fpp;
    static inline CityMode cityMode = CityMode::Destructive;
    /// Free erases left in this run.
    static inline int EraseCount = 0;
    /// The destruction score, also the currency of locked units.
    static inline int DestroyScore = 0;

    static void SetGameMode(GameMode pMode) { mode = pMode; }
    static bool CompareMode(GameMode pMode) { return pMode == mode; }
    static bool CompareState(GameState pState) { return pState == state; }

    /// A new run of the mode: views, counters, player, "Update_GameInfo".
    static void Game_Init(GameMode pGameMode);
    static void Game_Paused();
    static void Game_Paused(View pView);
    static void Game_Resume();
    static void Game_Resume(View pView);
    /// The player died: the fight ends and the play views hide; units are not paused.
    static void Game_Over();
    /// After a rewarded video on the death view: the player comes back, then the play views show.
    static void Game_Revive();
    /// Retry: a reset, an empty bus and the mode's scene again.
    static void Game_Restart();
    /// Back to the launcher: a reset, an empty bus and "Menu".
    static void Game_Home();
    /// Clears every placed unit; a rewarded erase keeps the free one.
    static void Game_Erase(bool pRewarded);
    /// Adds to the score at once and counts the shown value up over up to half a second.
    static void Game_DestroyScore(int pAdd);

    /// Seconds the shown score takes to count pAdd: 0.02 s per point within 0.02 .. 0.5 s.
    static float DestroyScoreDuration(int pAdd);
};
