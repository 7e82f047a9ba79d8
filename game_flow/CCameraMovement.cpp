/*
 * On waking, finds the animator and sets a randomly chosen animation number as its integer
 * parameter; numbers start at 1, and an empty list changes nothing.
 */
#include "game_flow/CCameraMovement.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

void CCameraMovement::Awake()
{
    animator = GetComponent<engine::Animator>();
    ChangeAnimation();
}

void CCameraMovement::ChangeAnimation()
{
    if (animations.empty()) return;
    currentAnimation = engine::Random::Range(1, static_cast<int>(animations.size()) + 1);
    if (animator) animator->SetInteger(C_PARAMETER, currentAnimation);
}
