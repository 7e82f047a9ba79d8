/*
 * Shows one weapon model at a time and drives its animator. A static table turns a weapon item
 * into a model index, and ShowWeapon stores the item and index, switches the models and picks up
 * the animator that the trigger methods then act on. HideWeapon clears the same three fields, so
 * later animation calls do nothing until a weapon is shown again. The pause flag outlives a change
 * of weapon, and both showing and hiding end by setting the crosshair.
 */
#include "player/CHandItemController.h"

#include <cstring>

#include "blocks/CConfigBlocks.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/CWeaponController.h"
#include "player/hud/CUIHud.h"
#include "player/menus/CNonPauseMenuManagerVN.h"

namespace
{
// These two must match the row numbers in indexTable: bows are row 1 and shovels row 5, counted
// from 0.
constexpr int kBowIndex = 1;
constexpr int kShovelIndex = 5;
} // namespace

const std::map<EBlockType, int>& CHandItemController::indexTable()
{
    using T = EBlockType;
    static const std::map<EBlockType, int> table = []
    {
        const T kinds[8][4] = {{T::StoneAxe, T::IronAxe, T::GoldAxe, T::DiaAxe},
                               {T::StoneBow, T::IronBow, T::GoldBow, T::DiaBow},
                               {T::StoneHammer, T::IronHammer, T::GoldHammer, T::DiaHammer},
                               {T::StoneKnife, T::IronKnife, T::GoldKnife, T::DiaKnife},
                               {T::StonePickAxe, T::IronPickAxe, T::GoldPickAxe, T::DiaPickAxe},
                               {T::StoneShovel, T::IronShovel, T::GoldShovel, T::DiaShovel},
                               {T::StoneSpear, T::IronSpear, T::GoldSpear, T::DiaSpear},
                               {T::StoneSword, T::IronSword, T::GoldSword, T::DiaSword}};
        std::map<EBlockType, int> built;
        // Only the row is stored, not the material: IronShovel and DiaShovel both sit in row 5 and
        // so both give index 5. The material is applied later by SwitchType.
        for (int index = 0; index < 8; ++index)
            for (T type : kinds[index]) built.emplace(type, index);
        return built;
    }();
    return table;
}

const char* CHandItemController::UseTrigger(EBlockType pType, bool pIsAimingNpc)
{
    const auto found = indexTable().find(pType);
    if (found == indexTable().end()) return nullptr;
    switch (found->second)
    {
    case 0: // axe
    case 2: // hammer
    case 4: // pickaxe
    case 7: // sword
        return "Swing";
    case 3: // knife
    case 6: // spear
        return "Attack";
    case kShovelIndex:
        return pIsAimingNpc ? "Swing" : "Dig";
    default:
        return nullptr;
    }
}

// Goes by the stored item, so after HideWeapon the type None is not in the table and the answer is
// false.
bool CHandItemController::IsBowInHand() const
{
    const auto found = indexTable().find(weaponType);
    return found != indexTable().end() && found->second == kBowIndex;
}

bool CHandItemController::IsWeaponInHand(EBlockType pType) const
{
    const auto found = indexTable().find(pType);
    return (found == indexTable().end() ? 0 : found->second) == weaponIndex;
}

void CHandItemController::SetCrosshair(bool pVisible)
{
    if (!hudMenu || !crosshair) return;
    // A locked crosshair (while the world loads) is unlocked for the change and locked again.
    const bool locked = hudMenu->IsLocked(crosshair);
    if (locked) hudMenu->UnlockVisibility(crosshair, false);
    // Over the cross or chest menu only the state to come back to changes.
    const bool onlyState = nonPauseMenuManager && nonPauseMenuManager->IsInNotPausedMenu();
    hudMenu->SetHudObject(crosshair, pVisible ? CUIHud::EVisibleState::Visible : CUIHud::EVisibleState::Invisible,
                          onlyState);
    if (locked) hudMenu->LockVisibility(crosshair, false);
}

void CHandItemController::ShowWeapon(EBlockType pType)
{
    const auto found = indexTable().find(pType);
    if (found == indexTable().end())
    {
        engine::log::Warning("Weapon " + ToString(pType) + " not set in inspector.");
        return;
    }
    weaponType = pType;
    weaponIndex = found->second;
    // Walks through all models, so the one shown before is switched off in the same pass. Empty
    // slots are skipped.
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i]) weapons[i]->SetActive(static_cast<int>(i) == weaponIndex);
    // Cleared first, so a weapon without a controller does not go on driving the animator of the
    // model just hidden.
    actualAnimator = nullptr;
    if (weaponIndex < static_cast<int>(weaponsControllers.size()))
        if (const engine::Ref<CWeaponController>& controller = weaponsControllers[static_cast<std::size_t>(weaponIndex)])
        {
            controller->SwitchType(pType);
            actualAnimator = controller->GetAnimator();
        }
    // A weapon taken up during a pause waits for the game like the one it replaced.
    if (actualAnimator) actualAnimator->speed = m_paused ? 0.0f : 1.0f;
    // Must follow the change of weaponType, which IsBowInHand reads.
    SetCrosshair(IsBowInHand());
}

void CHandItemController::HideWeapon()
{
    // With index -1 every model is switched off, which also clears models that were active before
    // any weapon was shown. The loop needs the old index, so it runs before the reset below.
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] && (weaponIndex == -1 || static_cast<int>(i) == weaponIndex)) weapons[i]->SetActive(false);
    weaponType = EBlockType::None;
    weaponIndex = -1;
    actualAnimator = nullptr;
    SetCrosshair(false);
}

void CHandItemController::CheckBowAnimations()
{
    // A trigger stays set until a transition uses it up, so one left over while "Shoot" plays
    // would start another draw straight afterwards.
    if (IsBowInHand() && IsAnimationPlaying("Shoot")) ResetAnimation("StartShoot");
}

bool CHandItemController::IsAnimationPlaying(const char* pStateName) const
{
    return actualAnimator && actualAnimator->GetCurrentAnimatorStateInfo(0).IsName(pStateName);
}

void CHandItemController::ResetAnimations()
{
    ResetAnimation("Idle");
    ResetAnimation("Run");
}

void CHandItemController::SetAnimation(const char* pTrigger)
{
    if (actualAnimator) actualAnimator->SetTrigger(pTrigger);
}

void CHandItemController::ResetAnimation(const char* pTrigger)
{
    if (actualAnimator) actualAnimator->ResetTrigger(pTrigger);
}

// False tells the caller that no motion was started. A bow ends here with false because it has no
// use trigger, yet "Idle" and "Run" have been reset by then.
bool CHandItemController::AnimateUse(bool pIsAimingNpc)
{
    if (!IsAnyWeaponInHand()) return false;
    ResetAnimations();
    const char* trigger = UseTrigger(weaponType, pIsAimingNpc);
    if (!trigger || !actualAnimator) return false;
    SetAnimation(trigger);
    return true;
}

bool CHandItemController::Shoot(const engine::Vector2& pOffsetUV, EBlockType pArrowType)
{
    if (!IsBowInHand()) return false;
    if (playArrowSound) playArrowSound();
    // The arrow leaves the string before the shot is tried, and stays hidden after a failed shot
    // too, until ResetBowWeapon.
    if (weaponArrow) weaponArrow->SetActive(false);
    if (!shootArrow || !arrowPos) return false;
    // Without a player transform the arrow's own start point stands in as the shooter.
    return shootArrow(playerTransform ? playerTransform : arrowPos, arrowPos->position(), arrowPos->rotation(),
                      pOffsetUV, pArrowType);
}

void CHandItemController::ResetBowWeapon()
{
    if (weaponArrow) weaponArrow->SetActive(true);
}

void CHandItemController::PauseWeaponAnimation()
{
    // Kept even with no animator, so that ShowWeapon can freeze a weapon taken up during the
    // pause.
    m_paused = true;
    if (actualAnimator) actualAnimator->speed = 0.0f;
}

void CHandItemController::ResumeWeaponAnimation()
{
    m_paused = false;
    if (actualAnimator) actualAnimator->speed = 1.0f;
}
