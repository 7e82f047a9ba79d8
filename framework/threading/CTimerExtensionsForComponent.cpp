/*
 * Runs delayed and repeated actions as routines on an owner component. The three Timer overloads
 * differ only in the count, pause and endless flag they give to Run, which adds up frame times and
 * yields once per frame.
 */
#include "framework/threading/CTimerExtensionsForComponent.h"

#include "engine/core/Time.h"

#include <utility>

namespace TolvarEngine
{

engine::RoutineHandle CTimerExtensionsForComponent::Timer(engine::Behaviour& pOwner, Action pDelegate,
                                                          float pDelay, bool pUseTimeScale)
{
    return pOwner.StartRoutine(Run(std::move(pDelegate), pDelay, 1, 0.0f, pUseTimeScale, false));
}

engine::RoutineHandle CTimerExtensionsForComponent::Timer(engine::Behaviour& pOwner, Action pDelegate,
                                                          float pDelay, int pCount, float pPause,
                                                          bool pUseTimeScale)
{
    return pOwner.StartRoutine(Run(std::move(pDelegate), pDelay, pCount, pPause, pUseTimeScale, false));
}

engine::RoutineHandle CTimerExtensionsForComponent::Timer(engine::Behaviour& pOwner, Action pDelegate,
                                                          float pDelay, float pPause, bool pUseTimeScale)
{
    // The count of 0 is irrelevant here, because the endless flag overrides the check that would
    // end the routine.
    return pOwner.StartRoutine(Run(std::move(pDelegate), pDelay, 0, pPause, pUseTimeScale, true));
}

void CTimerExtensionsForComponent::StopTimer(engine::Behaviour& pOwner,
                                             const engine::RoutineHandle& pDelegate)
{
    pOwner.StopRoutine(pDelegate);
}

float CTimerExtensionsForComponent::GetDeltaTime(bool pUseTimeScale)
{
    return pUseTimeScale ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
}

engine::Routine CTimerExtensionsForComponent::Run(Action pDelegate, float pDelay, int pCount, float pPause,
                                                  bool pUseTimeScale, bool pInfinite)
{
    float counter = 0.0f;
    // With a delay of 0 or less the loop is skipped and the action runs inside the Timer call
    // itself.
    while (counter < pDelay)
    {
        counter += GetDeltaTime(pUseTimeScale);
        co_await engine::NextFrame{};
    }
    pDelegate();
    --pCount;
    counter = 0.0f;
    // The frame of the delayed run already counts toward the first pause; with pause 0 the second run
    // follows in the same frame.
    for (;;)
    {
        // With a count of 3, the delayed run leaves 2, the repeats leave 1 and 0, and the routine
        // ends on the following frame.
        if (pCount <= 0 && !pInfinite) co_return;
        // A firing frame adds no time and the overshoot is dropped: with pause 1 and frames of 0.4
        // the counter goes 0.4, 0.8, 1.2, and the fourth frame fires.
        if (counter < pPause)
            counter += GetDeltaTime(pUseTimeScale);
        else
        {
            if (!pInfinite) // an endless timer never counts down, so its count cannot overflow
                --pCount;
            counter = 0.0f;
            pDelegate();
        }
        co_await engine::NextFrame{};
    }
}

} // namespace TolvarEngine
