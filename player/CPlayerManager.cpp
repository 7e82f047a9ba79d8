/*
 * Holds the player's health, food and armour in a damage handler that is replaced as a whole at
 * start, load and respawn. Hits and value changes go through that handler and then refresh the
 * HUD; those that can cost health end in CheckDeath, which runs the death sequence on the step
 * from alive to dead and tells the game controller. Until InitHealth has made a handler, the
 * player counts as dead and health, food and armour read 0. Item calls are passed on to the
 * inventory, while Save and Load move the whole state to and from one record kept here.
 */
#include "player/CPlayerManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/camera/CCameraShaker.h"
#include "framework/hud/CPainHudBase.h"
#include "gamecore/IGameController.h"
#include "player/hud/CUIItemPickedManager.h"
#include "player/CBottomBarManager.h"
#include "blocks/CConfigBlocks.h"
#include "framework/threading/CTimerExtensionsForComponent.h"
#include "player/CConfigPlayer.h"
#include "player/CFilterController.h"
#include "player/CHandPicker.h"
#include "player/CInHandChunk.h"
#include "player/CInventoryManager.h"
#include "player/CVNFpsController.h"
#include "world/CBlock.h"
#include "world/CConfigDebug.h"
#include "world/CWorld.h"
#include "world/services/DamageInfo.h"

namespace
{
// Looked up afresh on each call and empty without a running game, so each caller picks its own
// answer for a missing world.
engine::Ref<CWorld> GameWorld()
{
    const IGameController* game = IGameController::Current();
    return game ? game->world() : engine::Ref<CWorld>();
}

std::vector<EBlockType> HotbarList(const CSerializedPlayer& pData)
{
    return {pData.bottomBarItems.begin(), pData.bottomBarItems.end()};
}
} // namespace

void CPlayerManager::Awake()
{
    CSceneComponent::Awake();
    if (!fpsController) fpsController = GetComponent<CVNFpsController>();
    serializedPlayer.Init();
}

void CPlayerManager::Init(bool pRespawned, bool pInited)
{
    // A respawn passes true here, because Respawn and RewardRespawn have already set their own
    // values and the start values would overwrite them.
    if (!pInited)
        InitHealth(CConfigPlayer::C_START_FOOD, CConfigPlayer::C_START_HEALTH, CConfigPlayer::C_START_ARMOR);
    // Wired on both paths before the hotbar or inventory is filled or reselected, so each can
    // already reach the other.
    WireBottomBar();
    if (pRespawned)
    {
        // A respawned player keeps the present inventory and hotbar; only the selected slot is
        // applied again.
        if (bottomBar) bottomBar->ReloadSelectedGuiItem();
        return;
    }
    const CConfigPlayer::SModeTable* table = CConfigPlayer::ForMode(CInventoryManager::CurrentMode());
    // A mode without a table leaves inventory and hotbar untouched.
    if (!table) return;
    if (inventory) inventory->Init(table->inventory, &table->backpackItems);
    if (bottomBar) bottomBar->Init(table->backpackItems);
}

void CPlayerManager::WireBottomBar()
{
    if (!bottomBar) return;
    // Only empty links are filled, so Init and Load can both call this repeatedly.
    if (!bottomBar->playerManager) bottomBar->playerManager = engine::Ref<CPlayerManager>(this);
    if (!bottomBar->inventoryManager) bottomBar->inventoryManager = inventory;
    if (inventory && !inventory->bottomBarManager) inventory->bottomBarManager = bottomBar;
}

void CPlayerManager::InitHealth(std::int16_t pFood, std::int16_t pHealth, std::int16_t pArmor)
{
    // Read once per handler: a change of mode affects immortality only at the next InitHealth.
    const bool immortal = CInventoryManager::CurrentMode() != EGameMode::SurvivalMode;
    damageHandler = std::make_shared<CDamagePlayerHandler>(pFood, pHealth, C_MAX_HEALTH, pArmor, immortal);
    damageHandler->UpdateHealth(pHealth);
    RefreshHud();
}

void CPlayerManager::Load(const CSerializedPlayer& pData)
{
    transform()->SetPosition(pData.position());
    transform()->SetRotation(pData.rotation());
    if (cameraTransform) cameraTransform->SetRotation(pData.cameraRotation());
    InitHealth(pData.food, pData.health, pData.armor);

    if (inventory)
    {
        // Save writes the inventory only in survival, so the other modes start from the creative
        // set instead of the record.
        if (CInventoryManager::CurrentMode() == EGameMode::SurvivalMode)
            inventory->Load(pData);
        else
            inventory->Init(CConfigPlayer::CreativeMode().inventory, nullptr);
    }
    WireBottomBar();
    if (bottomBar) bottomBar->Init(HotbarList(pData), pData.bottomBarItemSelected);
}

CSerializedPlayer* CPlayerManager::Save(const std::vector<SResource>& pHeldElsewhere)
{
    // The same record is refilled each time, so a pointer from an earlier Save sees the new
    // values. Parts whose component is unset keep what they held before.
    serializedPlayer.position(transform()->position());
    serializedPlayer.rotation(transform()->rotation());
    if (cameraTransform) serializedPlayer.cameraRotation(cameraTransform->rotation());
    serializedPlayer.health = static_cast<std::int16_t>(health());
    serializedPlayer.food = static_cast<std::int16_t>(food());
    serializedPlayer.armor = static_cast<std::int16_t>(armor());
    if (CInventoryManager::CurrentMode() == EGameMode::SurvivalMode && inventory)
        inventory->Save(serializedPlayer, pHeldElsewhere);
    if (bottomBar)
    {
        serializedPlayer.bottomBarItems = bottomBar->barItems;
        serializedPlayer.bottomBarItemSelected = bottomBar->SelectedIndex;
    }
    return &serializedPlayer;
}

void CPlayerManager::OnWorldGenerated(bool pNewTerrainGenerated)
{
    // A loaded world keeps the stored position. In a new one x = 10.6 looks up column 11, and a
    // top block at 63 puts the player at y = 64; x and z stay as they were. Without a world the
    // height -1 gives y = 0.
    if (pNewTerrainGenerated)
    {
        const engine::Vector3 p = transform()->position();
        const engine::Ref<CWorld> world = GameWorld();
        const int height = world ? world->GetHighestBlockHeight(static_cast<int>(std::nearbyint(p.x)),
                                                                static_cast<int>(std::nearbyint(p.z)))
                                 : -1;
        transform()->SetPosition({p.x, static_cast<float>(height + 1), p.z});
    }
    // Gravity comes last, so the player cannot fall before being placed.
    if (fpsController) fpsController->ActivateGravity();
}

void CPlayerManager::Freeze()
{
    // Lasts until OnWorldGenerated switches gravity on again.
    if (fpsController) fpsController->DeactivateGravity();
}

void CPlayerManager::Respawn()
{
    // The new handler makes the player alive again before the controller is told at the end.
    InitHealth(50, 50, 0);
    if (painHud) painHud->HudDamageStop();
    if (hudFilterController) hudFilterController->Reset();
    // The hand is empty until the respawn sequence selects a slot again.
    if (handChunk) handChunk->RemoveBlock();
    if (handPicker) handPicker->SetHand(nullptr);
    // Items go before OnRespawned, so the slot chosen there is picked from what is left.
    if (inventory) inventory->RemoveRandomItems(0.5f, true);
    // Undoes the hiding done in OnPlayerDead.
    if (handChunk) handChunk->gameObject()->SetActive(true);
    if (IGameController* game = IGameController::Current()) game->OnRespawned();
}

void CPlayerManager::RewardRespawn()
{
    InitHealth(100, 100, 0);
    if (painHud) painHud->HudDamageStop();
    if (hudFilterController) hudFilterController->Reset();
    // The items are kept, so the hand is only shown again and not emptied.
    if (handChunk) handChunk->gameObject()->SetActive(true);
    if (IGameController* game = IGameController::Current()) game->OnRespawned();
}

bool CPlayerManager::GetDamage(const DamageInfo& pDamageInfo, bool)
{
    if (CConfigDebug::Get().immortality) return false;
    // Also true when there is no handler, which is why the handler can be used below without a
    // check.
    if (dead())
    {
        engine::log::Warning("Damage to dead player");
        return true;
    }
    DamageInfo hit = pDamageInfo;
    // Works on a copy, as the caller's info is const. Damage 5 with damageToPlayer 2 hits for 2;
    // with damageToPlayer 0 it stays 5.
    if (hit.damageToPlayer >= 1) hit.damage = hit.damageToPlayer;
    damageHandler->Damage(hit);
    // Every hit is felt, also by an immortal player: the sound, the flash, the arrow to the attacker, a shake.
    if (const auto& play = CBlock::services().PlayPlayerSound) play(EPlayerSound::PlayerDamaged);
    if (painHud) painHud->HudDamageApply(hit.source.attacker, static_cast<float>(hit.damage));
    if (cameraShaker) cameraShaker->Shake(1.0f, 20.0f, 0.25f);
    RefreshHud();
    // True is right as the earlier state, since a dead player has already returned above.
    return CheckDeath(true);
}

bool CPlayerManager::GetDamage(int pDamage)
{
    // Comes before the death check, so a call with 0 returns false even for a dead player. This
    // overload plays no sound and shows no flash, arrow or shake.
    if (pDamage <= 0 || CConfigDebug::Get().immortality) return false;
    if (dead())
    {
        engine::log::Warning("Damage to dead player");
        return true;
    }
    damageHandler->Damage(pDamage);
    RefreshHud();
    return CheckDeath(true);
}

void CPlayerManager::UpdateHealth(int pValue, bool pAddValue)
{
    if (!damageHandler) return;
    // Taken before the change: a player who is already dead and stays at zero must not run the
    // death sequence again.
    const bool wasAlive = damageHandler->Alive();
    // At health 80 a value of -10 gives 70 when added; otherwise the value itself becomes the new
    // health.
    damageHandler->UpdateHealth(pAddValue ? health() + pValue : pValue);
    RefreshHud();
    // Eating something bad can kill as surely as a hit.
    CheckDeath(wasAlive);
}

void CPlayerManager::UpdateFood(int pValue, bool pAddValue)
{
    if (!damageHandler) return;
    // Food and armour changes do not lead to a death check, unlike health.
    damageHandler->UpdateFood(pAddValue ? food() + pValue : pValue);
    RefreshHud();
}

void CPlayerManager::UpdateArmor(int pValue, bool pAddValue)
{
    if (!damageHandler) return;
    damageHandler->UpdateArmor(pAddValue ? armor() + pValue : pValue);
    RefreshHud();
}

bool CPlayerManager::CheckDeath(bool pWasAlive)
{
    // Without a handler this is false although dead() is true, so a player not yet set up never
    // triggers the death sequence.
    if (!damageHandler || !damageHandler->Dead()) return false;
    if (pWasAlive) OnPlayerDead();
    return true;
}

void CPlayerManager::OnPlayerDead()
{
    engine::log::Info("Player died");
    ++deaths;
    // Hidden until one of the two respawns shows it again.
    if (handChunk) handChunk->gameObject()->SetActive(false);
    if (IGameController* game = IGameController::Current()) game->OnPlayerDead();
}

void CPlayerManager::RefreshHud()
{
    if (healthText) healthText->SetText(std::to_string(health()));
    if (armorText) armorText->SetText(std::to_string(armor()));
    if (foodText) foodText->SetText(std::to_string(food()));
    // Called after the texts are set, and also when none of them is wired.
    if (onHealthChanged) onHealthChanged();
}

void CPlayerManager::AddItem(EBlockType pType, int pAmount, bool pShowGUI)
{
    // The notice is raised here, and the inventory gets false whatever pShowGUI says.
    if (pShowGUI && uiItemPickedManager) uiItemPickedManager->PickedItem(pType, pAmount);
    if (inventory) inventory->AddItem(pType, pAmount, false);
}

void CPlayerManager::RemoveItem(EBlockType pType, int pAmount)
{
    if (inventory) inventory->RemoveItemAmount(pType, pAmount);
}

int CPlayerManager::GetAmountItem(EBlockType pType) const
{
    return inventory ? inventory->GetItemAmount(pType) : 0;
}

bool CPlayerManager::IsBlockTypeNear(EBlockType pBlockType, int pRange) const
{
    if (pRange <= 0) return false;
    const engine::Ref<CWorld> world = GameWorld();
    if (!world) return false;
    const engine::Vector3 local = transform()->localPosition();
    // Rounds to the nearest cell instead of cutting off, so 4.7 counts as cell 5.
    const CPosition3 centre(static_cast<int>(std::nearbyint(local.x)),
                            static_cast<int>(std::nearbyint(local.y)),
                            static_cast<int>(std::nearbyint(local.z)));
    // Scans a cube, so corners count as near. Range 2 means up to 5 * 5 * 5 = 125 lookups, and the
    // cost grows with the cube of the range; the first match ends the search.
    for (int i = -pRange; i <= pRange; ++i)
        for (int j = -pRange; j <= pRange; ++j)
            for (int k = -pRange; k <= pRange; ++k)
            {
                const CBlock* block = world->GetBlock(centre - CPosition3(i, j, k), true);
                if (block && block->type == pBlockType) return true;
            }
    return false;
}

bool CPlayerManager::alive() const
{
    return damageHandler && damageHandler->Alive();
}

bool CPlayerManager::dead() const
{
    // The exact opposite of alive(), also without a handler.
    return !damageHandler || damageHandler->Dead();
}

bool CPlayerManager::HasSpace(const CPosition3& pPos) const
{
    const engine::Ref<CWorld> world = GameWorld();
    if (!world) return true;
    // The player needs two free cells, the given one and the one above it. Without a world
    // everything counts as free.
    return !world->GetBlock(pPos, true) && !world->GetBlock(pPos + CPosition3(0, 1, 0), true);
}

engine::Vector3 CPlayerManager::bottomPosition() const
{
    // At y = 10 the feet are at about 9.06.
    return transform()->position() - halfHeightVec;
}

int CPlayerManager::health() const
{
    return damageHandler ? damageHandler->Health() : 0;
}

int CPlayerManager::maxHealth() const
{
    return damageHandler ? damageHandler->MaxHealth() : C_MAX_HEALTH;
}

int CPlayerManager::food() const
{
    return damageHandler ? damageHandler->Food : 0;
}

int CPlayerManager::armor() const
{
    return damageHandler ? damageHandler->Armor : 0;
}

void CPlayerManager::SelectItem(EBlockType pType)
{
    CBlockDataBase* data = CConfigBlocks::GetBlockData(pType);
    // The leading :: is needed because the member ToString() hides the free function inside this
    // class.
    engine::log::Info(pType == EBlockType::None ? std::string("Hand holds nothing") : "Hand holds " + ::ToString(pType));
    // Model and hand get the same data, so what is drawn matches what is held.
    if (handChunk) handChunk->SetBlock(data);
    if (handPicker) handPicker->SetHand(data);
}

bool CPlayerManager::TryToGetDamage(CBlock* pBlock)
{
    // The one-second pause is not checked here; the caller has to ask canGetDamage() first.
    if (!pBlock || !pBlock->isSpikes()) return false;
    // An ordinary hit with sound, flash and possible death. Its result is ignored, so the spike
    // wears down and the pause starts even if the player dies or is immortal.
    GetDamage(pBlock->weaponInfo().CreateDamageInfo(), false);
    // The spike wears down under the feet as well.
    pBlock->GetDamage(DamageInfo(1, EWeaponType::Hand, 0.0f, DamageSource(transform(), this)), false);
    m_canGetDamage = false;
    TolvarEngine::CTimerExtensionsForComponent::Timer(*this, [this] { m_canGetDamage = true; }, 1.0f, true);
    return true;
}
