/*
 * Carries one game session from scene load to the way back to the main menu. Awake hooks callbacks
 * into the shared block, creature and storage code, and Start launches a coroutine that loads or
 * creates the world over many frames while the game is paused. Pause, death, respawn and quitting
 * then drive the same scene components, many of which may be absent and are tested before use. The
 * flags m_worldOpen and m_ending decide whether a quit still has something to save, and the day
 * clock gets its hunger and regeneration actions from here.
 */
#include "game_flow/CGameController.h"

#include <cmath>
#include <exception>

#include "blocks/CConfigBlocks.h"
#include "blocks/CSpriteCache.h"
#include "creatures/CConfigWeapons.h"
#include "creatures/CBloodParticleManager.h"
#include "creatures/CNpcBase.h"
#include "creatures/CNpcManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/debug/CDisplayFps.h"
#include "framework/threading/CThreadController.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CAudioHandle.h"
#include "game_flow/CDayController.h"
#include "game_flow/CGameSettings.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CUILoadingScreen.h"
#include "game_flow/CVennmoor.h"
#include "game_flow/RewardPointManager.h"
#include "player/CBottomBarManager.h"
#include "player/CChestMenuManager.h"
#include "player/CCrossMenuManager.h"
#include "player/CHandItemController.h"
#include "player/CHandPicker.h"
#include "player/CInventoryManager.h"
#include "player/CPlayerManager.h"
#include "player/CVNFpsController.h"
#include "player/hud/CUIHud.h"
#include "player/menus/CNonPauseMenuManagerVN.h"
#include "world/CBlock.h"
#include "world/CWorld.h"
#include "world/generation/CChunkRecycler.h"
#include "world/generation/CLevelGenerator.h"
#include "world/generation/ETerrainType.h"
#include "world/services/CDamageHandlerBase.h"
#include "world/storage/CAutosaveController.h"
#include "world/storage/CStorage.h"
#include "world/storage/CWorldFixer.h"

namespace
{
CVennmoor& Root()
{
    return *CVennmoor::Instance();
}

// Worlds of this record version and later store the day clock's planned actions.
constexpr int C_PLANNED_ACTIONS_VERSION = 12;
} // namespace

// ---- lifecycle ----------------------------------------------------------------------------------------

CGameController::CGameController() = default;

CGameController::~CGameController() = default;

void CGameController::Awake()
{
    CSingleton::Awake();
    IGameController::SetCurrent(this);
    CVennmoor& root = Root();
    storageRef = root.storage.get();
    if (tooltipController) tooltipController->OnTooltipShowAction = [this] { OnTooltipShowAction(); };
    ApplyRenderDistance();
    ApplySensitivity();
    gameTime = 0.0f;
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    cursorShown = false;
    if (worldRef) worldRef->SetName(root.worldName, root.gameMode, root.selectedTexturePack);
    InstallWorldServices();
}

void CGameController::Start()
{
    if (spriteCacheRef) spriteCacheRef->SetTexturePack(Root().selectedTexturePack);
    CConfigBlocks::Init();
    StartRoutine(StartupSequence(Root().worldName));
}

void CGameController::Update()
{
    // Counts unpaused time only: loading adds nothing, because StartupSequence and RespawnSequence
    // pause the game until the level stands.
    if (!m_paused) gameTime += engine::Time::deltaTime();
}

void CGameController::OnDestroy()
{
    // The callbacks live in static objects that outlast this scene, and many of them hold this, so
    // they go before the controller does.
    RemoveWorldServices();
    CConfigBlocks::ClearCache();
    // Another controller may have registered itself already; its entry must not be cleared.
    if (IGameController::Current() == this) IGameController::SetCurrent(nullptr);
    CSingleton::OnDestroy();
}

void CGameController::OnApplicationQuit()
{
    SaveOnQuit();
    CSingleton::OnApplicationQuit();
}

// ---- settings ----------------------------------------------------------------------------------------

void CGameController::ApplyRenderDistance()
{
    const float distance = Root().settings->RenderDistance();
    if (playeraCamera3D) playeraCamera3D->SetFarClipPlane(distance);
    const int visibility = ChunkVisibility(distance);
    if (levelGeneratorRef) levelGeneratorRef->SetChunkVisibility(visibility);
    if (chunkRecyclerRef) chunkRecyclerRef->SetChunkVisibility(visibility);
    if (worldRef) worldRef->SetChunkVisibility(visibility);
    // Fog starts halfway to the far plane and is complete 3 units later: a render distance of 60
    // gives 30 and 33, so distant chunks vanish in fog well before the plane cuts them.
    engine::RenderSettings::fogStartDistance = distance * 0.5f;
    engine::RenderSettings::fogEndDistance = engine::RenderSettings::fogStartDistance + 3.0f;
}

void CGameController::ApplySensitivity()
{
    if (!firstPersonControllerRef) return;
    const float sensitivity = Root().settings->TouchSensitivity();
    CMouseLook& look = firstPersonControllerRef->m_MouseLook;
    // A setting of 20 gives 20 * 1.5 + 10 = 40 across and 40 * 0.75 = 30 up and down; a setting of
    // 0 still turns at 10 and 7.5.
    look.XSensitivity = sensitivity * 1.5f + 10.0f;
    look.YSensitivity = look.XSensitivity * 0.75f;
}

// ---- the world's services -------------------------------------------------------------------------------

void CGameController::InstallWorldServices()
{
    CBlock::SServices& cells = CBlock::services();
    if (playerManagerRef) m_playerAudio = std::make_unique<CAudioHandle>(playerManagerRef->gameObject());
    cells.PlayPlayerSound = [this](EPlayerSound pSound)
    {
        if (m_playerAudio) m_playerAudio->PlaySound(pSound, false, false);
    };
    cells.GetWeaponInfo = [](EBlockType pType) { return CConfigWeapons::GetWeaponInfo(pType); };
    // Each creature sounds through its own emitter, made when it first makes a sound.
    auto emitter = [](CNpcBase& pNpc) -> CAudioHandle&
    {
        // The handle is stored in the creature and reused for its later sounds. The cast below
        // relies on nothing but a CAudioHandle being stored in that field.
        if (!pNpc.audioHandle) pNpc.audioHandle = std::make_shared<CAudioHandle>(pNpc.gameObject());
        return *static_cast<CAudioHandle*>(pNpc.audioHandle.get());
    };
    CBloodParticleManager::bloodEnabled() = []
    {
        engine::Ref<CVennmoor> root = CVennmoor::IsNull() ? engine::Ref<CVennmoor>{} : CVennmoor::Instance();
        return !root || !root->settings || root->settings->BloodEnabled();
    };
    // A kill's rewards go into the player's items.
    CNpcBase::rewardReceiver() = [this](EBlockType pType, int pAmount)
    {
        if (crossMenu && crossMenu->inventoryManager) crossMenu->inventoryManager->AddItem(pType, pAmount);
    };
    CNpcBase::SSounds& creatures = CNpcBase::sounds();
    creatures.PlayNpcSound = [emitter](CNpcBase& pNpc, ENpcType pSound) { emitter(pNpc).PlaySound(pSound, false, false); };
    creatures.PlayPlayerSound = [emitter](CNpcBase& pNpc, EPlayerSound pSound)
    { emitter(pNpc).PlaySound(pSound, false, false); };
    creatures.PlayWeaponSound = [emitter](CNpcBase& pNpc, EWeaponType pSound)
    { emitter(pNpc).PlaySound(pSound, false, false); };
    creatures.PlaySpikesSound = [emitter](CNpcBase& pNpc) { emitter(pNpc).PlaySound(EOthersSound::Spikes, false, false); };
    // Blocks wear down by their material's rules while the game scene runs.
    CBlockDamageHandlers::SetFactory(CBlockDamageHandlers::MaterialFactory());
    cells.InvokeMain = [](std::function<void()> pAction)
    {
        // Without a thread manager the action runs at once on the calling thread, so it is not
        // lost.
        engine::Ref<CVennmoor> root = CVennmoor::Instance();
        if (root && root->threadManager)
            root->threadManager->InvokeMain(std::move(pAction));
        else
            pAction();
    };
    if (worldRef)
    {
        worldRef->showTooltip = [this](const std::string& pText, float pSeconds)
        {
            if (tooltipController) tooltipController->AddTooltip(pText, pSeconds);
        };
        worldRef->addToMainThread = [](std::function<void()> pAction)
        {
            engine::Ref<CVennmoor> root = CVennmoor::Instance();
            if (root && root->threadManager)
                root->threadManager->AddToMainThread(std::move(pAction));
            else
                pAction();
        };
    }
    if (storageRef)
    {
        // The sources are functions, so each save can read the state of that moment. The record
        // sources return pointers, not copies, or null when the component they ask is absent.
        CStorage::SRecordSources sources;
        sources.fillWorld = [this]() -> const CSerializedWorld*
        {
            if (!worldRef) return nullptr;
            return &worldRef->Save();
        };
        sources.fillPlayer = [this]() -> const CSerializedPlayer*
        {
            if (!playerManagerRef) return nullptr;
            // What the crafting and furnace queues took is still the player's: a save must not lose it.
            std::vector<SResource> queued;
            if (crossMenu && crossMenu->craftingManager) queued = crossMenu->craftingManager->QueuedResources();
            if (crossMenu && crossMenu->meltingManager)
                for (const SResource& r : crossMenu->meltingManager->QueuedResources()) queued.push_back(r);
            return playerManagerRef->Save(queued);
        };
        sources.fillNpcs = [this]() -> const SerializedNPCs*
        { return npcManagerRef ? npcManagerRef->Save() : nullptr; };
        sources.worldName = [this] { return worldRef ? worldRef->worldName : std::string(); };
        sources.editorLoadMap = [this] { return worldRef && worldRef->EditorLoadMap; };
        storageRef->SetRecordSources(std::move(sources));
    }
}

// Mirrors InstallWorldServices: a static callback added there needs its reset here, or it could be
// called in the next scene with a destroyed controller.
void CGameController::RemoveWorldServices()
{
    CBlock::SServices& cells = CBlock::services();
    cells.PlayPlayerSound = nullptr;
    cells.GetWeaponInfo = nullptr;
    CNpcBase::sounds() = {};
    CNpcBase::rewardReceiver() = nullptr;
    CBloodParticleManager::bloodEnabled() = nullptr;
    CBlockDamageHandlers::SetFactory({});
    cells.InvokeMain = nullptr;
    if (storageRef) storageRef->SetRecordSources({});
}

// ---- start-up -----------------------------------------------------------------------------------------

bool CGameController::PrepareNewWorldFolder(const std::string& pWorldName)
{
    // StartupSequence comes here only after CheckSaveValidity has rejected the name, so the folder
    // deleted here is not a save that could be continued.
    if (storageRef->WorldExistOnDisk(pWorldName, true))
    {
        storageRef->DeleteSave(pWorldName, true);
        if (storageRef->WorldExistOnDisk(pWorldName, true))
        {
            // A new world made inside the old folder would mix the two worlds' chunks.
            engine::log::Error("CGameController: Stary svet " + pWorldName +
                               " nelze smazat, novy svet se nevytvori");
            return false;
        }
    }
    storageRef->CreateWorldFolder(pWorldName, true);
    return true;
}

bool CGameController::LoadWorldRecord(const std::string& pWorldName, bool pIsSave)
{
    CStorage::SLoaded<CSerializedWorld> loaded;
    try
    {
        loaded = storageRef->LoadWorld(pWorldName, pIsSave);
    }
    catch (const std::exception& e)
    {
        // A damaged file stays as it is: nothing is saved on the way home.
        engine::log::Error(std::string("CGameController: ") + e.what());
        // found is true with no record: the file was there but could not be read. The test below
        // then skips the message for a missing world, since the exception is already logged.
        loaded = {true, nullptr};
    }
    if (!loaded.record)
    {
        if (!loaded.found) engine::log::Error("Can not load world, attempting to restart...");
        Root().LoadMainMenuScene();
        return false;
    }
    const CSerializedWorld& record = *loaded.record;
    if (spriteCacheRef) spriteCacheRef->SetTexturePack(record.texturePack);
    // The record's mode is set in the root and the world before the world is loaded, and later
    // steps of the start-up branch on gameMode().
    OnGameLoaded(static_cast<EGameMode>(record.gameMode));
    // The record's chunk_version decides how its chunks are read, so an older world is opened with
    // the compression it was written with.
    const CWorldFixer fixer(*storageRef, pWorldName, CConfigGame::SupportBinnarySave(record.chunk_version),
                            CConfigGame::GetCompressionMethod(record.chunk_version));
    worldRef->Load(pWorldName, fixer.ToWorldRecord(record));
    // A record of version 11 holds no planned actions, so Init gets null; from version 12 on it
    // gets the stored list, even an empty one.
    if (dayControllerRef)
        dayControllerRef->Init(record.seconds, record.isDay, record.dayCount,
                               record.version >= C_PLANNED_ACTIONS_VERSION ? &record.plannedActions
                                                                           : nullptr);
    m_loadedWorld = std::move(loaded.record);
    return true;
}

// Handles missing and unreadable files as LoadWorldRecord does. It has to run before
// StartupSequence reads the player's position, which decides where the level is built.
bool CGameController::LoadPlayerRecord(const std::string& pWorldName, bool pIsSave)
{
    CStorage::SLoaded<CSerializedPlayer> loaded;
    try
    {
        loaded = storageRef->LoadPlayer(pWorldName, pIsSave);
    }
    catch (const std::exception& e)
    {
        // A damaged file stays as it is: nothing is saved on the way home.
        engine::log::Error(std::string("CGameController: ") + e.what());
        loaded = {true, nullptr};
    }
    if (!loaded.record)
    {
        if (!loaded.found) engine::log::Error("Can not load player, attempting to restart...");
        Root().LoadMainMenuScene();
        return false;
    }
    if (playerManagerRef) playerManagerRef->Load(*loaded.record);
    return true;
}

// Unlike the other two records this one is loaded after the level is generated, so the creatures
// come into chunks that exist.
bool CGameController::LoadNpcRecord(const std::string& pWorldName, int pVersion, bool pIsSave)
{
    CStorage::SLoaded<SerializedNPCs> loaded;
    try
    {
        loaded = storageRef->LoadNPCs(pWorldName, pIsSave);
    }
    catch (const std::exception& e)
    {
        // A damaged file stays as it is: nothing is saved on the way home.
        engine::log::Error(std::string("CGameController: ") + e.what());
        loaded = {true, nullptr};
    }
    if (!loaded.record)
    {
        if (!loaded.found) engine::log::Error("Can not load NPCs, attempting to restart...");
        Root().LoadMainMenuScene();
        return false;
    }
    if (npcManagerRef) npcManagerRef->Load(loaded.record.get(), pVersion);
    return true;
}

// A coroutine spread over frames so that the loading screen can be drawn. The name is taken by
// value, because the coroutine lives on after Start has returned. Each early co_return follows a
// request for the main menu and leaves m_worldOpen unset, so a half-built world is not saved on
// quit.
engine::Routine CGameController::StartupSequence(std::string pWorldName)
{
    m_loading = true;
    CVennmoor& root = Root();

    // Frame 1: everything held while the level is built behind the loading screen.
    if (playerManagerRef) playerManagerRef->Freeze();
    SetPause(true);
    if (loadingScreenRef) loadingScreenRef->Show();
    if (hudMenu)
    {
        hudMenu->SetHud(false);
        hudMenu->LockVisibilityAll();
    }
    co_await engine::NextFrame{};

    // Frame 2: the world's records, or a fresh folder for a new world.
    const bool isSave = !worldRef->EditorLoadMap;
    try
    {
        storageRef->SetWorldName(pWorldName, isSave);
    }
    catch (const std::exception& e)
    {
        engine::log::Error(std::string("CGameController: ") + e.what());
        root.LoadMainMenuScene();
        co_return;
    }
    bool load = root.loadAtStartup;
    // A new world of a saved world's name continues that world: starting a map again never wipes it.
    if (!load && gameMode() != EGameMode::EditorMap &&
        storageRef->CheckSaveValidity(storageRef->GetWorldFolderName(pWorldName)))
    {
        engine::log::Info("CGameController: Svet " + pWorldName + " existuje, nacita se");
        root.LoadGame(pWorldName);
        load = true;
    }
    int startX = 0;
    int startZ = 0;
    if (load)
    {
        if (!LoadWorldRecord(pWorldName, isSave) || !LoadPlayerRecord(pWorldName, isSave)) co_return;
        if (!isSave) storageRef->CheckMapFolder();
        const engine::Vector3 p = playerTransformRef->position();
        // The cast cuts toward zero: x = 12.7 gives 12 and x = -3.6 gives -3.
        startX = static_cast<int>(p.x);
        startZ = static_cast<int>(p.z);
    }
    else
    {
        if (gameMode() == EGameMode::EditorMap)
            storageRef->CheckMapFolder();
        else if (!PrepareNewWorldFolder(pWorldName))
        {
            root.LoadMainMenuScene();
            co_return;
        }
        if (playerManagerRef) playerManagerRef->Init(false, false);
    }
    // A menu builds its cache over as many frames as its own routine takes, and the level waits
    // for it. With no menu one frame passes instead.
    if (crossMenu)
        co_await crossMenu->CacheMenu();
    else
        co_await engine::NextFrame{};

    if (chestMenu)
        co_await chestMenu->CacheMenu();
    else
        co_await engine::NextFrame{};

    // The start area, one column per frame.
    levelGeneratorRef->SetEditorHelpers();
    CLevelGenerator::Sequence level = levelGeneratorRef->GenerateLevel(
        startX, startZ, load ? ESource::InitDiskLoader : ESource::InitWorldGenerator);
    // Each MoveNext does one step of the generation and Current reports where it stands. Waiting a
    // frame after every step keeps the loading screen moving instead of freezing until the level
    // is done.
    while (level.MoveNext())
    {
        if (loadingScreenRef) loadingScreenRef->SetText(ILoadingScreen::Value(level.Current()));
        co_await engine::NextFrame{};
    }

    // The frame after the last column.
    if (load && !LoadNpcRecord(pWorldName, worldRef->version, isSave)) co_return;
    if (playerManagerRef) playerManagerRef->OnWorldGenerated(!load);
    if (npcManagerRef) npcManagerRef->OnWorldGenerated();
    if (rewardPointManager) rewardPointManager->OnWorldGenerated();
    // Creatures leave the player alone for a while, with separate times for a loaded and a new
    // world, so that he is not attacked the moment the loading screen goes.
    if (npcManagerRef) npcManagerRef->IgnorePlayerFor(load ? C_IGNORE_AFTER_LOAD : C_IGNORE_AFTER_NEW_WORLD);
    if (levelGeneratorRef->generatorType() == ETerrainType::Dynamic)
        chunkRecyclerRef->OnDynamicWorldGenerated();
    if (gameMode() != EGameMode::EditorMap && !load) storageRef->OnWorldGenerated(pWorldName, true);
    worldRef->UpdateChunksInQueue();
    levelGeneratorRef->ComputeBorders();
    engine::Resources::UnloadUnusedAssets();
    if (loadingScreenRef) loadingScreenRef->Hide();
    if (hudMenu)
    {
        hudMenu->UnlockVisibilityAll();
        hudMenu->LoadHudState(true);
    }
    if (dayControllerRef) dayControllerRef->StartTimer();
    SetPause(false);
    // Autosave starts only now that the whole level exists, so it cannot write a half-built world.
    if (autosaveControllerRef) autosaveControllerRef->StartTimer();
    if (fpsDisplay) fpsDisplay->EnableCounter();
    m_worldOpen = true;
    m_loading = false;
    // OnPlayerDead saves the world at the moment of death, so a game left from the death menu
    // loads with a dead player. He is respawned once the world is open.
    if (load && playerManagerRef && playerManagerRef->dead()) playerManagerRef->Respawn();
    ChangeHostState(2);
}

// ---- pause ----------------------------------------------------------------------------------------------

void CGameController::SetPause(bool pPause)
{
    // Repeated calls with the same state stop here, so each manager gets pause and resume in turn
    // and not two pauses in a row.
    if (m_paused == pPause) return;
    m_paused = pPause;
    if (npcManagerRef) npcManagerRef->OnPause(pPause);
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    CSoundManager* sounds = root ? root->soundManager.Get() : nullptr;
    CCraftingManager* crafting = crossMenu ? crossMenu->craftingManager.Get() : nullptr;
    CMeltingManager* melting = crossMenu ? crossMenu->meltingManager.Get() : nullptr;
    if (pPause)
    {
        if (sounds) sounds->PauseAllSounds();
        if (crafting) crafting->PauseCrafting();
        if (melting) melting->PauseMelting();
    }
    else
    {
        if (sounds) sounds->ResumeAllSounds();
        if (crafting) crafting->ResumeCrafting();
        if (melting) melting->ResumeMelting();
    }
    if (handItemController)
    {
        if (pPause)
            handItemController->PauseWeaponAnimation();
        else
            handItemController->ResumeWeaponAnimation();
    }
    // Pausing stops movement at once, but the end of a pause frees it only when no menu is open: a
    // menu that does not pause the game also holds the player still.
    if (pPause)
        SetPauseMovement(true);
    else if (MayResumeMovement())
        SetPauseMovement(false);
}

void CGameController::SetPauseMovement(bool pPause)
{
    if (!firstPersonControllerRef) return;
    firstPersonControllerRef->enabledMove = !pPause;
    // Touches tracked before the stop are dropped, so an old finger position does not swing the
    // view when movement returns.
    if (!pPause) firstPersonControllerRef->ResetTouchTracker();
}

bool CGameController::MayResumeMovement() const
{
    if (menuManager && menuManager->IsInAnyMenu()) return false;
    return !(NonPauseMenuManager && NonPauseMenuManager->IsInNotPausedMenu());
}

// ---- leaving, death, respawn ------------------------------------------------------------------------------

void CGameController::RefundProductionQueues()
{
    if (crossMenu && crossMenu->craftingManager) crossMenu->craftingManager->ResetCraftingItems();
    if (crossMenu && crossMenu->meltingManager) crossMenu->meltingManager->ResetMeltingItems();
}

// The order matters: the queues are settled and pending world work is finished first so that the
// save contains both, and the autosave timer is stopped so that it does not start another save
// meanwhile.
void CGameController::OnWorldEnding()
{
    RefundProductionQueues();
    if (autosaveControllerRef) autosaveControllerRef->StopTimer();
    if (worldRef) worldRef->ProcessAllQueues();
    if (storageRef) storageRef->SaveGame(true, true);
}

void CGameController::SaveOnQuit()
{
    // The worker may already be stopped: everything is written here, at once.
    if (!m_worldOpen || m_ending) return;
    // Set before the save, so a second quit call, or one after GoToMainMenu has already saved,
    // returns at the test above.
    m_ending = true;
    RefundProductionQueues();
    if (autosaveControllerRef) autosaveControllerRef->StopTimer();
    if (worldRef) worldRef->ProcessAllQueues();
    if (storageRef) storageRef->SaveGame(false, true);
}

void CGameController::GoToMainMenu()
{
    OnWorldEnding();
    // Stops SaveOnQuit from writing the world a second time if the application closes on the way
    // to the menu. Death leaves the flag alone, because the game can go on from there.
    m_ending = true;
    Root().LoadMainMenuScene();
}

void CGameController::OnPlayerDead()
{
    RefundProductionQueues();
    if (crossMenu) crossMenu->Close();
    if (chestMenu) chestMenu->Close();
    // The world is saved at once with the dead player in it; m_ending stays unset, since a respawn
    // continues the game.
    OnWorldEnding();
    // The video is opened only if the host supplies both callbacks and getReward answers true; its
    // end needs no action here, hence the empty function.
    if (host.getReward && host.getReward() && host.openVideo) host.openVideo([] {});
    if (menuManager) menuManager->OpenMenu(static_cast<int>(EGameMenuId::InGame_Death), true, true);
}

void CGameController::OnRespawned()
{
    StartRoutine(RespawnSequence());
}

// Rebuilds the level around the respawn point in the same shape as StartupSequence, but loads no
// world, player or creature record again. The world in memory goes on, so m_worldOpen stays true
// and a quit during the rebuild still saves.
engine::Routine CGameController::RespawnSequence()
{
    m_loading = true;
    if (menuManager) menuManager->CloseMenu(static_cast<int>(EGameMenuId::InGame_Death), true);
    if (dayControllerRef) dayControllerRef->StopTimer();
    const engine::Vector3 p = worldRef->GetRespawnPosition();
    playerTransformRef->SetPosition(p);
    playerTransformRef->SetRotation(engine::Quaternion::identity());
    if (playerManagerRef) playerManagerRef->Freeze();
    SetPause(true);
    if (loadingScreenRef) loadingScreenRef->Show();
    if (hudMenu) hudMenu->SetHud(false);
    co_await engine::NextFrame{};

    if (playerManagerRef) playerManagerRef->Init(true, true);
    if (bottomBar) bottomBar->SelectItem(0);
    CLevelGenerator::Sequence level = levelGeneratorRef->GenerateLevel(
        static_cast<int>(p.x), static_cast<int>(p.z), ESource::RespawnLoader);
    while (level.MoveNext())
    {
        if (loadingScreenRef) loadingScreenRef->SetProgress(level.Current());
        co_await engine::NextFrame{};
    }

    if (playerManagerRef) playerManagerRef->OnWorldGenerated(false);
    if (npcManagerRef) npcManagerRef->IgnorePlayerFor(C_IGNORE_AFTER_LOAD);
    if (levelGeneratorRef->generatorType() == ETerrainType::Dynamic)
        chunkRecyclerRef->OnDynamicWorldGenerated();
    worldRef->UpdateChunksInQueue();
    engine::Resources::UnloadUnusedAssets();
    if (loadingScreenRef) loadingScreenRef->Hide();
    if (hudMenu) hudMenu->LoadHudState(true);
    if (dayControllerRef) dayControllerRef->StartTimer();
    // OnWorldEnding stopped this timer at the death, so it has to be started again.
    if (autosaveControllerRef) autosaveControllerRef->StartTimer();
    SetPause(false);
    m_loading = false;
    ChangeHostState(2);
}

void CGameController::OnGameLoaded(EGameMode pGameMode)
{
    Root().OnGameLoaded(pGameMode);
    if (worldRef) worldRef->gameMode = pGameMode;
}

void CGameController::ChangeHostState(int pState) const
{
    if (host.changeState) host.changeState(pState);
}

// ---- day actions ------------------------------------------------------------------------------------------

std::function<void()> CGameController::GetDayAction(EDayAction pType)
{
    switch (pType)
    {
    case EDayAction::DecreaseFoodHealth:
        return [this] { Hunger(); };
    case EDayAction::RegenerationHealth:
        return [this] { Regeneration(); };
    default:
    {
        // An unknown type yields a function that does nothing rather than an empty one, because
        // calling an empty std::function throws std::bad_function_call.
        static const std::function<void()> nothing = [] {};
        return nothing;
    }
    }
}

void CGameController::Hunger()
{
    if (!playerManagerRef) return;
    CInfoPlayerManager* info = handPickerRef ? handPickerRef->InfoPlayerManager.Get() : nullptr;
    // With 1 food the first run leaves 0 and does no damage; the next run finds 0 and takes 1
    // health. The return keeps a single run from doing both.
    if (playerManagerRef->food() != 0)
    {
        playerManagerRef->UpdateFood(-1, true);
        if (playerManagerRef->food() <= C_LOW_FOOD && info) info->PulseFood();
        return;
    }
    playerManagerRef->GetDamage(1);
    if (info)
    {
        info->PulseHealth();
        info->PulseFood();
    }
}

// Turns 1 food into 1 health: food 3 and health 7 become 2 and 8. At full health no food is spent,
// and with no food nothing heals. At the clock's periods of 600 and 2400 game seconds this runs 4
// times for one Hunger, so a badly hurt player with enough food loses 5 food and gains 4 health in
// that time.
void CGameController::Regeneration()
{
    if (!playerManagerRef) return;
    if (playerManagerRef->health() == playerManagerRef->maxHealth())
    {
        playerManagerRef->CheckHeartButton();
        return;
    }
    if (playerManagerRef->food() < 1) return;
    CInfoPlayerManager* info = handPickerRef ? handPickerRef->InfoPlayerManager.Get() : nullptr;
    playerManagerRef->UpdateFood(-1, true);
    if (playerManagerRef->food() <= C_LOW_FOOD && info) info->PulseFood();
    playerManagerRef->UpdateHealth(1, true);
    if (info) info->PulseHealth();
}

// ---- IGameController ------------------------------------------------------------------------------------

INpcManager* CGameController::npcManager() const
{
    // This and the accessors below hand out the scene's component as its interface; the result is
    // null when the scene has set none, so callers have to test it.
    return npcManagerRef.Get();
}

IHandPicker* CGameController::handPicker() const
{
    return handPickerRef.Get();
}

IPlayerManager* CGameController::playerManager() const
{
    return playerManagerRef.Get();
}

ILoadingScreen* CGameController::loadingScreen() const
{
    return loadingScreenRef.Get();
}

IDayController* CGameController::dayController() const
{
    return dayControllerRef.Get();
}

IFpsController* CGameController::firstPersonController() const
{
    return firstPersonControllerRef.Get();
}

EGameMode CGameController::gameMode() const
{
    // Before a world is set the mode reads as survival, so callers need no test of their own.
    return worldRef ? worldRef->gameMode : EGameMode::SurvivalMode;
}
