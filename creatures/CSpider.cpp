/*
 * Moves an enemy either along the ground or straight up and down a wall, with the climbing flag
 * choosing between the two in both its normal and its following behaviour. While following, the
 * player's height difference asks for a climb, the wall and space tests allow or refuse it, and
 * StartClimb or StopClimb switches the state. Those two keep the flag, climbingSpeed, the
 * animator, gravity and the stored velocity in step, so changes of mode during behaviour go
 * through them.
 */
#include "creatures/CSpider.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gamecore/Layer.h"
#include "world/services/Animations.h"

using engine::Vector3;

void CSpider::Awake()
{
    CEnemyNpc::Awake();
    climbing = false;
    climbingSpeed = 0.0f;
}

void CSpider::OnEnable()
{
    CEnemyNpc::OnEnable();
    climbing = false;
    climbingSpeed = 0.0f;
    // The animator holds its own copy of the flag, so it is cleared along with the fields.
    if (animator) animator->SetBool(Animations::Climbing, false);
}

void CSpider::SetData(bool pClimbing)
{
    climbing = pClimbing;
}

CSerializedNPC CSpider::Save() const
{
    CSerializedNPC record = CEnemyNpc::Save();
    record.climb = climbing;
    return record;
}

// The velocity is stored, so it must be recomputed after climbing or climbingSpeed changes. A
// climb has no forward part: with speed 4 and climbingSpeed -1 the spider moves at 4 against its
// up axis.
void CSpider::RecomputeVelocity()
{
    if (climbing)
        velocity = transform()->up() * (climbingSpeed * speed());
    else
        velocity = transform()->forward() * speed();
}

// One row without a wall is forgiven, a second ends the test. For rows 1 to 2, a wall in row 1
// alone passes, while no wall in either fails.
bool CSpider::HaveBlocksToClimb(int pMinRow, int pMaxRow) const
{
    bool tolerated = false;
    bool anyWall = false;
    const Vector3 mid = frontMidPosition();
    for (int row = pMinRow; row <= pMaxRow; ++row)
    {
        const engine::RaycastHit hit = FindRaycastHit(row);
        // Another creature in front does not count as a wall, nor does a hit more than 0.9 from
        // the front middle point, which is the same point for every row.
        const bool wall = hit.collider && hit.collider->gameObject()->layer() != Layer::NPC &&
                          Vector3::Distance(hit.point, mid) <= 0.9f;
        anyWall |= wall;
        if (wall) continue;
        if (tolerated) return false;
        tolerated = true;
    }
    // The missing row is the wall's top edge passing the rows, so some row must still hold the wall: a single
    // row without one would let the spider climb thin air.
    return !tolerated || anyWall;
}

bool CSpider::hasSpaceUp() const
{
    return CastRays(transform()->position() + Vector3::up() * static_cast<float>(size.y), Vector3::up());
}

bool CSpider::hasSpaceDown() const
{
    return CastRays(transform()->position(), Vector3::down());
}

// The rows tested shift with the direction: a size.y of 3 tests rows 1 to 3 going up, but 0 to 1
// going down.
bool CSpider::canClimbUp() const
{
    return HaveBlocksToClimb(1, size.y) && hasSpaceUp();
}

bool CSpider::canClimbDown() const
{
    return HaveBlocksToClimb(0, size.y - 2) && hasSpaceDown();
}

void CSpider::StartClimb(float pVerticalSpeed)
{
    // Following asks for the climb again on each pass, so an unchanged direction returns early.
    // Exact comparison works because callers pass 1 or -1 and StopClimb resets to 0, which lets
    // the next climb start.
    if (pVerticalSpeed == climbingSpeed) return;
    climbing = true;
    climbingSpeed = pVerticalSpeed;
    if (animator) animator->SetBool(Animations::Climbing, true);
    // With gravity on, the body would be pulled down against the climbing velocity; StopClimb
    // turns it back on.
    if (body) body->SetUseGravity(false);
    RecomputeVelocity();
}

void CSpider::StopClimb()
{
    if (!climbing) return;
    climbing = false;
    climbingSpeed = 0.0f;
    if (animator) animator->SetBool(Animations::Climbing, false);
    if (body) body->SetUseGravity(true);
    RecomputeVelocity();
}

void CSpider::NormalBehaviour()
{
    if (climbing)
        NormalClimbingBehaviour();
    else
        NormalBasicBehaviour();
}

// Starts no climb and never turns round: a climb already under way goes on until the test for its
// own direction fails.
void CSpider::NormalClimbingBehaviour()
{
    if (climbingSpeed > 0.0f && !canClimbUp())
        StopClimb();
    else if (climbingSpeed < 0.0f && !canClimbDown())
        StopClimb();
}

void CSpider::NormalBasicBehaviour()
{
    const Vector3 direction = GetPlayerDirection(true);
    if (canAttackAtPlayer && PlayerAlive() && direction.magnitude() < visibilityDistance())
    {
        if (HaveDirectRayToPlayer(60.0f, damageRange))
            SetAttackingTarget(PlayerDamageable(), false);
        else if (lastDamageWasFromPlayer() || !IsDayNow())
            StartFollowPlayer();
        else
        {
            // Both vectors are flattened so that height does not count: a player straight ahead
            // but 5 higher is still at angle 0. This view test applies by day to a spider the
            // player did not hurt last.
            Vector3 forward = transform()->forward();
            forward.y = 0.0f;
            if (Vector3::Angle(Vector3(direction.x, 0.0f, direction.z), forward) < visibilityAngle)
                StartFollowPlayer();
        }
        // A player in range ends the pass even when unnoticed, so no random decision is made.
        return;
    }
    if (HaveSpace(2, size.y))
        MakeRandomDecision(false);
    else
        jumping = true;
}

void CSpider::FollowingBehaviour()
{
    if (!PlayerAlive())
    {
        StopFollowingPlayer();
        return;
    }
    if (climbing)
        FollowingClimbingBehaviour();
    else if (!jumping)
        FollowingBasicBehaviour();
}

// The direction is chosen anew on each pass, so a climb can turn from 1 to -1 without stopping
// between. Within MIN_VERTICAL_DISTANCE of the player's height it ends.
void CSpider::FollowingClimbingBehaviour()
{
    const float dy = GetPlayerDirection(true).y;
    if (dy > MIN_VERTICAL_DISTANCE)
    {
        if (canClimbUp())
            StartClimb(1.0f);
        else
            StopClimb();
    }
    else if (dy < -MIN_VERTICAL_DISTANCE)
    {
        if (canClimbDown())
            StartClimb(-1.0f);
        else
            StopClimb();
    }
    else
        StopClimb();
}

void CSpider::FollowingBasicBehaviour()
{
    const float dy = GetPlayerDirection(true).y;
    // Climbing comes before the chase on the ground; without a climbable wall the code falls
    // through to the distance check.
    if (dy > MIN_VERTICAL_DISTANCE)
    {
        if (canClimbUp())
        {
            StartClimb(1.0f);
            return;
        }
        StopClimb();
    }
    else if (dy < -MIN_VERTICAL_DISTANCE)
    {
        if (canClimbDown())
        {
            StartClimb(-1.0f);
            return;
        }
        StopClimb();
    }
    const float distance = Vector3::Distance(frontBottomPosition(), PlayerFeet());
    if (distance > damageRange)
    {
        if (!OnPlayerOutOfDamageWhileFollowing()) return;
    }
    else if (PlayerIsCloseWhileFollowing())
        return;
    // Pathfinding ends in two passes: a state of 3 becomes 10 now, and a later pass that finds 10
    // stops it. The sign is kept, so -3 goes through -10.
    if (pathfindingState == 10 || pathfindingState == -10)
        StopPathfinding(false);
    else if (pathfindingState != 0)
        pathfindingState = pathfindingState > 0 ? 10 : -10;
}
