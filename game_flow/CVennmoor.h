#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "blocks/CTexturePackManager.h"
#include "framework/base/CSingleton.h"
#include "gamecore/EGameMode.h"

class CGameSettings;
class CSoundManager;
class CStorage;

namespace TolvarEngine
{
class CThreadController;
}

/// The voxel game's root: the one object of the game that lives for the whole run of the app. It owns the
/// save storage, the worker controller, the user settings and the game's sound manager, and carries the
/// play state a scene change must take into the world scene (mode, texture pack, world name, whether the
/// world is loaded from its save, which kind of scene is current).
class CVennmoor : public TolvarEngine::CSingleton<CVennmoor>
{
public:
    using EGameMode = ::EGameMode;
    using ETexturePack = CTexturePackManager::ETexturePack;

    enum class EGameScene : std::int32_t
    {
        None = 0,
        MainMenu = 1,
        InGame = 2,
    };

    /// The template the root is made from: the worker controller and the sound manager sit on it.
    static constexpr const char* C_TEMPLATE = "Singletons/#CVennmoor";
    static constexpr const char* mainMenuSceneName = "MainMenu";
    static constexpr const char* mainGameSceneName = "MainGame";
    /// The app's launcher scene, where every way home leads.
    static constexpr const char* launcherSceneName = "Menu";
    /// The translation key of the name a new world starts with.
    static constexpr const char* C_DEFAULT_WORLD_KEY = "CreateNewGameMenu.DefaultWorld";

    static TolvarEngine::CSingletonAttribute SingletonAttribute()
    {
        return TolvarEngine::CSingletonAttribute(C_TEMPLATE, true, std::nullopt, std::nullopt);
    }

    CVennmoor();
    ~CVennmoor() override;

    /// Made once by Init after the worker started; outlives every game scene and its queued writes.
    std::unique_ptr<CStorage> storage;
    /// The worker controller on the root's own object.
    engine::Ref<TolvarEngine::CThreadController> threadManager;
    /// Mode of the world to be played or being played.
    EGameMode gameMode = EGameMode::SurvivalMode;
    /// The pack the next game scene starts with.
    ETexturePack selectedTexturePack = ETexturePack::Normal;
    /// Name of the world to be played; also its save folder's name.
    std::string worldName;
    /// The game scene loads this world from its save (true) or makes a new one (false).
    bool loadAtStartup = false;
    bool firstStartHelpShown = false;
    std::unique_ptr<CGameSettings> settings;
    engine::Ref<CSoundManager> soundManager;
    EGameScene actualScene = EGameScene::None;

    /// Runs once, when the root is first made.
    void Init() override;
    void OnApplicationFocus(bool pFocused) override;

    /// A new world of that name, mode and pack for the next game scene.
    void SetNewGame(EGameMode pGameMode, const std::string& pWorldName, ETexturePack pTexturePack);
    /// The saved world of that name for the next game scene.
    void LoadGame(const std::string& pWorldName);
    /// Marks the current scene as in-game and loads the game scene.
    void LoadGameScene();
    /// Back to the launcher.
    void LoadMainMenuScene();
    /// The mode stored in a loaded world record.
    void OnGameLoaded(EGameMode pGameMode) { gameMode = pGameMode; }
    void SetFirstStartHelpShown() { firstStartHelpShown = true; }
    /// MainMenu when the active scene is the one named mainMenuSceneName, else InGame.
    static EGameScene GetActualScene();

    /// Hooks of the online settings and the rating prompt; nothing listens to them.
    void RefreshOnlineSettings(const std::function<void()>& pOnFinished);
    void LogRateUsDialogClose(const std::string&) {}
    void LogRateUsDialogGoStore(const std::string&) {}

private:
    bool inited = false;
};
