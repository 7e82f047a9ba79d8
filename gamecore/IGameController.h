#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "gamecore/EGameMode.h"

class CWorld;
class CChunkRecycler;
class CLevelGenerator;
class CAutosaveController;
class CStorage;
class CSpriteCache;
class IDayController;
class IFpsController;
class IHandPicker;
class ILoadingScreen;
class INpcManager;
class IPlayerManager;

/// The game scene's controller as the world and the blocks see it: the references to the scene's
/// managers and the pause state. The controller registers itself while its scene runs.
class IGameController
{
public:
    virtual ~IGameController() = default;

    /// The running game scene's controller; nullptr outside the game scene.
    static IGameController* Current();
    /// Called by the controller at its wake-up step (itself) and destroy step (nullptr).
    static void SetCurrent(IGameController* pController);

    virtual engine::Ref<CWorld> world() const = 0;
    virtual engine::Ref<CChunkRecycler> chunkRecycler() const = 0;
    virtual engine::Ref<CLevelGenerator> levelGenerator() const = 0;
    virtual engine::Ref<CAutosaveController> autosaveController() const = 0;
    virtual CStorage* storage() const = 0;
    /// The player's scene object; the chunk streamer reads its position every frame.
    virtual engine::Ref<engine::Transform> playerTransform() const = 0;
    /// The scene's sprite cache; the block descriptions reach it only through here.
    virtual engine::Ref<CSpriteCache> spriteCache() const = 0;
    virtual INpcManager* npcManager() const = 0;
    virtual IHandPicker* handPicker() const = 0;
    virtual IPlayerManager* playerManager() const = 0;
    virtual ILoadingScreen* loadingScreen() const = 0;
    virtual IDayController* dayController() const = 0;
    virtual IFpsController* firstPersonController() const = 0;
    /// While set the autosave countdown does not run.
    virtual bool paused() const = 0;
    /// Mode of the current world; block hits outside survival destroy at once.
    virtual EGameMode gameMode() const = 0;

    /// Stops (true) or allows (false) the player's walking and looking, without pausing the game.
    virtual void SetPauseMovement(bool /*pPause*/) {}

    /// The player was restored after death: the level around the respawn point is built again.
    virtual void OnRespawned() {}
    /// The player died: the world is saved and the death menu opens.
    virtual void OnPlayerDead() {}
};
