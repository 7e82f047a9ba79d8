#include "creatures/CFriendlyNpc.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "world/services/Animations.h"

using engine::Vector3;

bool CFriendlyNpc::GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill)
{
    const bool wasAlive = alive();
    if (CNpcBase::GetDamage(pDamageInfo, pInstantKill))
    {
        if (wasAlive) OnNpcDied(pDamageInfo);
        return true;
    }
    // Away from the striker, at a run.
    if (pDamageInfo.source.attacker)
        SetLookingDirection(transform()->position() * 2.0f - pDamageInfo.source.attacker->position());
    SetMovingState(EMovingState::Running);
    RecomputeVelocity();
    return false;
}

void CFriendlyNpc::UpdateBehavior()
{
    if (movingState == EMovingState::None || movingState == EMovingState::Dead) return;
    // A run ends after a while like any other decision.
    MakeRandomDecision(false);
}

void CFriendlyNpc::ResetAnimations()
{
    if (!animator) return;
    for (int trigger : {Animations::Idle, Animations::Walk, Animations::Run, Animations::Eat})
        animator->ResetTrigger(trigger);
}

void CFriendlyNpc::ProcessMovingForward()
{
    jumping = false;
    CastHeightRays();
    if (!IsColliderInFront() || SomethingInFront(1, size.y))
    {
        SetRandomLookingDirection(false);
        return;
    }
    if (HitCollider(0, 0.4f, false) && HaveSpace(1, 0.4f, size.y)) jumping = true;
}

void CFriendlyNpc::MakeRandomDecision(bool pForced)
{
    const float x = pForced ? engine::Random::Range(0.0f, 0.02f) : engine::Random::value();
    switch (movingState)
    {
    case EMovingState::Standing:
        if (x < 0.02f)
        {
            SetRandomLookingDirection(false);
            SetMovingState(EMovingState::Walking);
        }
        else if (x < 0.03f)
            SetMovingState(EMovingState::Eating);
        break;
    case EMovingState::Walking:
        if (x < 0.015f)
            SetMovingState(EMovingState::Standing);
        else if (x < 0.03f)
            SetRandomLookingDirection(false);
        break;
    case EMovingState::Running:
        if (x < 0.04f) SetMovingState(EMovingState::Walking);
        break;
    case EMovingState::Eating:
        if (x < 0.03f) SetMovingState(EMovingState::Standing);
        break;
    default:
        break;
    }
}
