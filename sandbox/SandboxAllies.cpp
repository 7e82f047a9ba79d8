/*
 * Ties a fighter to its animator: the move and attack hooks set animator parameters, and the
 * clip's damage event leads back to DamageEvent.
 */
#include "sandbox/SandboxAllies.h"

#include "sandbox/AnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

void SandboxAllies::Awake()
{
    renderer = meshrenderer;
    SandboxFighter::Awake();
    // The earlier handler is kept and runs first.
    if (aniEvent)
        aniEvent->damageEvent = [previous = aniEvent->damageEvent, this]
        {
            if (previous) previous();
            DamageEvent();
        };
}

void SandboxAllies::SetMoveFlag(bool pMoving)
{
    if (animator) animator->SetBool("Move", pMoving);
}

void SandboxAllies::StartAttack()
{
    if (atk == SandboxAtk::Melee && animator) animator->SetTrigger("Attack");
}
