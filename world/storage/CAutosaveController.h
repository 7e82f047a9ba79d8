#pragma once

#include <cstdint>

#include "gamecore/CSceneComponent.h"

class CStorage;
class IGameController;

/// Saves the running world at a fixed interval: the world, player and creature records on three
/// successive frames, each through its "_tmp" twin on the worker.
class CAutosaveController : public CSceneComponent
{
public:
    enum class ESavingState : std::int32_t
    {
        None = 0,
        Waiting = 1,
        World = 2,
        Player = 3,
        NPCs = 4,
    };

    /// Seconds between saves; set by the scene.
    float autoSaveTimer = 60.0f;

    void Awake() override;
    void Update() override;

    /// Starts the countdown from the full interval (not in the editor modes).
    void StartTimer();
    /// Stops the countdown and any save sequence in progress.
    void StopTimer();
    /// One frame of the countdown and save sequence.
    void Step(float pDeltaTime);

    float timer() const { return timeLeft; }
    ESavingState savingState() const { return state; }
    /// The storage to save through; taken from the game controller at wake-up when not set.
    void SetStorage(CStorage* pStorage) { storage = pStorage; }

private:
    bool IsSave() const;

    float timeLeft = 0.0f;
    ESavingState state = ESavingState::None;
    CStorage* storage = nullptr;
};
