/*
 * Runs a walking unit as a state machine that Update steps while the unit is inited and not dead.
 * Idle finds a target through SandboxMgr and asks for a path, Move follows it, and Attack strikes
 * on a cool-down; losing the target leads back to Idle. The Change methods switch the state and
 * turn the navigation agent on or off with it. Init has to start each life, because it clears what
 * the last one left, and StateDeath ends the life through Recycle.
 */
#include "sandbox/SandboxFighter.h"

#include "sandbox/BodyDestroyPart.h"
#include "sandbox/DataMgr.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/HealthItem.h"
#include "sandbox/SandboxMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace
{
// Spreads the first thinking moments of units made one after another over eight slots of the interval.
int gStagger = 0;
constexpr int kStaggerSlots = 8;
} // namespace

SandboxFighter::SandboxFighter()
{
    atk = SandboxAtk::None;
    health = 100;
    atkRange = 10;
    atkDamage = 50;
    atkTimer = 1.0f;
}

void SandboxFighter::Awake()
{
    rigidbody = GetComponent<engine::Rigidbody>();
    audioSource = GetComponent<engine::AudioSource>();
    navAgent = GetComponent<engine::NavMeshAgent>();
}

void SandboxFighter::Init(bool pFight)
{
    if (auto* parts = BodyParts())
        for (const auto& part : *parts)
            if (part) part->BodyInit();
    fighting = pFight;
    if (rigidbody) rigidbody->SetUseGravity(true);
    if (healthItem)
    {
        // Units come back from the pool, so a new life needs its health refilled. The death
        // handler only switches the state; the teardown waits until Update runs StateDeath.
        healthItem->inited = true;
        healthItem->value = static_cast<float>(health);
        healthItem->hurtAction = HurtCallback();
        healthItem->deathAction = [this] { ChangeDeath(); };
    }
    attacking = false;
    timer = 0.0f;
    m_pathOk = false;
    // With thinkInterval 0.25 the starting waits run 0, 0.03125, 0.0625 and so on up to 0.21875
    // seconds; the ninth unit starts at 0 again.
    m_thinkTimer = thinkInterval * static_cast<float>(gStagger++ % kStaggerSlots) / kStaggerSlots;
    ChangeIdle();
    // Comes last because it sets inited and clears dead, which lets Update run.
    SandboxItem::Init(pFight);
}

void SandboxFighter::Take()
{
    // ChangeNone enables the agent, so DisableAgent has to follow it. In the other order the agent
    // would stay on while the gravity gun moves the unit.
    ChangeNone();
    if (rigidbody) rigidbody->SetUseGravity(false);
    DisableAgent();
}

void SandboxFighter::Put()
{
    ChangeIdle();
    if (rigidbody) rigidbody->SetUseGravity(true);
}

void SandboxFighter::GamePaused(bool pPaused)
{
    if (pPaused)
        ChangeNone();
    else
        ChangeIdle();
}

void SandboxFighter::FightState(bool pFight)
{
    // A repeated value keeps the target. Otherwise dropping it is enough to stop a unit in Move or
    // Attack, whose next step finds TargetAlive false and falls back to Idle.
    if (pFight == fighting) return;
    target = nullptr;
    fighting = pFight;
}

void SandboxFighter::Recycle()
{
    target = nullptr;
    fighting = false;
    SandboxItem::Recycle();
}

void SandboxFighter::OnCollisionEnter(const engine::Collision& pCollision)
{
    // A unit dropped by the gravity gun rejoins the mesh where it lands.
    if (!navAgent || !pCollision.gameObject || !pCollision.gameObject->CompareTag("ground")) return;
    if (navAgent->isActiveAndEnabled() && !navAgent->isOnNavMesh()) navAgent->Warp(transform()->position());
}

bool SandboxFighter::TargetAlive() const
{
    return target && target->inited && target->value > 0.0f;
}

bool SandboxFighter::AttackRange(float pOffset) const
{
    if (!target) return false;
    return engine::Vector3::Distance(target->transform()->position(), transform()->position()) <=
           static_cast<float>(atkRange) + pOffset;
}

void SandboxFighter::LookAtTarget()
{
    if (!target) return;
    engine::Vector3 at = target->transform()->position();
    const engine::Vector3 own = transform()->position();
    // Levelling the height keeps the unit upright. A squared length under 1e-8, less than 0.0001
    // units, gives no usable direction, so the old rotation stays.
    at.y = own.y;
    const engine::Vector3 facing = at - own;
    if (facing.sqrMagnitude() < 1e-8f) return;
    transform()->SetRotation(engine::Quaternion::LookRotation(facing));
}

void SandboxFighter::DamageEvent()
{
    if (TargetAlive() && AttackRange(0.0f)) target->Hurt(static_cast<float>(atkDamage));
}

bool SandboxFighter::ThinkDue()
{
    if (m_thinkTimer > 0.0f) return false;
    // Set to the full interval rather than added to, so a timer far below zero after a long wait
    // yields one true, not a burst.
    m_thinkTimer = thinkInterval;
    return true;
}

void SandboxFighter::Update()
{
    if (!inited || dead) return;
    m_thinkTimer -= engine::Time::deltaTime();
    switch (state)
    {
    case SandboxState::None:
        StateNone();
        break;
    case SandboxState::Idle:
        StateIdle();
        break;
    case SandboxState::Move:
        StateMove();
        break;
    case SandboxState::Attack:
        StateAttack();
        break;
    case SandboxState::Hurt:
        StateHurt();
        break;
    case SandboxState::Death:
        StateDeath();
        break;
    }
    // The cool-down runs in every state, so leaving Attack and coming back does not skip it. It
    // ends after the state step: with atkTimer 1.0 and frames of 0.25 seconds, an attack in frame
    // 0 is cleared in frame 4 and the next starts in frame 5.
    if (attacking)
    {
        if (timer > 0.0f)
            timer -= engine::Time::deltaTime();
        else
            attacking = false;
    }
}

void SandboxFighter::StateIdle()
{
    if (!fighting) return;
    if (TargetAlive())
    {
        if (!navAgent || !navAgent->isOnNavMesh()) return;
        // A target in range needs no path. If the path to a distant one fails, the unit stays
        // idle, keeps the target and asks again an interval later.
        if (AttackRange(0.0f))
            ChangeAttack();
        else if (ThinkDue() && GlobalTool::CalculatePath(navAgent.Get(), target.Get()))
            ChangeMove();
        return;
    }
    if (!ThinkDue()) return;
    target = SandboxMgr::Instance ? SandboxMgr::Instance->FindTarget(*this) : engine::Ref<HealthItem>();
    // A target found is gone for at the next step, not a whole interval later.
    if (target) m_thinkTimer = 0.0f;
}

void SandboxFighter::StateMove()
{
    if (TargetAlive())
    {
        // The chase ends 5 units inside the range, while StateAttack holds on up to the full
        // range. With atkRange 10 the unit stops at 5 and walks again only beyond 10, so a target
        // at the edge does not flip it between the two states.
        if (AttackRange(-5.0f))
        {
            ChangeAttack();
            return;
        }
        const engine::Vector3 at = target->transform()->position();
        if (ThinkDue() || engine::Vector3::Distance(at, m_walkingTo) > repathDistance)
        {
            m_pathOk = GlobalTool::CalculatePath(navAgent.Get(), target.Get());
            if (m_pathOk)
            {
                navAgent->SetDestination(at);
                m_walkingTo = at;
            }
        }
        if (m_pathOk) return;
    }
    ChangeIdle();
}

void SandboxFighter::StateAttack()
{
    if (!TargetAlive())
    {
        target = nullptr;
        ChangeIdle();
        return;
    }
    if (!AttackRange(0.0f))
    {
        ChangeMove();
        return;
    }
    if (!attacking)
    {
        if (audioSource && DataMgr::Sound()) audioSource->Play();
        StartAttack();
        attacking = true;
        timer = atkTimer;
    }
    if (FacesTarget()) LookAtTarget();
}

void SandboxFighter::StartAttack() {}

void SandboxFighter::StateDeath()
{
    if (dead) return;
    // Stays set until the next Init. The parts are released before Recycle hands the object to the
    // pool.
    dead = true;
    if (auto* parts = BodyParts())
        for (const auto& part : *parts)
            if (part) part->BodyDestroy();
    Recycle();
}

void SandboxFighter::SetMoveFlag(bool) {}

void SandboxFighter::EnableAgent()
{
    if (navAgent && !navAgent->isActiveAndEnabled()) navAgent->SetEnabled(true);
}

void SandboxFighter::DisableAgent()
{
    if (navAgent && navAgent->isActiveAndEnabled()) navAgent->SetEnabled(false);
}

void SandboxFighter::FixedUpdate()
{
    // While the agent carries the unit (on the mesh, which may lie a little above the ground) the body
    // gathers no speed: gravity would pile up in a body that never touches down, and the first physics
    // step after the agent lets go would throw it through the ground.
    if (rigidbody && !rigidbody->isKinematic() && navAgent && navAgent->isActiveAndEnabled() &&
        navAgent->isOnNavMesh())
        rigidbody->SetVelocity(engine::Vector3::zero());
}

void SandboxFighter::StopWhereItStands()
{
    const engine::Vector3 own = transform()->position();
    // The unit's own position as destination replaces what is left of a chase route.
    if (navAgent && navAgent->isOnNavMesh() && GlobalTool::CanPlaceItem(own, 0.1f))
        navAgent->SetDestination(own);
}

void SandboxFighter::ChangeNone()
{
    state = SandboxState::None;
    SetMoveFlag(false);
    EnableAgent();
    StopWhereItStands();
}

void SandboxFighter::ChangeIdle()
{
    state = SandboxState::Idle;
    SetMoveFlag(false);
    EnableAgent();
    StopWhereItStands();
}

void SandboxFighter::ChangeMove()
{
    state = SandboxState::Move;
    SetMoveFlag(true);
    EnableAgent();
    // The first request of a chase goes out at once.
    m_thinkTimer = 0.0f;
    m_pathOk = false;
}

void SandboxFighter::ChangeAttack()
{
    state = SandboxState::Attack;
    // With the agent off, FixedUpdate no longer clears the velocity and physics moves the body.
    DisableAgent();
}

void SandboxFighter::ChangeHurt()
{
    state = SandboxState::Hurt;
    DisableAgent();
}

void SandboxFighter::ChangeDeath()
{
    state = SandboxState::Death;
    DisableAgent();
}

bool SandboxFighter::OnNavMesh()
{
    return navAgent && navAgent->isOnNavMesh();
}
