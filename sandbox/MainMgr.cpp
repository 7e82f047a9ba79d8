/*
 * Switches the launcher's views and loads the game scenes. Start sets up the music and then the
 * views, ending in the home view; from there the Main_ methods show and hide views through GameUI,
 * and the two that start a game hand over to a scene load.
 */
#include "sandbox/MainMgr.h"

#include "engine/scene/SceneManager.h"
#include "sandbox/GameUI.h"
#include "sandbox/LoadScene.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/VoxelGameLink.h"

engine::Ref<MainMgr> MainMgr::Instance;

namespace
{
constexpr float kSandboxBar = 8.0f;
constexpr float kVoxelGameBar = 3.0f;

// Goes through the loading screen when there is one; otherwise the scene loads directly and
// pDuration has no effect.
void Load(const char* pScene, float pDuration)
{
    if (LoadScene::Instance)
        LoadScene::Instance->Load(pScene, pDuration);
    else
        engine::SceneManager::LoadScene(pScene);
}
} // namespace

void MainMgr::Awake()
{
    Instance = engine::Ref<MainMgr>(this);
}

void MainMgr::Start()
{
    VoxelGameLink::StopMusic();
    SoundMgr::Instance().PlayBgm();
    // Init runs before Main_Home, which already shows and hides views.
    if (GameUI::Instance) GameUI::Instance->Init();
    Main_Home();
}

void MainMgr::Main_Home()
{
    GameUI::ShowView(View::MainView);
    GameUI::HideView(View::ModeView);
    GameUI::HideView(View::SettingView);
    GameUI::HideView(View::CubewoldView);
}

void MainMgr::Main_Setting()
{
    GameUI::HideView(View::MainView);
    GameUI::ShowView(View::SettingView);
}

void MainMgr::Main_Yinsi()
{
    GameUI::HideView(View::SettingView);
}

void MainMgr::Main_Game1Mode()
{
    GameUI::HideView(View::MainView);
    GameUI::ShowView(View::ModeView);
}

void MainMgr::Main_Game2Mode()
{
    GameUI::HideView(View::MainView);
    GameUI::ShowView(View::CubewoldView);
}

void MainMgr::Main_Load(int pMode)
{
    GameUI::HideView(View::MainView);
    GameUI::HideView(View::ModeView);
    if (pMode == 1)
        Load("City", kSandboxBar);
    else if (pMode == 2)
        Load("Burst", kSandboxBar);
}

void MainMgr::Main_Cubewold()
{
    GameUI::HideView(View::MainView);
    GameUI::HideView(View::CubewoldView);
    // Unlike Main_Load, this path stops the launcher's music before the scene changes.
    SoundMgr::Instance().StopBgm();
    VoxelGameLink::MarkInGame();
    Load("MainGame", kVoxelGameBar);
}

void MainMgr::returnMain()
{
    engine::SceneManager::LoadScene("Main");
}
