/*
 * Answers the game controller interface from plain public fields, read anew on each call, so a
 * test can change what its subject sees by assigning a field halfway through. The world, chunk
 * recycler, level generator, autosave controller, hand picker and loading screen have no field and
 * answer empty or null; a test that needs one overrides that getter.
 */
#pragma once
// A game controller with no game scene behind it: every manager empty, running, survival mode. Tests set
// the fields they need, or derive to count the calls they expect.
#include "gamecore/IGameController.h"

class StubGameController : public IGameController
{
public:
    EGameMode mode = EGameMode::SurvivalMode;
    bool isPaused = false;
    engine::Ref<engine::Transform> playerObject;
    engine::Ref<CSpriteCache> cache;
    // The raw pointers are borrowed: the stub never deletes them, so what a test assigns has to
    // outlive their use.
    CStorage* store = nullptr;
    INpcManager* npcs = nullptr;
    IPlayerManager* player = nullptr;
    IDayController* day = nullptr;
    IFpsController* fpsController = nullptr;

    engine::Ref<CWorld> world() const override { return {}; }
    engine::Ref<CChunkRecycler> chunkRecycler() const override { return {}; }
    engine::Ref<CLevelGenerator> levelGenerator() const override { return {}; }
    engine::Ref<CAutosaveController> autosaveController() const override { return {}; }
    CStorage* storage() const override { return store; }
    engine::Ref<engine::Transform> playerTransform() const override { return playerObject; }
    engine::Ref<CSpriteCache> spriteCache() const override { return cache; }
    INpcManager* npcManager() const override { return npcs; }
    IHandPicker* handPicker() const override { return nullptr; }
    IPlayerManager* playerManager() const override { return player; }
    ILoadingScreen* loadingScreen() const override { return nullptr; }
    IDayController* dayController() const override { return day; }
    IFpsController* firstPersonController() const override { return fpsController; }
    bool paused() const override { return isPaused; }
    EGameMode gameMode() const override { return mode; }
};
