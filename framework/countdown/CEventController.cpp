/*
 * Keeps only the start of a period and works out the time left from it on each query, so no
 * counter has to be kept in step. Awake loads the start from the settings; pausing, quitting and
 * destruction write it back. StartEventTimer runs the action at once if the period is over, else
 * leaves it to a routine that polls every frame.
 */
#include "framework/countdown/CEventController.h"

#include "engine/platform/Prefs.h"

#include <charconv>
#include <utility>

namespace TolvarEngine
{
CEventController::CEventController(const CEventController& pOther)
    : engine::Behaviour(pOther), eventStartTime(pOther.eventStartTime),
      timeBetweenEvent(pOther.timeBetweenEvent), eventTimeData(pOther.eventTimeData)
{
}

engine::DateTime CEventController::Now()
{
    return engine::DateTime::SteadyNow();
}

std::int64_t CEventController::GetRemainingTime() const
{
    // For a 10800 s period begun 10799.5 s ago, half a second is left and the result is 0, which
    // counts as over.
    const std::int64_t endTicks =
        eventStartTime.Ticks() + timeBetweenEvent * engine::DateTime::TicksPerSecond;
    // Integer division truncates toward zero, as whole seconds are counted.
    return (endTicks - Now().Ticks()) / engine::DateTime::TicksPerSecond;
}

void CEventController::Awake()
{
    eventStartTime = ReadTimestamp(eventTimeData, Now());
}

void CEventController::OnApplicationPause(bool pPaused)
{
    if (pPaused) SaveEventTime();
}

void CEventController::OnApplicationQuit()
{
    SaveEventTime();
}

void CEventController::OnDestroy()
{
    SaveEventTime();
}

engine::DateTime CEventController::ReadTimestamp(std::string_view pKey, engine::DateTime pDefault)
{
    const std::string text = engine::Prefs::GetString(pKey, "0");
    std::int64_t binary = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, binary);
    // Trailing characters or a number beyond 64 bits also count as no stamp.
    if (error != std::errc{} || stop != end || binary == 0) return pDefault;
    return engine::DateTime::FromBinary(binary);
}

void CEventController::WriteTimestamp(std::string_view pKey, engine::DateTime pTime)
{
    engine::Prefs::SetString(pKey, std::to_string(pTime.ToBinary()));
}

void CEventController::SaveEventTime()
{
    WriteTimestamp(eventTimeData, eventStartTime);
}

void CEventController::StartEventTimer(Action pAction, bool pResetTime)
{
    // One countdown at a time: a second one would run the action twice.
    StopEventTimer();
    if (pResetTime) ResetEventTime(false);
    if (GetRemainingTime() <= 0)
    {
        eventTimer = {};
        if (pAction) pAction();
        return;
    }
    eventTimer = StartRoutine(Countdown(std::move(pAction)));
}

engine::Routine CEventController::Countdown(Action pAction)
{
    while (GetRemainingTime() > 0)
        co_await engine::NextFrame{};
    // Cleared before the action, so an action that calls StartEventTimer does not stop the routine
    // it runs in or lose its new handle.
    eventTimer = {};
    if (pAction) pAction();
}

// Changes the start in memory only; SaveEventTime stores it.
void CEventController::ResetEventTime(bool pResetAlways)
{
    if (pResetAlways || GetRemainingTime() <= 0) eventStartTime = Now();
}

void CEventController::StopEventTimer()
{
    StopRoutine(eventTimer);
    eventTimer = {};
}
} // namespace TolvarEngine
