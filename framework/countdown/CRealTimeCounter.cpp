/*
 * Counts down to an absolute end stamp, so time spent in the background or closed counts too.
 * Awake loads the stamp and starts a routine that tests it each second until it has passed. Pause,
 * quit and ResetTimer write the stamp back under key.
 */
#include "framework/countdown/CRealTimeCounter.h"

#include "framework/countdown/CEventController.h"

#include "engine/core/Log.h"

namespace TolvarEngine
{
CRealTimeCounter::CRealTimeCounter(const CRealTimeCounter& pOther)
    : CExtendedComponent(pOther), timerEndTimestamp(pOther.timerEndTimestamp), key(pOther.key),
      timeToCountdown(pOther.timeToCountdown)
{
}

void CRealTimeCounter::Awake()
{
    // A stored stamp that has already passed is kept, so a countdown that ended while the app was
    // closed is reported by the first check.
    timerEndTimestamp =
        CEventController::ReadTimestamp(key, CEventController::Now().AddSeconds(timeToCountdown));
    StartCheck();
}

void CRealTimeCounter::OnApplicationPause(bool pPaused)
{
    if (pPaused)
        CEventController::WriteTimestamp(key, timerEndTimestamp);
    else
        timerEndTimestamp =
            CEventController::ReadTimestamp(key, CEventController::Now().AddSeconds(timeToCountdown));
}

void CRealTimeCounter::OnApplicationQuit()
{
    CEventController::WriteTimestamp(key, timerEndTimestamp);
    CExtendedComponent::OnApplicationQuit();
}

bool CRealTimeCounter::CountdownFinished() const
{
    // Exactly 0 seconds left does not count as finished yet.
    return GetTimeRemaining() < 0.0;
}

double CRealTimeCounter::GetTimeRemaining() const
{
    // The stamps are subtracted as integer ticks, so their size costs the difference no precision.
    return static_cast<double>(timerEndTimestamp.Ticks() - CEventController::Now().Ticks()) /
           static_cast<double>(engine::DateTime::TicksPerSecond);
}

void CRealTimeCounter::ResetTimer()
{
    CEventController::WriteTimestamp(key, CEventController::Now().AddSeconds(timeToCountdown));
    timerEndTimestamp =
        CEventController::ReadTimestamp(key, CEventController::Now().AddSeconds(timeToCountdown));
    StartCheck();
}

void CRealTimeCounter::OnCountdownFinished()
{
    engine::log::Info("countdown finished");
}

void CRealTimeCounter::StartCheck()
{
    // Two checks would report the end twice.
    StopRoutine(checkRoutine);
    checkRoutine = StartRoutine(Check());
}

engine::Routine CRealTimeCounter::Check()
{
    for (;;)
    {
        if (CountdownFinished())
        {
            OnCountdownFinished();
            // The routine ends after one report; ResetTimer starts another.
            co_return;
        }
        co_await engine::Seconds{1.0f};
    }
}
} // namespace TolvarEngine
