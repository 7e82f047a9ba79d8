/*
 * Gives items in exchange for watched videos. Each Show method wraps its Get method in a callback
 * and hands it to an offer popup, or straight to the host's video when popups are off or not set.
 * The callback runs later, finds the controller again and ends in Grant, which adds the items and
 * shows the tooltip. Nothing is added at the time of the offer itself.
 */
#include "game_flow/RewardController.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CGameController.h"
#include "game_flow/RewardOfferPopup.h"
#include "game_flow/RewardPointManager.h"
#include "player/CPlayerManager.h"

namespace
{
engine::Ref<CGameController> Game()
{
    return CGameController::IsNull() ? nullptr : CGameController::Instance();
}

struct SResourceGrant
{
    ResourceType type;
    EBlockType item;
    int amount;
    const char* tooltip;
};

// Amount and tooltip are written separately and must be changed together: meat adds 20 and its
// text says x20.
constexpr SResourceGrant kResourceGrants[] = {
    {ResourceType::Bed, EBlockType::Bed, 1, "成功获得 床 x1"},
    {ResourceType::Meat, EBlockType::Meat, 20, "成功获得 肉 x20"},
    {ResourceType::Diamond, EBlockType::PureDiamond, 10, "成功获得 钻石 x10"},
    {ResourceType::Stone, EBlockType::Stones, 20, "成功获得 石头 x20"},
};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// type has no row.
const SResourceGrant* FindGrant(ResourceType pType)
{
    for (const SResourceGrant& grant : kResourceGrants)
        if (grant.type == pType) return &grant;
    return nullptr;
}

/// Adds the items with their pick-up notices and shows the tooltip; outside survival the inventory takes
/// nothing, and the tooltip says so rather than claim a success.
void Grant(std::initializer_list<SResource> pItems, const std::string& pTooltip)
{
    const engine::Ref<CGameController> game = Game();
    if (!game) return;
    // Only picks the tooltip text; AddItem is called in every mode.
    const bool adds = game->gameMode() == EGameMode::SurvivalMode;
    if (game->playerManagerRef)
        for (const SResource& item : pItems)
            game->playerManagerRef->AddItem(item.blockType, item.amount, true);
    if (game->tooltipController)
        game->tooltipController->AddTooltip(adds ? pTooltip : RewardController::C_NOTHING_ADDED,
                                            RewardController::C_TOOLTIP_TIME);
}

/// The grants run after the video, when the scene may have gone.
template <class F> std::function<void()> OnController(F pCall)
{
    // Captures the call but no controller, and looks the instance up when the callback runs; if it
    // is gone by then, nothing happens.
    return [pCall]
    {
        if (!RewardController::IsNull()) pCall(*RewardController::Instance());
    };
}

void AskVideo(std::function<void()> pGrant)
{
    const engine::Ref<CGameController> game = Game();
    // Without a controller or a host video function the grant is dropped, so no items are given
    // without the host.
    if (game && game->host.openVideo) game->host.openVideo(std::move(pGrant));
}
} // namespace

void RewardController::Start()
{
    const engine::Ref<CGameController> game = Game();
    // Asked once, at start. A missing controller or an unset host function counts as no offer.
    const bool offered = game && game->host.getReward && game->host.getReward();
    if (!offered) gameObject()->SetActive(false);
}

void RewardController::ShowWeaponReward()
{
    const auto grant = OnController([](RewardController& pSelf) { pSelf.GetWeaponReward(); });
    // The null second action means that declining has nothing to run beyond closing the popup.
    if (usePopup && weaponPopup)
        weaponPopup->ShowDialog(grant, nullptr);
    else
        AskVideo(grant);
}

void RewardController::ShowArmorReward()
{
    const auto grant = OnController([](RewardController& pSelf) { pSelf.GetArmorReward(); });
    if (usePopup && armorPopup)
        armorPopup->ShowDialog(grant, nullptr);
    else
        AskVideo(grant);
}

void RewardController::ShowResourceReward(const engine::Ref<engine::GameObject>& pPickUp, ResourceType pType)
{
    // The pick-up and its type travel inside the callback, because several pick-ups can exist and
    // the controller keeps no record of the touched one.
    const auto grant = OnController(
        [pPickUp, pType](RewardController& pSelf)
        {
            pSelf.GetResourceReward(pType);
            // The pick-up goes only now, after the grant; an offer that was declined leaves it in
            // the world.
            if (pSelf.pointManager && pPickUp) pSelf.pointManager->RemoveReward(pPickUp);
        });
    if (usePopup && resourcePopup)
        resourcePopup->ShowDialog(pType, grant, nullptr);
    else
        AskVideo(grant);
}

void RewardController::GetWeaponReward()
{
    engine::log::Info("强力武器激励");
    Grant({{EBlockType::DiaSword, 1},
           {EBlockType::DiaAxe, 1},
           {EBlockType::DiaKnife, 1},
           {EBlockType::DiaSpear, 1}},
          C_WEAPON_TOOLTIP);
}

void RewardController::GetArmorReward()
{
    engine::log::Info("强力防具激励");
    Grant({{EBlockType::DiaHelmet, 1},
           {EBlockType::DiaVest, 1},
           {EBlockType::DiaPants, 1},
           {EBlockType::DiaBoots, 1}},
          C_ARMOR_TOOLTIP);
}

void RewardController::GetResourceReward(ResourceType pType)
{
    engine::log::Info(ToString(pType) + "资源激励");
    const SResourceGrant* grant = FindGrant(pType);
    // A type outside the table is logged as its number, for instance 104, and then adds nothing
    // and shows no tooltip.
    if (!grant) return;
    Grant({{grant->item, grant->amount}}, grant->tooltip);
}

std::string RewardController::ResourceTooltip(ResourceType pType)
{
    const SResourceGrant* grant = FindGrant(pType);
    return grant ? grant->tooltip : std::string();
}
