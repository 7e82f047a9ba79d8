#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <functional>

namespace TolvarEngine
{

/// Timed actions run as routines of an owner component: once after a delay, a number of times, or without
/// end. The first step runs inside the Timer call; the timer ends after its last run, by StopTimer, or when
/// its owner is disabled, deactivated or destroyed.
class CTimerExtensionsForComponent
{
public:
    using Action = std::function<void()>;

    /// One run after pDelay seconds.
    static engine::RoutineHandle Timer(engine::Behaviour& pOwner, Action pDelegate, float pDelay,
                                       bool pUseTimeScale);
    /// pCount runs, the first after pDelay, then one after every pPause; a count of 0 or less still runs
    /// once.
    static engine::RoutineHandle Timer(engine::Behaviour& pOwner, Action pDelegate, float pDelay, int pCount,
                                       float pPause, bool pUseTimeScale);
    /// A run after pDelay, then one after every pPause, without end.
    static engine::RoutineHandle Timer(engine::Behaviour& pOwner, Action pDelegate, float pDelay,
                                       float pPause, bool pUseTimeScale);
    /// Ends that timer of that owner; its action does not run again.
    static void StopTimer(engine::Behaviour& pOwner, const engine::RoutineHandle& pDelegate);
    /// The frame time, scaled by the engine's time scale when pUseTimeScale.
    static float GetDeltaTime(bool pUseTimeScale);

private:
    static engine::Routine Run(Action pDelegate, float pDelay, int pCount, float pPause, bool pUseTimeScale,
                               bool pInfinite);
};

} // namespace TolvarEngine
