#include "scenes/SceneRegistry.h"

#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "scenes/FrameCounter.h"
#include "scenes/demo/VoxelDemoScene.h"
#include "scenes/game/CRootTemplates.h"
#include "scenes/game/MainGameRewards.h"
#include "scenes/game/MainGameScene.h"
#include "scenes/game/MainMenuScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/preview/WorldPreviewScene.h"
#include "scenes/sandbox/SandboxModeScenes.h"
#include "scenes/sandbox/SkirmishScene.h"
#include "scenes/sandbox/SandboxWeaponTemplates.h"
#include "scenes/templates/CBlockModelTemplates.h"
#include "scenes/templates/CNpcTemplates.h"
#include "scenes/templates/CWorldTemplates.h"
#include "scenes/templates/SandboxUnitTemplates.h"
#include "scenes/templates/SandboxVehicleTemplates.h"
#include "scenes/templates/SandboxModeTemplates.h"
#include "scenes/templates/VoxelObjectTemplates.h"

namespace
{
// The placeholder scene: one camera-like object that counts frames, so headless runs have something to run.
void BuildEmptyScene()
{
    engine::Ref<engine::GameObject> camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetLocalPosition(engine::Vector3(0, 1, -10));
    camera->AddComponent<FrameCounter>();
}
} // namespace

void RegisterAllScenes()
{
    // The games' scenes go first, in build order (the launcher "Menu" is build index 0).
    engine::SceneManager::RegisterScene(kMenuScene, BuildMenuScene);
    engine::SceneManager::RegisterScene(kMainGameScene, BuildMainGame);
    engine::SceneManager::RegisterScene("City", BuildCityScene);
    engine::SceneManager::RegisterScene("Burst", BuildBurstScene);
    engine::SceneManager::RegisterScene("Empty", BuildEmptyScene);
    engine::SceneManager::RegisterScene(kWorldPreviewScene, BuildWorldPreview);
    engine::SceneManager::RegisterScene("Skirmish", BuildSkirmishScene);
    engine::SceneManager::RegisterScene(kVoxelDemoScene, BuildVoxelDemo);
    // The voxel game's own menu scene; the launcher opens the game directly, so only --scene reaches it.
    engine::SceneManager::RegisterScene(kMainMenuScene, BuildMainMenu);
    // The block registry loads these models the first time it is used.
    CBlockModelTemplates::Register();
    CWorldTemplates::Register();
    CNpcTemplates::Register();
    CRootTemplates::Register();
    RewardPointTemplates::Register();
    SandboxUnitTemplates::Register();
    SandboxWeaponTemplates::Register();
    SandboxVehicleTemplates::Register();
    VoxelObjectTemplates::Register();
    SandboxModeTemplates::Register();
}

const char* DefaultSceneName()
{
    return kMenuScene;
}
