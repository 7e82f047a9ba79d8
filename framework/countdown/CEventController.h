#pragma once
// A recurring period of real time whose start survives restarts: the start is kept as a stamp in the
// settings store, and "now" is the steady date-time, so moving the device clock does not shorten it.
#include "engine/core/DateTime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace TolvarEngine
{
class CEventController : public engine::Behaviour
{
public:
    using Action = std::function<void()>;

    /// Start of the current period.
    engine::DateTime eventStartTime;
    /// The running countdown, if any.
    engine::RoutineHandle eventTimer;
    /// Seconds of one period; usually 10800 (3 hours).
    std::int64_t timeBetweenEvent = 10800;
    /// Settings key of the period's start stamp.
    std::string eventTimeData = "CEventControllerEventTime";

    /// The steady local date-time every countdown measures against.
    static engine::DateTime Now();

    /// Whole seconds left in the period, fraction dropped; 0 or less once it is over.
    std::int64_t GetRemainingTime() const;
    bool IsRunning() const { return eventTimer.IsRunning(); }

    void Awake() override;
    void OnApplicationPause(bool pPaused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    /// The stamp under pKey, or pDefault when none is stored ("0", absent, or not a decimal number).
    static engine::DateTime ReadTimestamp(std::string_view pKey, engine::DateTime pDefault);
    /// Stores the signed decimal text of the stamp's 64-bit form under pKey.
    static void WriteTimestamp(std::string_view pKey, engine::DateTime pTime);
    void SaveEventTime();

    /// Counts down to the end of the period and then runs pAction, replacing a running countdown. With
    /// pResetTime an expired period starts anew first; an expired period that is kept fires inside this call.
    /// The end is read from the period's start on the steady clock each frame, so time spent in the
    /// background counts.
    void StartEventTimer(Action pAction, bool pResetTime);
    /// Starts a new period now when pResetAlways or when the current one is over.
    void ResetEventTime(bool pResetAlways);
    void StopEventTimer();

    CEventController() = default;
    /// A copy keeps the period and key, not the running countdown.
    CEventController(const CEventController& pOther);

private:
    engine::Routine Countdown(Action pAction);
};
} // namespace TolvarEngine
