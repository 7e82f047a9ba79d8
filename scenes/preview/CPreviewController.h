#pragma once
// The development preview's game controller: fills the block registry, loads the texture pack,
// builds the start area one column per frame and then lets the chunk streamer follow the camera.
#include "blocks/CTexturePackManager.h"
#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"
#include "gamecore/IGameController.h"

class CSpriteCache;

class CPreviewController : public CSceneComponent, public IGameController
{
public:
    // Set by the scene.
    engine::Ref<CWorld> worldRef;
    engine::Ref<CChunkRecycler> recycler;
    engine::Ref<CLevelGenerator> level;
    engine::Ref<CSpriteCache> sprites;
    engine::Ref<engine::Transform> viewer;
    CTexturePackManager::ETexturePack texturePack = CTexturePackManager::ETexturePack::Normal;

    /// True once the start area is built and streaming runs.
    bool ready() const { return m_ready; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Ref<CWorld> world() const override { return worldRef; }
    engine::Ref<CChunkRecycler> chunkRecycler() const override { return recycler; }
    engine::Ref<CLevelGenerator> levelGenerator() const override { return level; }
    engine::Ref<CAutosaveController> autosaveController() const override { return {}; }
    CStorage* storage() const override { return nullptr; }
    engine::Ref<engine::Transform> playerTransform() const override { return viewer; }
    engine::Ref<CSpriteCache> spriteCache() const override { return sprites; }
    INpcManager* npcManager() const override { return nullptr; }
    IHandPicker* handPicker() const override { return nullptr; }
    IPlayerManager* playerManager() const override { return nullptr; }
    ILoadingScreen* loadingScreen() const override { return nullptr; }
    IDayController* dayController() const override { return nullptr; }
    IFpsController* firstPersonController() const override { return nullptr; }
    bool paused() const override { return false; }
    EGameMode gameMode() const override { return EGameMode::CreativeMode; }

private:
    engine::Routine BuildLevel();
    bool m_ready = false;
};
