/*
 * Sets up the game's root once and holds the choices that must survive a scene change. Init builds
 * the settings, the worker, the sound manager and the storage in an order their dependencies
 * require. After that, SetNewGame or LoadGame only records which world to play, and LoadGameScene
 * does the actual switch, so the choice has to be recorded first. Init reads the current scene
 * kind from the engine; from then on the two scene loading methods write it themselves.
 */
#include "game_flow/CVennmoor.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "framework/threading/CThreadController.h"
#include "framework/translation/CTranslation.h"
#include "game_flow/CGameSettings.h"
#include "game_flow/CSoundManager.h"
#include "world/CConfigDebug.h"
#include "world/storage/CStorage.h"

CVennmoor::CVennmoor() = default;

// Defined here and not in the header because the unique_ptr members need the full CStorage and
// CGameSettings types to delete them, and the header only declares those classes.
CVennmoor::~CVennmoor() = default;

void CVennmoor::Init()
{
    if (inited) return;
    inited = true;

    // Comes before the default world name is looked up further down, so that lookup runs with the
    // language already chosen.
    TolvarEngine::CTranslation::Instance()->SetLanguage("zh");
    actualScene = GetActualScene();

    const CConfigDebug& debug = CConfigDebug::Get();
    // None in the debug configuration means no override: the mode falls back to survival, and the
    // pack below to Normal.
    gameMode = debug.gameMode == EGameMode::None ? EGameMode::SurvivalMode : debug.gameMode;
    selectedTexturePack = debug.texturePack == ETexturePack::None ? ETexturePack::Normal : debug.texturePack;

    settings = std::make_unique<CGameSettings>();

    // The storage reads the worker from here while it is made: the worker starts first, and only here.
    threadManager = GetComponent<TolvarEngine::CThreadController>();
    if (threadManager) threadManager->StartAsyncThread();
    soundManager = GetComponent<CSoundManager>();

    firstStartHelpShown = false;
    if (debug.randomWorldName)
        worldName = "World_" + std::to_string(engine::Random::Range(0, 2147483647));
    else
        worldName = TolvarEngine::CTranslation::Instance()->GetText(C_DEFAULT_WORLD_KEY);

    storage = std::make_unique<CStorage>(threadManager.Get());

    if (soundManager)
    {
        soundManager->Init(
            engine::Ref<engine::Behaviour>(engine::MakeRef(static_cast<engine::Behaviour*>(this))));
        soundManager->Debug = debug.soundLogging;
        // Reads the settings object made earlier in Init, so that creation must stay ahead of this
        // block.
        soundManager->MasterVolume(settings->MasterVolume());
    }
}

void CVennmoor::OnApplicationFocus(bool pFocused)
{
    // Only the settings are flushed; the world is saved by its own sequences.
    if (!pFocused) engine::Prefs::Save();
}

void CVennmoor::SetNewGame(EGameMode pGameMode, const std::string& pWorldName, ETexturePack pTexturePack)
{
    worldName = pWorldName;
    gameMode = pGameMode;
    selectedTexturePack = pTexturePack;
    loadAtStartup = false;
    firstStartHelpShown = false;
}

// Leaves gameMode and selectedTexturePack as they were; the mode saved with the world arrives
// later through OnGameLoaded.
void CVennmoor::LoadGame(const std::string& pWorldName)
{
    worldName = pWorldName;
    loadAtStartup = true;
    firstStartHelpShown = true;
}

void CVennmoor::LoadGameScene()
{
    actualScene = EGameScene::InGame;
    engine::SceneManager::LoadScene(mainGameSceneName);
}

void CVennmoor::LoadMainMenuScene()
{
    engine::log::Info("LoadMainMenuScene");
    actualScene = EGameScene::MainMenu;
    engine::SceneManager::LoadScene(launcherSceneName);
}

CVennmoor::EGameScene CVennmoor::GetActualScene()
{
    return engine::SceneManager::GetActiveScene().name() == mainMenuSceneName ? EGameScene::MainMenu
                                                                              : EGameScene::InGame;
}

void CVennmoor::RefreshOnlineSettings(const std::function<void()>&) {}
