#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <optional>
#include <string>

namespace TolvarEngine
{

/// On entering its state or state machine, sets an int parameter to a random animation index, optionally
/// never the same index twice in a row.
class AnimationPlayRandom : public engine::StateMachineBehaviour
{
public:
    /// Int parameter that selects the animation; set in the animation asset.
    std::string animationId;
    /// Number of animations to choose from; set in the animation asset.
    int animationsCount = 0;
    /// Never the same index twice in a row; set in the animation asset.
    bool withRepeating = false;
    int lastAnimId = 0;

    void OnStateEnter(engine::AnimatorParameters& pAnimator, const engine::AnimatorStateInfo& pState,
                      int pLayerIndex) override;
    void OnStateMachineEnter(engine::AnimatorParameters& pAnimator, int pStateMachinePathHash) override;

    /// Uniform in [0, animationsCount); with withRepeating an index other than lastAnimId, which it becomes.
    /// With fewer than two animations there is no other index to draw: the answer is 0.
    int GetRandomId();
    /// The same draw without remembering it.
    int GetNonRepeating() const;
};

/// Holds a bool parameter true while its state or state machine plays.
class CAnimationIsPlaying : public engine::StateMachineBehaviour
{
public:
    /// The bool parameter; set in the animation asset.
    std::string activeBoolName;

    void OnStateEnter(engine::AnimatorParameters& pAnimator, const engine::AnimatorStateInfo& pState,
                      int pLayerIndex) override;
    void OnStateExit(engine::AnimatorParameters& pAnimator, const engine::AnimatorStateInfo& pState,
                     int pLayerIndex) override;
    void OnStateMachineEnter(engine::AnimatorParameters& pAnimator, int pStateMachinePathHash) override;
    void OnStateMachineExit(engine::AnimatorParameters& pAnimator, int pStateMachinePathHash) override;

    /// Computes the parameter's id once.
    void InitHash();

private:
    void SetActive(engine::AnimatorParameters& pAnimator, bool pState);

    std::optional<int> activeBoolHash;
};

} // namespace TolvarEngine
