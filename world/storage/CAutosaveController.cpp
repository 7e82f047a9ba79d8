/*
 * Counts down to an autosave and then spreads the saving over successive frames. Update feeds the
 * frame time to Step, which handles one state per call: Waiting, World, Player, NPCs and back to
 * Waiting. StartTimer and StopTimer set the state from outside, so either one abandons a sequence
 * under way.
 */
#include "world/storage/CAutosaveController.h"

#include "engine/core/Time.h"
#include "world/services/IFpsController.h"
#include "gamecore/IGameController.h"
#include "world/storage/CStorage.h"

void CAutosaveController::Awake()
{
    if (!storage)
        if (IGameController* game = IGameController::Current()) storage = game->storage();
}

void CAutosaveController::Update()
{
    Step(engine::Time::deltaTime());
}

void CAutosaveController::StartTimer()
{
    IGameController* game = IGameController::Current();
    // Without a controller the mode counts as survival, so the timer still starts.
    const EGameMode mode = game ? game->gameMode() : EGameMode::SurvivalMode;
    if (mode == EGameMode::EditorPoi || mode == EGameMode::EditorMap) return;
    timeLeft = autoSaveTimer;
    state = ESavingState::Waiting;
    SetEnabled(true);
}

void CAutosaveController::StopTimer()
{
    timeLeft = 0.0f;
    state = ESavingState::None;
    SetEnabled(false);
}

bool CAutosaveController::IsSave() const
{
    // Reads storage unchecked, so callers test the pointer first. An unset editorLoadMap callback
    // counts as false, giving true here.
    const CStorage::SRecordSources& sources = storage->recordSources();
    return !(sources.editorLoadMap && sources.editorLoadMap());
}

void CAutosaveController::Step(float pDeltaTime)
{
    IGameController* game = IGameController::Current();
    switch (state)
    {
    case ESavingState::None:
        return;
    case ESavingState::Waiting:
        // A pause holds only the countdown; a save sequence already begun runs on.
        if (game && game->paused()) return;
        timeLeft -= pDeltaTime;
        if (timeLeft <= 0.0f)
        {
            // Refilled before saving starts, and the three saving frames do not count against it.
            // Overshoot is dropped: at -0.02 the next wait is still the full interval.
            timeLeft = autoSaveTimer;
            state = ESavingState::World;
        }
        return;
    case ESavingState::World:
        if (storage) storage->SaveWorld(IsSave(), true, true);
        state = ESavingState::Player;
        return;
    case ESavingState::Player:
    {
        // A survival player in the air would be saved falling; the next cycle saves them standing.
        const bool airborne = game && game->gameMode() == EGameMode::SurvivalMode && game->firstPersonController() &&
                              !game->firstPersonController()->isGrounded();
        if (storage && !airborne) storage->SavePlayer(IsSave(), true, true);
        // Advances even when the player save was skipped, so the creatures are still saved in this
        // cycle.
        state = ESavingState::NPCs;
        return;
    }
    case ESavingState::NPCs:
        if (storage) storage->SaveNPCs(IsSave(), true, true);
        state = ESavingState::Waiting;
        return;
    }
}
