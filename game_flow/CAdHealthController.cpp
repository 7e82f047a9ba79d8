/*
 * Runs the offer of health for a rewarded video. ShowButton sets the button's visibility from the
 * player's health. A press goes either to the popup or straight to the host's video call, and both
 * receive the same callback, which ends in GetHealthReward. That pays the health, restarts the
 * delay read by CanShow, hides the button and adds a tooltip.
 */
#include "game_flow/CAdHealthController.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CGameController.h"
#include "game_flow/RewardOfferPopup.h"
#include "player/CPlayerManager.h"

namespace
{
engine::Ref<CGameController> Game()
{
    return CGameController::IsNull() ? nullptr : CGameController::Instance();
}
} // namespace

void CAdHealthController::Init()
{
    // Counts as a grant one full delay ago. At game time 0 the difference is exactly 20, and since
    // CanShow compares strictly, it turns true just after.
    delayAdHealthButton = -C_DELAY;
    if (healthText) healthText->SetText("+" + std::to_string(C_HEALTH_REWARD));
}

void CAdHealthController::ShowButton()
{
    if (!healthButton) return;
    // The holder is asked each time: every respawn gives the player a new one.
    const bool low = player && player->GetDamageHandler() && player->health() < C_SHOW_BELOW;
    healthButton->SetActive(low);
}

void CAdHealthController::HideButton()
{
    if (healthButton) healthButton->SetActive(false);
}

void CAdHealthController::ButtonShowAdAction()
{
    // The callback can outlive this call, so it captures a Ref and tests it before use.
    auto grant = [self = engine::Ref<CAdHealthController>(this)]
    {
        if (self) self->GetHealthReward();
    };
    if (usePopup && healthPopup)
    {
        healthPopup->ShowDialog(grant, nullptr);
        return;
    }
    const engine::Ref<CGameController> game = Game();
    if (game && game->host.openVideo) game->host.openVideo(grant);
}

void CAdHealthController::GetHealthReward()
{
    if (player) player->UpdateHealth(C_HEALTH_REWARD, true);
    delayAdHealthButton = engine::Time::time();
    HideButton();
    const engine::Ref<CGameController> game = Game();
    if (game && game->tooltipController) game->tooltipController->AddTooltip(C_TOOLTIP, C_TOOLTIP_TIME);
}

bool CAdHealthController::CanShow() const
{
    return engine::Time::time() - delayAdHealthButton > C_DELAY;
}
