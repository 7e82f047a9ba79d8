/*
 * Stops the music when the menu scene starts and runs the rating prompt as a loop: the timer opens
 * the popup, and closing the popup reports back to the rate controller.
 */
#include "game_flow/CMainMenuController.h"

#include "framework/countdown/CRateController.h"
#include "framework/menus/CMenuManager.h"
#include "framework/menus/CMenuPopup.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CVennmoor.h"
#include "game_flow/EGameMenuId.h"

void CMainMenuController::Start()
{
    CVennmoor& root = *CVennmoor::Instance();
    if (root.soundManager) root.soundManager->StopMusic();
    if (!rateController) return;
    rateController->MaxMenuShow = C_RATE_MAX_SHOW;
    rateController->SetRateMenuTime(C_RATE_PERIOD);
    rateController->IsPaused = false;
    // Started last, once the limit, the period and the pause flag are in place.
    rateController->StartTimer(
        [self = engine::Ref<CMainMenuController>(this)]
        {
            if (self) self->OpenRatePopup();
        },
        nullptr);
}

void CMainMenuController::OpenRatePopup()
{
    if (!menuManager) return;
    const engine::Ref<TolvarEngine::CMenuPopup> popup =
        menuManager->OpenPopup(static_cast<int>(EGameMenuId::Popup_Rate), false, true);
    if (!popup) return;
    // Attached once however often the prompt shows: its closing starts the next period.
    if (m_rateCloseSubscribed) popup->OnMenuClose.Unsubscribe(m_rateCloseToken);
    // The token lets the next showing remove this handler; otherwise closing the same popup a
    // third time would call OnMenuAction three times.
    m_rateCloseToken = popup->OnMenuClose.Subscribe(
        [rate = rateController]
        {
            if (rate) rate->OnMenuAction();
        });
    m_rateCloseSubscribed = true;
}

void CMainMenuController::OnApplicationPause(bool pPaused)
{
    if (!rateController) return;
    // Set before the restart, so RestartTimer already sees the new state.
    rateController->IsPaused = pPaused;
    rateController->RestartTimer();
}
