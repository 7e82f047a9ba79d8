/*
 * Steers a flying enemy, adapting the shared enemy behaviour to movement without gravity. Its
 * velocity follows the full facing direction, so every turn made while moving has to recompute it.
 * Climbing is limited by the height above the nearest block below, and random decisions differ
 * between day and night.
 */
#include "creatures/CBee.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "gamecore/IGameController.h"
#include "world/CBlock.h"
#include "world/CWorld.h"

using engine::Vector3;

// Undoes the collider swap of DeathAnimation, so a bee that is enabled again after dying starts
// with its living collider.
void CBee::OnEnable()
{
    CEnemyNpc::OnEnable();
    if (body) body->SetUseGravity(false);
    if (mainCollider) mainCollider->SetEnabled(true);
    if (deathCollider) deathCollider->SetEnabled(false);
}

void CBee::RecomputeVelocity()
{
    // The facing's vertical part is kept, so a bee that looks up or down also climbs or sinks.
    velocity = transform()->forward() * speed();
}

void CBee::SetLookingDirection(const Vector3& pPoint)
{
    // A point at the bee's own position gives no direction to look in, so the old facing is kept.
    if ((pPoint - transform()->position()).sqrMagnitude() > 1e-10f) transform()->LookAt(pPoint);
    if (isInMove()) RecomputeVelocity();
}

// Scans down the column from the bee's own cell. At y 7.5 with the first block at 4 the result is
// 3.5. Below y 0 the loop does not run and y itself is returned.
float CBee::GetHeight() const
{
    const Vector3 p = transform()->position();
    IGameController* game = IGameController::Current();
    engine::Ref<CWorld> world = game ? game->world() : engine::Ref<CWorld>{};
    if (!world) return p.y;
    const CPosition3 column(p);
    for (int h = static_cast<int>(std::floor(p.y)); h >= 0; --h)
        if (world->GetBlock({column.x, h, column.z}, true) != nullptr) return p.y - static_cast<float>(h);
    return p.y;
}

void CBee::ProcessMovingForward()
{
    CastHeightRays();
    // Turns back the whole velocity, not just its climb: (1, 2, 0) becomes (-1, -2, 0). The check
    // for upward movement keeps a sinking bee from being flipped up again while it is still above
    // the ceiling.
    if (velocity.y > 0.0f && GetHeight() > maxHeight) velocity = velocity * -1.0f;
}

bool CBee::OnPlayerOutOfDamageWhileFollowing()
{
    if (HaveSpace(0, size.y - 1))
    {
        if (!isPathFindingActive()) LookAtPlayer(false);
        RecomputeVelocity();
        return true;
    }
    // The way is blocked: another enemy creature is flown around, anything else becomes the attack
    // target.
    const DamagedObjectInfo info = Resolve(FindRaycastHit(0, size.y - 1, true));
    if (IsEnemyCreature(info))
    {
        FindOtherWay(ECompositeDirection::None);
        return false;
    }
    SetAttackingTarget(info.damageable.Get(), true);
    return false;
}

void CBee::DeathAnimation()
{
    if (mainCollider) mainCollider->SetEnabled(false);
    if (deathCollider) deathCollider->SetEnabled(true);
    CEnemyNpc::DeathAnimation();
}

void CBee::MakeRandomDecisionInDay(bool pForced)
{
    // A forced call draws only from the range where decisions lie. Half of that range walks with
    // pitch, a quarter walks without, and the last quarter stops a walking bee or turns a standing
    // one.
    const float x = pForced ? engine::Random::Range(0.0f, 0.004f) : engine::Random::value();
    auto walk = [this](bool pPitch)
    {
        SetRandomLookingDirection(pPitch);
        SetMovingState(EMovingState::Walking);
    };
    if (x >= 0.004f) return;
    if (x >= 0.002f)
        walk(true);
    else if (x >= 0.001f)
        walk(false);
    else if (movingState == EMovingState::Walking)
        SetMovingState(EMovingState::Standing);
    else if (movingState == EMovingState::Standing)
        SetRandomLookingDirection(true);
}

void CBee::MakeRandomDecisionAtNight(bool pForced)
{
    // The forced range reaches the highest threshold below, that of the default case. Walking and
    // standing act only under 0.006, so a forced draw of 0.009 leaves such a bee as it was.
    const float x = pForced ? engine::Random::Range(0.0f, 0.012f) : engine::Random::value();
    auto walk = [this](bool pPitch)
    {
        SetRandomLookingDirection(pPitch);
        SetMovingState(EMovingState::Walking);
    };
    switch (movingState)
    {
    case EMovingState::Walking:
        if (x < 0.002f)
            SetMovingState(EMovingState::Standing);
        else if (x < 0.004f)
            SetRandomLookingDirection(false);
        else if (x < 0.006f)
            LookAtPlayer(false);
        break;
    case EMovingState::Standing:
        if (x < 0.003f)
            walk(false);
        else if (x < 0.006f)
        {
            LookAtPlayer(false);
            SetMovingState(EMovingState::Walking);
        }
        break;
    default:
        if (x < 0.008f)
            walk(false);
        else if (x < 0.012f)
            walk(true);
        break;
    }
}
