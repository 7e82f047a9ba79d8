/*
 * Runs a hostile creature as a state machine. UpdateBehavior sends each think tick to the normal,
 * following or attacking behaviour according to movingState, and those move between states through
 * StartFollowPlayer, SetAttackingTarget, StopAttacking and StopFollowingPlayer. Blows are not
 * struck in the tick: the attack clip's events reach OnAnimationEvent, which checks target and
 * sight again before doing damage. Detours share pathfindingState, whose sign is the side and
 * whose size is the step, while oldPosition and stuckTimer tell when following makes no headway.
 * Awake has to run before the ranges and the view angle are used, since it adjusts them.
 */
#include "creatures/CEnemyNpc.h"

#include <algorithm>
#include <cmath>

#include "creatures/CConfigNPC.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gamecore/IGameController.h"
#include "gamecore/Layer.h"
#include "engine/physics/CharacterController.h"
#include "world/services/IPlayerManager.h"
#include "world/CUtility.h"
#include "world/CWorld.h"
#include "world/ExtensionHelpers.h"
#include "world/services/Animations.h"

using engine::Vector3;

namespace
{
// A strike or shot needs the player within 60 degrees of forward. While breaking a block the limit
// is 180, the largest angle possible, so the direction rejects nothing.
constexpr float kDirectRayAngle = 60.0f;
constexpr float kBreakingRayAngle = 180.0f;
} // namespace

// --- The player ---------------------------------------------------------------------------------------------

Vector3 CEnemyNpc::PlayerFeet() const
{
    // Without a game or player this gives the creature's own position, which reads as distance
    // zero. The chase and attack decisions therefore test PlayerAlive as well and must not rely on
    // distance alone.
    IGameController* game = IGameController::Current();
    const engine::Ref<engine::Transform> player = game ? game->playerTransform() : engine::Ref<engine::Transform>{};
    if (!player) return transform()->position();
    // The bottom of the player's capsule; a player without one stands on its position.
    if (auto body = player->gameObject()->GetComponent<engine::CharacterController>())
        return player->position() + body->center() - Vector3::up() * (body->height() * 0.5f);
    return player->position();
}

bool CEnemyNpc::PlayerAlive() const
{
    IPlayerManager* player = Player();
    return player != nullptr && player->alive();
}

IDamageable* CEnemyNpc::PlayerDamageable() const
{
    return Player();
}

DamagedObjectInfo CEnemyNpc::Resolve(const engine::RaycastHit& pHit) const
{
    // A hit without a collider resolves to nothing, and a missing world is passed on as null.
    if (!pHit.collider) return DamagedObjectInfo::none();
    IGameController* game = IGameController::Current();
    engine::Ref<CWorld> world = game ? game->world() : engine::Ref<CWorld>{};
    return CUtility::GetDamagedObjectInfo(pHit, world ? world.Get() : nullptr);
}

bool CEnemyNpc::IsEnemyCreature(const DamagedObjectInfo& pInfo)
{
    // The dynamic_cast separates fellow enemies from blocks and the player, so that a creature
    // goes round its own kind instead of attacking it.
    return pInfo.damageable && dynamic_cast<CEnemyNpc*>(pInfo.damageable.Get()) != nullptr;
}

// --- Properties ---------------------------------------------------------------------------------------------

float CEnemyNpc::speed() const
{
    // The rate is applied on every read, so movement changes with day and night without stored
    // state. A base speed of 2 and a rate of 1.5 give 3 at night.
    return CNpcBase::speed() * (IsDayNow() ? 1.0f : nightSpeedRate);
}

float CEnemyNpc::animSpeed() const
{
    return CNpcBase::animSpeed() * (IsDayNow() ? 1.0f : nightSpeedRate);
}

float CEnemyNpc::GetVisibilityDistance(bool pIsDay, int pDayCount) const
{
    if (pIsDay) return visibilityRange;
    // With range 10, increase 5 and a day factor of 2 the creature sees 10 + 5 * 2 = 20 units at
    // night.
    return visibilityRange + visibilityIncreaseAtNight * CConfigNPC::increaseEnemyVisibilityRangeAtNightPerDay
                                                             [static_cast<std::size_t>(CConfigNPC::DayIndex(pDayCount))];
}

float CEnemyNpc::visibilityDistance() const
{
    return GetVisibilityDistance(IsDayNow(), DayCount());
}

// --- Lifecycle ----------------------------------------------------------------------------------------------

void CEnemyNpc::Awake()
{
    // The steps below change template values in place, so running them twice would lengthen the
    // reach and halve the angle again. The default 90 degrees becomes 45, which NormalBehaviour
    // compares with the angle to either side of forward.
    CNpcBase::Awake();
    damageRange += raycastPivot.z;
    // The source names this creature as striker, which lets the one hit work out the push
    // direction and whom to answer, as GetDamage does here.
    damageInfo.source = DamageSource(transform(), this);
    visibilityAngle *= 0.5f;
}

void CEnemyNpc::OnEnable()
{
    CNpcBase::OnEnable();
    // Every enabling starts without a detour or a stuck count. With oldPosition empty,
    // CheckForStuck counts nothing until ResetStuckState sets a position.
    stuckTimer = 0.0f;
    pathfindingState = 0;
    lastPathfindingState = 0;
    followingTarget.reset();
    oldPosition.reset();
    canAttackAtPlayer = true;
}

// --- Sight --------------------------------------------------------------------------------------------------

Vector3 CEnemyNpc::GetPlayerDirection(bool pNpcFront) const
{
    return PlayerFeet() - (pNpcFront ? frontBottomPosition() : transform()->position());
}

bool CEnemyNpc::HaveDirectRayToPlayer(float pMaxAngle, float pMaxDistance) const
{
    engine::RaycastHit hit;
    return HaveDirectRayToPlayer(pMaxAngle, pMaxDistance, hit);
}

bool CEnemyNpc::HaveDirectRayToPlayer(float pMaxAngle, float pMaxDistance, engine::RaycastHit& pHit) const
{
    // The direction runs from the creature's position to the feet, but the rays start higher, at
    // the centre plus playerRayOffset, and so run parallel to that line. The angle is measured on
    // flattened vectors, so a height difference alone does not hide the player.
    const Vector3 direction = GetPlayerDirection(false);
    Vector3 flat(direction.x, 0.0f, direction.z);
    Vector3 forward = transform()->forward();
    forward.y = 0.0f;
    // The player straight above or below lies in no direction; only a player in front is seen.
    if (flat.sqrMagnitude() > 1e-8f && Vector3::Angle(forward, flat) > pMaxAngle) return false;
    const Vector3 centre = centerPosition() + playerRayOffset;
    // Two origins 0.05 to either side let one ray succeed where the other clips an edge.
    const Vector3 side = transform()->right() * 0.05f;
    for (const Vector3& origin : {centre + side, centre - side})
    {
        std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
            origin, direction, pMaxDistance, LayerMasks::Collidable, engine::QueryTriggerInteraction::Ignore);
        // The loop below relies on the nearest hit coming first, because the first hit outside the
        // creature's own body decides the ray.
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
        for (const engine::RaycastHit& hit : hits)
        {
            const engine::Ref<engine::GameObject> object = hit.gameObject();
            if (object && object->transform()->IsChildOf(transform())) continue; // its own body
            if (ExtensionForRaycastHit::IsPlayer(hit))
            {
                pHit = hit;
                return true;
            }
            // Something else stands before the player on this ray, so farther hits are ignored and
            // the other origin is tried.
            break;
        }
    }
    return false;
}

bool CEnemyNpc::HaveDirectRayToPlayer(float pMaxAngle, float pMaxDistance, DamagedObjectInfo& pObstacle) const
{
    engine::RaycastHit hit;
    if (HaveDirectRayToPlayer(pMaxAngle, pMaxDistance, hit))
    {
        pObstacle = Resolve(hit);
        return true;
    }
    pObstacle = DamagedObjectInfo::none();
    return false;
}

ECompositeDirection CEnemyNpc::IsSpaceRightOrLeft() const
{
    // Probes 1.25 units diagonally ahead on both sides; 0.7 forward and 1 sideways is about 55
    // degrees off forward. The result names the free sides, and Front means that both are blocked,
    // which callers read as no way round.
    const Vector3 centre = centerPosition();
    const Vector3 forward = transform()->forward() * 0.7f;
    const Vector3 right = transform()->right();
    auto blocked = [&](const Vector3& pDirection)
    {
        if (!body)
            return engine::Physics::Raycast(centre, pDirection, 1.25f, LayerMasks::Collidable,
                                            engine::QueryTriggerInteraction::Ignore);
        return ExtensionForRigidbody::Raycast(*body, centre, pDirection, 1.25f, LayerMasks::Collidable,
                                              engine::QueryTriggerInteraction::Ignore, 0.01f);
    };
    const bool rightBlocked = blocked(forward + right);
    const bool leftBlocked = blocked(forward - right);
    if (rightBlocked && leftBlocked) return ECompositeDirection::Front;
    if (rightBlocked) return ECompositeDirection::Left;
    if (leftBlocked) return ECompositeDirection::Right;
    return ECompositeDirection::Left | ECompositeDirection::Right;
}

// --- Stuck --------------------------------------------------------------------------------------------------

void CEnemyNpc::ResetStuckState()
{
    // Makes the present spot the new anchor. Attacking calls this each tick, so standing still to
    // strike does not count as being stuck.
    oldPosition = transform()->position();
    stuckTimer = 0.0f;
}

void CEnemyNpc::CheckForStuck()
{
    if (!oldPosition) return;
    // The distance is taken from the anchor, not from the last check, so slow progress still adds
    // up. Moving more than 3 units sets a new anchor, while nine checks in a row inside that
    // radius make isStuck true.
    if (Vector3::Distance(transform()->position(), *oldPosition) > MAX_STUCK_DISTANCE)
    {
        oldPosition = transform()->position();
        stuckTimer = 0.0f;
    }
    else
        stuckTimer += 1.0f;
}

// --- Think tick ---------------------------------------------------------------------------------------------

void CEnemyNpc::UpdateBehavior()
{
    switch (movingState)
    {
    case EMovingState::Standing:
    case EMovingState::Walking:
    case EMovingState::Running:
    case EMovingState::Eating:
        NormalBehaviour();
        break;
    case EMovingState::Attacking:
        AttackingBehaviour();
        break;
    case EMovingState::Following:
        FollowingBehaviour();
        break;
    default:
        break;
    }
}

void CEnemyNpc::CheckNpcReactions()
{
    const Vector3 position = transform()->position();
    // Two radii keep the creature from shouting over and over at the edge. With the defaults it
    // shouts at a player within 5 units, then stays silent until a check finds no player within
    // 10.
    if (!enabledToShout)
    {
        if (engine::Physics::OverlapSphere(position, shoutDistanceReset, LayerMasks::Player,
                                           engine::QueryTriggerInteraction::Collide)
                .empty())
            enabledToShout = true;
        return;
    }
    if (movingState != EMovingState::Attacking) return;
    if (!engine::Physics::OverlapSphere(position, shoutDistance, LayerMasks::Player,
                                        engine::QueryTriggerInteraction::Collide)
             .empty())
    {
        PlayOwnSound();
        enabledToShout = false;
    }
}

void CEnemyNpc::NormalBehaviour()
{
    // An enemy that notices a living player in range attacks if it has a clear ray within reach.
    // Otherwise it follows at once when the player hurt it last or it is night, and by day only if
    // the player is inside the view cone.
    const Vector3 direction = GetPlayerDirection(true);
    if (canAttackAtPlayer && PlayerAlive() && direction.magnitude() < visibilityDistance())
    {
        if (HaveDirectRayToPlayer(kDirectRayAngle, damageRange))
            SetAttackingTarget(PlayerDamageable(), false);
        else if (lastDamageWasFromPlayer() || !IsDayNow())
            StartFollowPlayer();
        else
        {
            Vector3 forward = transform()->forward();
            forward.y = 0.0f;
            const Vector3 flat(direction.x, 0.0f, direction.z);
            if (Vector3::Angle(flat, forward) < visibilityAngle) StartFollowPlayer();
        }
    }
    else if (!HaveSpace(2, size.y))
    {
        // With no player to chase and no room ahead, the turn replaces this tick's random
        // decision.
        FindOtherWay(ECompositeDirection::None);
        return;
    }

    if (isStuck())
    {
        engine::RaycastHit hit;
        if (body && body->SweepTest(transform()->forward(), hit, 0.5f, engine::QueryTriggerInteraction::Ignore) &&
            hit.collider && hit.collider->gameObject()->layer() == Layer::Chunk)
            SetLookingDirection(transform()->position() * 2.0f - hit.point);
    }
    else
        MakeRandomDecision(false);
}

void CEnemyNpc::AttackingBehaviour()
{
    ResetStuckState();
    // Against the player the tick only keeps the creature facing the target, and the animation
    // event deals the blow.
    if (!isDamagingBlock)
    {
        LookAtPlayer(false);
        return;
    }
    const float sight = visibilityDistance();
    // While breaking a block, a player seen anywhere in sight takes over as target even beyond
    // reach. OnAttackAnimation tests the reach at the hit moment and goes back to following if it
    // is too far.
    if (canAttackAtPlayer && PlayerAlive() && Vector3::Distance(frontBottomPosition(), PlayerFeet()) < sight &&
        HaveDirectRayToPlayer(kBreakingRayAngle, sight))
    {
        SetAttackingTarget(PlayerDamageable(), false);
        return;
    }
    // Once there is room ahead or on one side, the block no longer needs breaking.
    if (HaveSpace(2, size.y) || IsSpaceRightOrLeft() != ECompositeDirection::Front) StartFollowPlayer();
}

void CEnemyNpc::FollowingBehaviour()
{
    // Decisions wait until the jump is over, so a turn or detour step cannot alter its course.
    if (jumping) return;
    const float distance = Vector3::Distance(frontBottomPosition(), PlayerFeet());
    if (!PlayerAlive() || distance > visibilityDistance())
    {
        StopFollowingPlayer();
        return;
    }
    if (distance <= damageRange)
    {
        // The two helpers use their result in opposite ways: true from the close one ends the
        // tick, while true from the far one lets the detour step below run.
        if (PlayerIsCloseWhileFollowing()) return;
    }
    else if (!OnPlayerOutOfDamageWhileFollowing())
        return;

    // Winds down a detour when the way is clear. The first such tick turns a step such as 3 into
    // 10, keeping the sign, and the next one sets 0 and recomputes the velocity, so the creature
    // walks on a little before facing the player again.
    if (pathfindingState == 0) return;
    if (pathfindingState == 10 || pathfindingState == -10)
    {
        pathfindingState = 0;
        RecomputeVelocity();
    }
    else
        pathfindingState = pathfindingState > 0 ? 10 : -10;
}

bool CEnemyNpc::PlayerIsCloseWhileFollowing()
{
    // Within reach but without a clear ray, the creature tries in order: walking on, a free side,
    // then breaking what blocks it. Skeletons, and any creature facing a fellow enemy, take a
    // detour instead of breaking.
    if (HaveDirectRayToPlayer(kDirectRayAngle, damageRange))
    {
        SetAttackingTarget(PlayerDamageable(), false);
        return true;
    }
    const bool canGo = CanGoForward(0.0f, 1.5f);
    CheckForStuck();
    if (canGo) return true;
    const ECompositeDirection side = IsSpaceRightOrLeft();
    if (side != ECompositeDirection::Front)
    {
        FindOtherWay(side);
        return false;
    }
    if (npcType == ENpcType::Skeleton)
    {
        FindOtherWay(ECompositeDirection::None);
        return false;
    }
    const DamagedObjectInfo info = Resolve(FindRaycastHit(0, size.y, true));
    if (IsEnemyCreature(info))
    {
        FindOtherWay(ECompositeDirection::None);
        return false;
    }
    // The block becomes the target and isDamagingBlock is set, so that OnAttackAnimation skips the
    // ray to the player, which the block would stop.
    SetMovingState(EMovingState::Attacking);
    isDamagingBlock = true;
    attackingTarget = info.damageable;
    return false;
}

bool CEnemyNpc::OnPlayerOutOfDamageWhileFollowing()
{
    CheckForStuck();
    // A stuck creature tries to break through before looking for a free side; one that is not
    // stuck prefers the side and breaks only when both are blocked.
    if (isStuck() && CheckDestroyingBlock()) return true;
    if (SomethingInFront(1, size.y))
    {
        const ECompositeDirection side = IsSpaceRightOrLeft();
        if (side != ECompositeDirection::Front)
        {
            FindOtherWay(side);
            return false;
        }
        // When stuck, the same scan has already failed above in this tick, so it is not repeated.
        if (!isStuck() && CheckDestroyingBlock()) return true;
        FindOtherWay(ECompositeDirection::None);
        return false;
    }
    // During a detour the heading belongs to FindOtherWay; facing the player here would undo its
    // turns.
    if (!isPathFindingActive())
    {
        LookAtPlayer(false);
        RecomputeVelocity();
    }
    return true;
}

bool CEnemyNpc::CheckDestroyingBlock()
{
    int counted = 0;
    // Scans from the top row down and attacks the first obstacle that is not a fellow enemy. With
    // size.y = 2 there are three rows, so three counted hits give false and send the caller to a
    // detour.
    for (int row = size.y; row >= 0; --row)
    {
        const engine::RaycastHit hit = FindRaycastHit(row);
        if (!hit.collider) continue;
        if (npcType == ENpcType::Skeleton)
        {
            ++counted;
            continue;
        }
        const DamagedObjectInfo info = Resolve(hit);
        if (IsEnemyCreature(info))
        {
            ++counted;
            continue;
        }
        attackingTarget = info.damageable;
        isDamagingBlock = true;
        SetMovingState(EMovingState::Attacking);
        return true;
    }
    // Every scanned row (size.y + 1 of them) held another enemy or, for the archer, anything: nothing to break.
    return counted != size.y + 1;
}

// --- Detour -------------------------------------------------------------------------------------------------

void CEnemyNpc::FindOtherWay(ECompositeDirection pSuggested)
{
    // Each call makes one step of the detour. A running detour keeps its state and records it in
    // lastPathfindingState; a new one first picks a side, positive turning by -45 degrees and
    // negative by 45.
    int s = pathfindingState;
    if (s != 0)
        lastPathfindingState = s;
    else
    {
        const float sweep = static_cast<float>(size.z);
        auto random = [] { return engine::Random::value() < 0.5f ? -1 : 1; };
        const bool both = pSuggested == (ECompositeDirection::Left | ECompositeDirection::Right);
        // A remembered side wins over a fresh probe unless the caller suggests one, which keeps
        // the creature from swinging back and forth before the same obstacle. Without memory, a
        // side is tested with CanGoForward and chance decides when the test fails.
        if (lastPathfindingState != 0)
        {
            if (pSuggested == ECompositeDirection::Left)
                s = 1;
            else if (pSuggested == ECompositeDirection::Right)
                s = -1;
            else if (both)
                s = random();
            else
                s = lastPathfindingState > 0 ? 1 : -1;
        }
        else if (pSuggested == ECompositeDirection::Left)
            s = CanGoForward(45.0f, sweep) ? 1 : random();
        else if (pSuggested == ECompositeDirection::Right)
            s = CanGoForward(-45.0f, sweep) ? -1 : random();
        else if (CanGoForward(45.0f, sweep))
            s = 1;
        else if (CanGoForward(-45.0f, sweep))
            s = -1;
        else
            s = random();
        // Only a new detour stores the player's place and stops the creature, so that it turns on
        // the spot before moving.
        followingTarget = PlayerFeet();
        velocity = Vector3::zero();
    }

    // Starting at 1, four blocked calls turn by -45 each and leave 5, a half turn in all. The
    // fifth call finds 5, recomputes the velocity and clears both states, so the next detour
    // chooses its side afresh.
    if (s >= 1 && s <= 4)
    {
        SetRotation(-45.0f);
        ++s;
    }
    else if (s >= -4 && s <= -1)
    {
        SetRotation(45.0f);
        --s;
    }
    else if (s == 5 || s == -5)
    {
        RecomputeVelocity();
        s = 0;
        lastPathfindingState = 0;
    }
    else if (s == 10)
    {
        RecomputeVelocity();
        s = 11;
    }
    else if (s == 11)
    {
        SetRotation(45.0f);
        s = 1;
    }
    else if (s == -10)
    {
        RecomputeVelocity();
        s = -11;
    }
    else if (s == -11)
    {
        SetRotation(-45.0f);
        s = -1;
    }
    pathfindingState = s;
}

// --- Starting and stopping ------------------------------------------------------------------------------------

void CEnemyNpc::StartFollowPlayer()
{
    // A running detour keeps its heading, and only a creature without one turns to the player.
    if (!isPathFindingActive()) LookAtPlayer(false);
    SetMovingState(EMovingState::Following);
}

void CEnemyNpc::SetAttackingTarget(IDamageable* pTarget, bool pIsBlock)
{
    SetMovingState(EMovingState::Attacking);
    isDamagingBlock = pIsBlock;
    // Having the player as target ends any detour, both its step and its remembered side. A block
    // target leaves them as they are, and a null target gives a handle built from null.
    if (pTarget != nullptr && pTarget == PlayerDamageable())
    {
        pathfindingState = 0;
        lastPathfindingState = 0;
        RecomputeVelocity();
    }
    attackingTarget = CDamageableHandle(pTarget);
}

void CEnemyNpc::StopFollowingPlayer()
{
    // The detour is cleared before the forced decision, which then picks a new heading from the
    // Following state.
    pathfindingState = 0;
    lastPathfindingState = 0;
    RecomputeVelocity();
    ResetStuckState();
    MakeRandomDecision(true);
}

void CEnemyNpc::StopPathfinding(bool pResetLastState)
{
    pathfindingState = 0;
    if (pResetLastState) lastPathfindingState = 0;
    RecomputeVelocity();
}

void CEnemyNpc::StopAttacking(bool pChangeBehaviour)
{
    ResetStuckState();
    // The target is dropped in every case, but with pChangeBehaviour false the state stays. After
    // a block the creature resumes the chase; after any other target it wanders off.
    attackingTarget = CDamageableHandle();
    if (!pChangeBehaviour) return;
    if (isDamagingBlock)
        StartFollowPlayer();
    else
        MakeRandomDecision(true);
}

void CEnemyNpc::LookAtPlayer(bool pReverse)
{
    const Vector3 player = PlayerFeet();
    SetLookingDirection(pReverse ? transform()->position() * 2.0f - player : player);
}

// --- Attacks ------------------------------------------------------------------------------------------------

void CEnemyNpc::OnAttackAnimation()
{
    // The target can die or vanish between the start of the clip and its hit moment, so it is
    // tested before use.
    if (!attackingTarget || attackingTarget->dead())
    {
        StopAttacking(true);
        return;
    }
    if (!isDamagingBlock)
    {
        DamagedObjectInfo obstacle;
        if (!HaveDirectRayToPlayer(kDirectRayAngle, damageRange, obstacle))
        {
            OnPlayerGotAwayForAttack(obstacle);
            return;
        }
    }
    // True from GetDamage ends the attack; otherwise the state stays and the next hit event
    // strikes again.
    if (attackingTarget->GetDamage(damageInfo, false)) StopAttacking(true);
}

void CEnemyNpc::OnAnimationEvent(const engine::AnimationEvent& pEvent)
{
    // An event may still arrive after the creature has left the attack, and it must not cause
    // damage then.
    if (movingState != EMovingState::Attacking) return;
    if (pEvent.functionName == "OnAttackAnimation")
        OnAttackAnimation();
    else if (pEvent.functionName == "Shoot")
        Shoot();
}

void CEnemyNpc::OnPlayerGotAwayForAttack(const DamagedObjectInfo& pObstacle)
{
    ResetStuckState();
    if (npcType != ENpcType::Skeleton && pObstacle && pObstacle.sceneObject &&
        pObstacle.sceneObject->CompareTag("Chunk"))
    {
        SetMovingState(EMovingState::Attacking);
        isDamagingBlock = true;
        attackingTarget = pObstacle.damageable;
        return;
    }
    attackingTarget = CDamageableHandle();
    StartFollowPlayer();
}

void CEnemyNpc::Shoot()
{
    if (!attackingTarget || attackingTarget->dead())
    {
        StopAttacking(true);
        return;
    }
    // A block needs no sight of the player; any other target needs a clear ray within reach, or
    // the creature follows again.
    if (isDamagingBlock || HaveDirectRayToPlayer(kDirectRayAngle, damageRange))
        ShootArrow();
    else
        OnPlayerGotAwayForShoot();
}

// An empty hook: a class that does not override it plays the shot without an effect.
void CEnemyNpc::ShootArrow() {}

void CEnemyNpc::OnPlayerGotAwayForShoot()
{
    ResetStuckState();
    attackingTarget = CDamageableHandle();
    StartFollowPlayer();
}

bool CEnemyNpc::GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill)
{
    // Read before the base call, which may change it; afterwards a first death could not be told
    // from a hit on a corpse.
    const bool wasAlive = alive();
    if (CNpcBase::GetDamage(pDamageInfo, pInstantKill))
    {
        // A corpse hit again gives no second death (nor second rewards).
        if (wasAlive) OnNpcDied(pDamageInfo);
        return true;
    }
    // A survivor is thrown back, and standing first drops any chase or attack. StartFollowPlayer
    // below must come after this, or Standing would replace Following.
    externalForce = true;
    SetMovingState(EMovingState::Standing);
    if (!pDamageInfo.source)
    {
        velocity = transform()->forward() * -0.1f;
        return false;
    }
    Vector3 away = transform()->position() - pDamageInfo.source.attacker->position();
    // A striker at almost the same spot gives no direction, so only the upward push remains. The
    // height difference takes part in the normalising: 3 units aside and 4 up leave 0.6 of the
    // force sideways.
    away = away.magnitude() < 0.00001f ? Vector3::zero() : away.normalized();
    velocity = {away.x * pDamageInfo.force, 0.2f, away.z * pDamageInfo.force};
    IDamageable* striker = pDamageInfo.source.damageable.Get();
    if (striker != nullptr && striker == PlayerDamageable())
    {
        canAttackAtPlayer = true;
        StartFollowPlayer();
    }
    return false;
}

// --- Movement -----------------------------------------------------------------------------------------------

void CEnemyNpc::ProcessMovingForward()
{
    // Cleared on every call, so a jump has to be earned anew from this call's rays.
    jumping = false;
    CastHeightRays();
    if (!IsColliderInFront())
    {
        if (frontObjectCounter > 9)
            SetIdle();
        else if (isPathFindingActive())
            FindOtherWay(ECompositeDirection::None);
        else
            SetRandomLookingDirection(false);
        return;
    }
    if (HitCollider(0, 0.4f, false) && HaveSpace(1, 0.4f, size.y)) jumping = true;
}

void CEnemyNpc::ResetAnimations()
{
    if (!animator) return;
    // Pending triggers would otherwise still be waiting and could start an outdated clip later.
    for (int trigger : {Animations::Idle, Animations::Walk, Animations::Attack, Animations::Run})
        animator->ResetTrigger(trigger);
}

// --- Random decisions ---------------------------------------------------------------------------------------

void CEnemyNpc::MakeRandomDecision(bool pForced)
{
    if (IsDayNow())
        MakeRandomDecisionInDay(pForced);
    else
        MakeRandomDecisionAtNight(pForced);
}

void CEnemyNpc::WanderOffFromBusy(float pX, float pTurnTwice, float pTurnOnce)
{
    // A roll at or above pTurnOnce changes nothing, so an unforced call mostly leaves the busy
    // state alone.
    if (pX < pTurnTwice)
    {
        SetRandomLookingDirection(false);
        SetMovingState(EMovingState::Standing);
        SetRandomLookingDirection(false);
        SetMovingState(EMovingState::Walking);
    }
    else if (pX < pTurnOnce)
    {
        SetRandomLookingDirection(false);
        SetMovingState(EMovingState::Walking);
    }
}

void CEnemyNpc::MakeRandomDecisionInDay(bool pForced)
{
    // A forced roll stays within 0 to 0.002, the span the branches cover, so it leads to an
    // action. An unforced one runs over the whole range and acts in about 0.2 percent of calls.
    const float x = pForced ? engine::Random::Range(0.0f, 0.002f) : engine::Random::value();
    auto turn = [this] { SetRandomLookingDirection(false); };
    switch (movingState)
    {
    case EMovingState::Standing:
        if (x < 0.001f)
        {
            turn();
            turn();
            SetMovingState(EMovingState::Walking);
        }
        else if (x < 0.002f)
        {
            turn();
            SetMovingState(EMovingState::Walking);
        }
        break;
    case EMovingState::Walking:
        if (x < 0.001f)
            SetMovingState(EMovingState::Standing);
        else if (x < 0.002f)
            turn();
        break;
    case EMovingState::Attacking:
    case EMovingState::Running:
    case EMovingState::Eating:
    case EMovingState::Following:
        WanderOffFromBusy(x, 0.001f, 0.002f);
        break;
    default:
        break;
    }
}

void CEnemyNpc::MakeRandomDecisionAtNight(bool pForced)
{
    // The night span is 0.01, five times that of the day. When standing, half of it walks off at
    // random and half toward the player, which is how the creature drifts closer without having
    // seen anyone.
    const float x = pForced ? engine::Random::Range(0.0f, 0.01f) : engine::Random::value();
    auto turn = [this] { SetRandomLookingDirection(false); };
    switch (movingState)
    {
    case EMovingState::Standing:
        if (x < 0.005f)
        {
            turn();
            SetMovingState(EMovingState::Walking);
        }
        else if (x < 0.01f)
        {
            LookAtPlayer(false);
            SetMovingState(EMovingState::Walking);
        }
        break;
    case EMovingState::Walking:
        if (x < 0.0025f)
            SetMovingState(EMovingState::Standing);
        else if (x < 0.005f)
            turn();
        else if (x < 0.01f)
            LookAtPlayer(false);
        break;
    case EMovingState::Attacking:
    case EMovingState::Running:
    case EMovingState::Eating:
    case EMovingState::Following:
        WanderOffFromBusy(x, 0.005f, 0.01f);
        break;
    default:
        break;
    }
}

// --- Day and night ------------------------------------------------------------------------------------------

void CEnemyNpc::OnDayStart()
{
    // At daybreak only creatures that are not busy turn their backs on the player; chases and
    // attacks go on.
    if (movingState == EMovingState::Standing || movingState == EMovingState::Walking ||
        movingState == EMovingState::Running)
        LookAtPlayer(true);
    if (animator) animator->speed = animSpeed();
}

void CEnemyNpc::OnNightStart()
{
    // The animator keeps its own speed, so it is refreshed at each change. animSpeed reads
    // IsDayNow, which must already have switched when this is called.
    if (animator) animator->speed = animSpeed();
    LookAtPlayer(false);
    // The night's wave is sent after the player just before this, and one striking at dusk goes on striking:
    // only the idle start walking.
    const bool start = engine::Random::value() < 0.5f;
    if (start && !isFollowingOrAttacking()) SetMovingState(EMovingState::Walking);
}
