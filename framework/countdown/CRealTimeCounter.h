#pragma once
// A countdown to a stored end stamp, checked once a second; it goes on across restarts.
#include "framework/base/CExtendedComponent.h"

#include "engine/core/DateTime.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <string>

namespace TolvarEngine
{
class CRealTimeCounter : public CExtendedComponent
{
public:
    /// End of the countdown.
    engine::DateTime timerEndTimestamp;
    /// Settings key of the end stamp; each counter needs its own.
    std::string key;
    /// Seconds of a fresh countdown.
    std::int32_t timeToCountdown = 0;

    CRealTimeCounter() = default;
    /// A copy keeps the values, not the running check.
    CRealTimeCounter(const CRealTimeCounter& pOther);

    void Awake() override;
    void OnApplicationPause(bool pPaused) override;
    void OnApplicationQuit() override;

    /// True once the end stamp has passed.
    bool CountdownFinished() const;
    /// Seconds from now to the end (negative once it has passed).
    double GetTimeRemaining() const;
    /// A fresh countdown of timeToCountdown seconds from now, stored at once; replaces the running check.
    void ResetTimer();
    /// Logs that the countdown ended.
    virtual void OnCountdownFinished();

private:
    engine::Routine Check();
    void StartCheck();

    engine::RoutineHandle checkRoutine;
};
} // namespace TolvarEngine
