/*
 * Drives animator parameters from state callbacks: one behaviour writes a random animation index
 * on entry, the other sets a bool on entry and clears it on exit. The index draw can exclude the
 * previous result, which is remembered between entries.
 */
#include "framework/look/AnimationPlayRandom.h"

#include "engine/core/Random.h"

namespace TolvarEngine
{

namespace
{
// A uniform index other than pExcept; 0 when the range holds nothing else.
int DrawOther(int pCount, int pExcept)
{
    if (pCount < 2) return 0;
    // A previous index outside the range excludes nothing, so the whole range is drawn.
    if (pExcept < 0 || pExcept >= pCount) return engine::Random::Range(0, pCount);
    // One draw over the other indices instead of drawing until a different one comes.
    const int drawn = engine::Random::Range(0, pCount - 1);
    // Steps over the excluded index: with 4 animations and 1 excluded, draws of 0, 1, 2 become 0,
    // 2, 3.
    return drawn >= pExcept ? drawn + 1 : drawn;
}
} // namespace

void AnimationPlayRandom::OnStateEnter(engine::AnimatorParameters& pAnimator,
                                       const engine::AnimatorStateInfo&, int)
{
    pAnimator.SetInteger(animationId, GetRandomId());
}

void AnimationPlayRandom::OnStateMachineEnter(engine::AnimatorParameters& pAnimator, int)
{
    pAnimator.SetInteger(animationId, GetRandomId());
}

int AnimationPlayRandom::GetRandomId()
{
    if (!withRepeating) return animationsCount > 0 ? engine::Random::Range(0, animationsCount) : 0;
    lastAnimId = DrawOther(animationsCount, lastAnimId);
    return lastAnimId;
}

int AnimationPlayRandom::GetNonRepeating() const
{
    // Leaves lastAnimId as it is, so two calls in a row may return the same index.
    return DrawOther(animationsCount, lastAnimId);
}

void CAnimationIsPlaying::OnStateEnter(engine::AnimatorParameters& pAnimator,
                                       const engine::AnimatorStateInfo&, int)
{
    SetActive(pAnimator, true);
}

void CAnimationIsPlaying::OnStateExit(engine::AnimatorParameters& pAnimator, const engine::AnimatorStateInfo&,
                                      int)
{
    SetActive(pAnimator, false);
}

void CAnimationIsPlaying::OnStateMachineEnter(engine::AnimatorParameters& pAnimator, int)
{
    SetActive(pAnimator, true);
}

void CAnimationIsPlaying::OnStateMachineExit(engine::AnimatorParameters& pAnimator, int)
{
    SetActive(pAnimator, false);
}

void CAnimationIsPlaying::InitHash()
{
    // Hashed once on first use; a name changed after that is not picked up while the hash is held.
    if (!activeBoolHash) activeBoolHash = engine::AnimatorParameters::StringToHash(activeBoolName);
}

void CAnimationIsPlaying::SetActive(engine::AnimatorParameters& pAnimator, bool pState)
{
    InitHash();
    pAnimator.SetBool(*activeBoolHash, pState);
}

} // namespace TolvarEngine
