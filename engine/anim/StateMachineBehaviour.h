#pragma once
// Code attached to an animation state or sub-state machine, run when it is entered or left.
#include "engine/anim/AnimatorParameters.h"

#include <string_view>

namespace engine
{
/// What a state behaviour learns of the state it belongs to.
struct AnimatorStateInfo
{
    /// Id of the state's full path (AnimatorParameters::StringToHash of it).
    int fullPathHash = 0;
    /// Playing length in seconds at speed 1.
    float length = 0.0f;
    float speed = 1.0f;
    /// Whole loops played plus the fraction of the current one.
    float normalizedTime = 0.0f;
    /// Id of the state's own name.
    int shortNameHash = 0;
    bool loop = false;

    /// Whether the state has that name (or that full path).
    bool IsName(std::string_view pName) const
    {
        const int id = AnimatorParameters::StringToHash(pName);
        return id == shortNameHash || id == fullPathHash;
    }
};

/// Base of state behaviours. The state machine that owns a behaviour calls these with its own parameter
/// table; the defaults do nothing.
class StateMachineBehaviour
{
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(AnimatorParameters& pAnimator, const AnimatorStateInfo& pState, int pLayerIndex)
    {
        (void)pAnimator, (void)pState, (void)pLayerIndex;
    }
    virtual void OnStateExit(AnimatorParameters& pAnimator, const AnimatorStateInfo& pState, int pLayerIndex)
    {
        (void)pAnimator, (void)pState, (void)pLayerIndex;
    }
    /// Entering or leaving a sub-state machine that holds the behaviour.
    virtual void OnStateMachineEnter(AnimatorParameters& pAnimator, int pStateMachinePathHash)
    {
        (void)pAnimator, (void)pStateMachinePathHash;
    }
    virtual void OnStateMachineExit(AnimatorParameters& pAnimator, int pStateMachinePathHash)
    {
        (void)pAnimator, (void)pStateMachinePathHash;
    }
};
} // namespace engine
