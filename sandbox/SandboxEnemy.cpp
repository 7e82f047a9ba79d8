/*
 * Drives an enemy's animator from the move and attack hooks and routes the clip's damage event to
 * DamageEvent, after any handler that was set before.
 */
#include "sandbox/SandboxEnemy.h"

#include "sandbox/AnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"

void SandboxEnemy::Awake()
{
    renderer = meshrenderer;
    SandboxFighter::Awake();
    if (aniEvent)
        aniEvent->damageEvent = [previous = aniEvent->damageEvent, this]
        {
            if (previous) previous();
            DamageEvent();
        };
}

void SandboxEnemy::SetMoveFlag(bool pMoving)
{
    if (animator) animator->SetBool("Move", pMoving);
}

void SandboxEnemy::StartAttack()
{
    if (atk == SandboxAtk::Melee && animator) animator->SetTrigger("Attack");
}

std::function<void()> SandboxEnemy::HurtCallback()
{
    return [this]
    {
        // The rigidbody is tested when the callback runs, not when it is made.
        if (rigidbody) rigidbody->SetVelocity(engine::Vector3::zero());
    };
}
