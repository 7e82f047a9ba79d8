#pragma once
// The rating prompt: offered once per period, a limited number of times over the app's life.
#include "framework/countdown/CEventController.h"

#include <cstdint>
#include <string>

namespace TolvarEngine
{
class CRateController : public CEventController
{
public:
    /// Settings key of the number of prompts shown so far.
    std::string menuShownStringX = "CRateControllerRateMenuShown";
    /// Settings key of the period's start stamp.
    std::string rateTimeDataX = "CRateControllerRateTime";
    /// While set no countdown is started (a running one goes on).
    bool IsPaused = false;
    /// Opens the prompt.
    Action menuAction;
    /// Runs after menuAction, when given.
    Action userAction;
    /// True from the prompt's opening until OnMenuAction.
    bool waitForMenuActionEnd = false;
    /// At most MaxMenuShow - 1 prompts are ever offered.
    std::int32_t MaxMenuShow = 7;

    std::int64_t RateMenuTime() const { return timeBetweenEvent; }
    void SetRateMenuTime(std::int64_t pSeconds) { timeBetweenEvent = pSeconds; }

    void Awake() override;
    void OnDestroy() override;

    /// Starts a fresh period that ends with the prompt; false while paused or once the limit is reached.
    bool StartTimer(Action pMenuAction, Action pUserCallback);
    /// The prompt has been dealt with: the next period starts.
    void OnMenuAction();
    /// Starts the next period unless one runs, a prompt is open or no prompt action is known.
    void RestartTimer();

private:
    void ShowPrompt();
};
} // namespace TolvarEngine
