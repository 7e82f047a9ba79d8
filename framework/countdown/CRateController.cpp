/*
 * Offers a prompt at the end of the inherited countdown and counts the offers in the settings
 * store. StartTimer keeps both actions and starts the countdown, which ends in ShowPrompt.
 * OnMenuAction must follow an opened prompt, since the next period stays blocked until then.
 */
#include "framework/countdown/CRateController.h"

#include "framework/debug/CAssert.h"
#include "framework/debug/CDebug.h"

#include "engine/platform/Prefs.h"

#include <utility>

namespace TolvarEngine
{
void CRateController::Awake()
{
    CAssert::AutoCheck(*this, EObjectsToCheck::NotFromParent, EPublicFieldsSettings::All);
    eventTimeData = rateTimeDataX;
    CEventController::Awake();
    waitForMenuActionEnd = false;
}

// The stamp is kept by the quit and pause writes only.
void CRateController::OnDestroy()
{
    waitForMenuActionEnd = false;
}

bool CRateController::StartTimer(Action pMenuAction, Action pUserCallback)
{
    if (IsPaused) return false;
    // With MaxMenuShow at 7, a count of 5 still passes (6 < 7) and a count of 6 is refused, so the
    // sixth prompt is the last.
    if (engine::Prefs::GetInt(menuShownStringX, 0) + 1 >= MaxMenuShow) return false;
    menuAction = std::move(pMenuAction);
    userAction = std::move(pUserCallback);
    StartEventTimer([this] { ShowPrompt(); }, true);
    return true;
}

void CRateController::ShowPrompt()
{
    engine::Prefs::SetInt(menuShownStringX, engine::Prefs::GetInt(menuShownStringX, 0) + 1);
    // Copies: the prompt may be answered inside the call, which restarts and replaces both actions.
    const Action open = menuAction;
    const Action after = userAction;
    if (open)
    {
        // Set before the call: an answer given inside open() clears it, and setting it afterwards
        // would block RestartTimer.
        waitForMenuActionEnd = true;
        open();
    }
    else
        CDebug::LogWarning("Nebyla nastavena zadna reakce menuManageru!");
    if (after) after();
}

void CRateController::OnMenuAction()
{
    waitForMenuActionEnd = false;
    RestartTimer();
}

void CRateController::RestartTimer()
{
    if (menuAction && !IsRunning() && !waitForMenuActionEnd) StartTimer(menuAction, userAction);
}
} // namespace TolvarEngine
