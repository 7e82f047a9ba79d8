#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "framework/base/CSingleton.h"
#include "gamecore/IGameController.h"

class CAudioHandle;
class CAutosaveController;
class CBottomBarManager;
class CChestMenuManager;
class CChunkRecycler;
class CCrossMenuManager;
class CDayController;
class CHandItemController;
class CHandPicker;
class CInGameMenuManager;
class CLevelGenerator;
class CNonPauseMenuManagerVN;
class CNpcManager;
class CPlayerManager;
class CSerializedWorld;
class CSpriteCache;
class CStorage;
class CUICommercialBreak;
class CUIHud;
class CUILoadingScreen;
class CVNFpsController;
class CVennmoor;
class CWorld;
class RewardPointManager;

namespace engine
{
class Camera;
class Transform;
} // namespace engine

namespace TolvarEngine
{
class CDisplayFps;
class CTooltipController;
} // namespace TolvarEngine

/// The composition root of the game scene: the scene sets its references to every in-game manager, and
/// each manager takes what it needs from here at its own wake-up step. It owns the paused flag and the
/// play time, turns the stored render distance and sensitivity into engine and world settings, builds the
/// world behind the loading screen one step per frame, and runs the pause, death, respawn and leave
/// sequences.
class CGameController : public TolvarEngine::CSingleton<CGameController>, public IGameController
{
public:
    enum class EDayAction : std::int32_t
    {
        Nothing = 0,
        ShowHelpPack = 1,
        DecreaseFoodHealth = 2,
        RegenerationHealth = 3,
    };

    /// The host activity's calls; set by the scene from the host bridge. Unset calls do nothing.
    struct SHost
    {
        /// Reports which screen shows (2: play).
        std::function<void(int)> changeState;
        /// Whether rewarded videos are offered.
        std::function<bool()> getReward;
        /// Shows a rewarded video; the grant runs when it finished.
        std::function<void(std::function<void()>)> openVideo;
    };

    /// Food at or below this pulses the food icon.
    static constexpr int C_LOW_FOOD = 19;
    /// Seconds the enemies leave the player alone after a load, after a new world.
    static constexpr float C_IGNORE_AFTER_LOAD = 0.5f;
    static constexpr float C_IGNORE_AFTER_NEW_WORLD = 3.0f;

    // Set by the scene.
    engine::Ref<CInGameMenuManager> menuManager;
    engine::Ref<CNonPauseMenuManagerVN> NonPauseMenuManager;
    engine::Ref<CPlayerManager> playerManagerRef;
    engine::Ref<engine::Transform> playerTransformRef;
    engine::Ref<CBottomBarManager> bottomBar;
    engine::Ref<CCrossMenuManager> crossMenu;
    engine::Ref<CChestMenuManager> chestMenu;
    engine::Ref<CWorld> worldRef;
    engine::Ref<CHandPicker> handPickerRef;
    engine::Ref<CHandItemController> handItemController;
    engine::Ref<CNpcManager> npcManagerRef;
    engine::Ref<RewardPointManager> rewardPointManager;
    engine::Ref<CLevelGenerator> levelGeneratorRef;
    engine::Ref<CDayController> dayControllerRef;
    engine::Ref<CVNFpsController> firstPersonControllerRef;
    engine::Ref<CSpriteCache> spriteCacheRef;
    engine::Ref<CUIHud> hudMenu;
    engine::Ref<CAutosaveController> autosaveControllerRef;
    engine::Ref<CUILoadingScreen> loadingScreenRef;
    /// A countdown overlay ahead of a break; nothing shows it yet.
    engine::Ref<CUICommercialBreak> commercialBreakScreen;
    engine::Ref<CChunkRecycler> chunkRecyclerRef;
    engine::Ref<engine::Camera> playeraCamera3D;
    engine::Ref<TolvarEngine::CTooltipController> tooltipController;
    engine::Ref<TolvarEngine::CDisplayFps> fpsDisplay;
    SHost host;

    bool cursorShown = false;
    float gameTime = 0.0f;
    /// The root's storage, taken at the wake-up step.
    CStorage* storageRef = nullptr;

    CGameController();
    ~CGameController() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// Quitting with a world open saves it as leaving does, so no change since the last autosave is lost.
    void OnApplicationQuit() override;

    /// Chunk visibility, far clip and fog from the stored render distance.
    void ApplyRenderDistance();
    /// Look sensitivities from the stored sensitivity.
    void ApplySensitivity();
    void SetPause(bool pPause);
    void SetPauseMovement(bool pPause) override;
    /// Leaves the world for the launcher, saving it first.
    void GoToMainMenu();
    /// Stops autosave and saves everything (records through their "_tmp" twins on the worker).
    void OnWorldEnding();
    /// Queued productions go back to the inventory: the world is left, or the player died.
    void RefundProductionQueues();
    void OnPlayerDead() override;
    void OnRespawned() override;
    void OnGameLoaded(EGameMode pGameMode);
    /// The action the day clock runs for a planned action type.
    std::function<void()> GetDayAction(EDayAction pType);
    void OnTooltipShowAction() {}

    /// The chunk visibility a render distance in blocks gives.
    static int ChunkVisibility(float pRenderDistance)
    {
        return static_cast<int>(pRenderDistance / 20.0f) + 1;
    }

    /// True while the start-up or respawn sequence runs.
    bool loading() const { return m_loading; }
    /// The player's sound emitter; null until the scene's player exists.
    CAudioHandle* playerAudio() const { return m_playerAudio.get(); }

    // IGameController
    engine::Ref<CWorld> world() const override { return worldRef; }
    engine::Ref<CChunkRecycler> chunkRecycler() const override { return chunkRecyclerRef; }
    engine::Ref<CLevelGenerator> levelGenerator() const override { return levelGeneratorRef; }
    engine::Ref<CAutosaveController> autosaveController() const override { return autosaveControllerRef; }
    CStorage* storage() const override { return storageRef; }
    engine::Ref<engine::Transform> playerTransform() const override { return playerTransformRef; }
    engine::Ref<CSpriteCache> spriteCache() const override { return spriteCacheRef; }
    INpcManager* npcManager() const override;
    IHandPicker* handPicker() const override;
    IPlayerManager* playerManager() const override;
    ILoadingScreen* loadingScreen() const override;
    IDayController* dayController() const override;
    IFpsController* firstPersonController() const override;
    bool paused() const override { return m_paused; }
    EGameMode gameMode() const override;

private:
    engine::Routine StartupSequence(std::string pWorldName);
    engine::Routine RespawnSequence();
    /// The storage's load side effects: pack, mode, world and day clock; false sends the app home.
    bool LoadWorldRecord(const std::string& pWorldName, bool pIsSave);
    bool LoadPlayerRecord(const std::string& pWorldName, bool pIsSave);
    bool LoadNpcRecord(const std::string& pWorldName, int pVersion, bool pIsSave);
    /// Makes room for a new world of that name; false (logged) when an old folder stays in the way.
    bool PrepareNewWorldFolder(const std::string& pWorldName);
    void InstallWorldServices();
    void RemoveWorldServices();
    void SaveOnQuit();
    bool MayResumeMovement() const;
    void ChangeHostState(int pState) const;
    void Hunger();
    void Regeneration();

    bool m_paused = false;
    bool m_loading = false;
    bool m_ending = false;
    bool m_worldOpen = false;
    std::unique_ptr<CSerializedWorld> m_loadedWorld;
    /// The player's sound emitter (block hits play through it).
    std::unique_ptr<CAudioHandle> m_playerAudio;
};
