/*
 * Drives animals that wander at random, graze and flee. An AI tick of the base class reaches
 * UpdateBehavior, which rolls for a new state unless the animal is fleeing, and then, for a moving
 * animal, ProcessMovingForward, which steers it round obstacles. A hit sets runningAway and a
 * timer clears it, so the random rolls pause in between. Grazing has two halves: Eat claims the
 * cell in eatingBlock, and CompleteEat bares it and leaves the regrowth to a timer on the chunk.
 */
#include "creatures/CFriendlyNpc.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "gamecore/IGameController.h"
#include "world/CBlock.h"
#include "world/CChunk.h"
#include "world/CWorld.h"
#include "world/services/Animations.h"

using engine::Vector3;

void CFriendlyNpc::OnEnable()
{
    CNpcBase::OnEnable();
    runningAway = false;
}

bool CFriendlyNpc::GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill)
{
    // Read before the blow, since the base call returns true both for a fatal hit and for a hit on
    // a corpse.
    const bool wasAlive = alive();
    if (CNpcBase::GetDamage(pDamageInfo, pInstantKill))
    {
        // A corpse hit again gives no second death (nor second rewards).
        if (wasAlive) CNpcBase::OnNpcDied(pDamageInfo);
        return true;
    }
    if (!pDamageInfo.source) return false;
    runningAway = true;
    // Dropping the pending timer makes the flight time count from the latest hit.
    CancelInvoke("StopRunningAway");
    Invoke("StopRunningAway", [this] { StopRunningAway(); }, RUNNING_AWAY_TIME);
    SetMovingState(EMovingState::Running);
    const Vector3 attacker = pDamageInfo.source.attacker->position();
    // Mirrors the attacker through the animal: at x = 4 with the attacker at x = 1 it looks at 4 *
    // 2 - 1 = 7, straight away from the blow. Running is already set, so the turn redirects the
    // velocity too.
    if (Vector3::Distance(attacker, transform()->position()) < MAX_DISTANCE_TO_RUN)
        SetLookingDirection(transform()->position() * 2.0f - attacker);
    else
        SetRandomLookingDirection(false);
    return false;
}

void CFriendlyNpc::StopRunningAway()
{
    runningAway = false;
    if (alive()) SetIdle();
}

void CFriendlyNpc::OnNpcDied(const DamageInfo& pDamageInfo)
{
    // Goes first so that Dead is the last state set, even for an animal that still has health.
    StopRunningAway();
    CNpcBase::OnNpcDied(pDamageInfo);
}

void CFriendlyNpc::UpdateBehavior()
{
    if (!runningAway) MakeRandomDecision(false);
}

void CFriendlyNpc::ResetAnimations()
{
    if (!animator) return;
    for (int trigger : {Animations::Idle, Animations::Walk, Animations::Eat, Animations::Run})
        animator->ResetTrigger(trigger);
}

void CFriendlyNpc::MakeRandomDecision(bool pForced)
{
    // A free roll spans 0 to 1 and lands in a band below 0.004 in about 1 of 250 calls; a forced
    // one is drawn inside the bands. A roll of 0.0025 makes a standing animal run, a walking one
    // eat and a running one walk, and leaves an eating one alone.
    const float x = pForced ? engine::Random::Range(0.0f, 0.004f) : engine::Random::value();
    auto turn = [this] { SetRandomLookingDirection(false); };
    switch (movingState)
    {
    case EMovingState::Standing:
        if (x < 0.001f)
            turn();
        else if (x < 0.002f)
            Eat();
        else if (x < 0.003f)
            SetMovingState(EMovingState::Running);
        else if (x < 0.004f)
        {
            // Turned while still standing, so the velocity computed on entering Walking has the
            // new heading.
            turn();
            SetMovingState(EMovingState::Walking);
        }
        break;
    case EMovingState::Walking:
        if (x < 0.001f)
            SetMovingState(EMovingState::Standing);
        else if (x < 0.002f)
            SetMovingState(EMovingState::Running);
        else if (x < 0.003f)
            Eat();
        else if (x < 0.004f)
            turn();
        break;
    case EMovingState::Running:
        if (x < 0.002f)
            SetMovingState(EMovingState::Standing);
        else if (x < 0.004f)
            SetMovingState(EMovingState::Walking);
        break;
    case EMovingState::Eating:
        if (x < 0.001f)
        {
            CompleteEat();
            turn();
            SetMovingState(EMovingState::Walking);
        }
        break;
    default:
        break;
    }
}

void CFriendlyNpc::Eat()
{
    if (!eatsGrass) return;
    // A regrowth that can no longer happen (its chunk went back to the pool) frees the animal again.
    if (eatingBlock != nullptr && (!eatingChunk || !eatingChunk->gameObject()->activeInHierarchy() ||
                                   engine::Time::time() > regrowTime + 1.0f))
        eatingBlock = nullptr;
    // One cell at a time. A cell grazed at time 100 is released by its timer at 110, or by the
    // check above once 111 has passed.
    if (eatingBlock != nullptr) return;
    IGameController* game = IGameController::Current();
    engine::Ref<CWorld> world = game ? game->world() : engine::Ref<CWorld>{};
    if (!world) return;
    // The cell the animal stands on.
    const Vector3 p = transform()->position();
    CBlock* block = world->GetBlock(CPosition3(Vector3(p.x, p.y - 0.5f, p.z)), true);
    if (block != nullptr && block->type == EBlockType::Grass)
    {
        eatingBlock = block;
        SetMovingState(EMovingState::Eating);
    }
    else
        eatingBlock = nullptr;
}

void CFriendlyNpc::CompleteEat()
{
    CBlock* block = eatingBlock;
    // The cell may have changed since Eat claimed it, so its type is tested again.
    if (block == nullptr || block->type != EBlockType::Grass) return;
    auto* chunk = dynamic_cast<CChunk*>(block->chunk);
    if (chunk == nullptr) return;
    block->SetBlock(EBlockType::Ground);
    chunk->UpdateNext();
    eatingChunk = engine::MakeRef(chunk);
    regrowTime = engine::Time::time() + GRASS_REGROW_TIME;
    engine::Ref<CFriendlyNpc> self = engine::MakeRef(this);
    // The timer runs on the chunk and not on the animal, so the grass can return after the animal
    // has gone.
    chunk->Invoke(
        [self, block, chunk]
        {
            // Only bare ground grows grass again: whatever was built or dug there meanwhile stays.
            if (block->type == EBlockType::Ground)
            {
                block->SetBlock(EBlockType::Grass);
                chunk->UpdateNext();
            }
            if (self && self->eatingBlock == block) self->eatingBlock = nullptr;
        },
        GRASS_REGROW_TIME);
}

void CFriendlyNpc::MoveForward(bool pRunning)
{
    SetMovingState(pRunning ? EMovingState::Running : EMovingState::Walking);
}

void CFriendlyNpc::ProcessMovingForward()
{
    jumping = false;
    // Refills the hit table that the row tests below read; without it they would judge the
    // surroundings of an earlier tick.
    CastHeightRays();
    auto turn = [this] { SetRandomLookingDirection(false); };
    if (SomethingInFront(1, size.y - 1))
    {
        turn();
        return;
    }
    if (IsColliderInFront())
    {
        if (!HitCollider(0, 0.3f, false)) return;
        // A low obstacle within 0.3 is jumped if the rows above it are free: rows 1 and 2 for
        // size.y = 2. FixedUpdate spends the flag on a single upward step.
        if (HaveSpace(1, 0.3f, size.y))
            jumping = true;
        else
            turn();
        return;
    }
    // No ground ahead. IsColliderInFront has already counted this miss, so nine misses in a row
    // turn the animal and the tenth calls SetIdle.
    if (frontObjectCounter > 9)
        SetIdle();
    else
        turn();
}

void CChicken::OnDayStart()
{
    // The egg chance is drawn and nothing is laid.
    if (alive() && engine::Random::value() < eggProbability) LayEgg();
}
