/*
 * Moves the player's body through the block world once per physics step. FixedUpdate turns the
 * input into a velocity along the ground, adds the vertical part from flying, climbing, gravity or
 * jumping, and passes the result to the character controller. Collider hits feed back into it:
 * they look up the cells around the body and set the climb, slow-phase and jump flags. m_Climb is
 * good for one step and must be renewed by another hit, whereas m_Stick lasts as long as the
 * body's cell is a ladder.
 */
#include "player/CVNFpsController.h"

#include <cmath>
#include <limits>

#include "blocks/CBlockDataBase.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gamecore/IGameController.h"
#include "player/CHandPicker.h"
#include "player/CPlayerManager.h"
#include "world/CBlock.h"
#include "world/CWorld.h"

namespace
{
// Equality, not a bit test: Below combined with Sides does not count as Below only.
bool IsOnly(engine::CollisionFlags pFlags, engine::CollisionFlags pFlag)
{
    return pFlags == pFlag;
}
} // namespace

void CVNFpsController::Awake()
{
    CFirstPersonController::Awake();
    if (!player) player = GetComponent<CPlayerManager>();
    if (const IGameController* game = IGameController::Current())
        if (!world) world = game->world();
    if (!handPicker) handPicker = GetComponentInChildren<CHandPicker>(true);
    m_Stick = false;
    // Needed although m_footsteps already points at the normal set, because this call is what
    // fills m_FootstepSounds.
    SwitchFootstepsSound(EFootstepSoundType::Normal);
}

bool CVNFpsController::isGrounded() const
{
    return m_CharacterController && m_CharacterController->isGrounded();
}

void CVNFpsController::DeactivateGravity()
{
    m_gravityOn = false;
    // FixedUpdate returns before Move while gravity is off; clearing the velocity keeps an earlier
    // fall from resuming when it is switched on again.
    m_MoveDir = engine::Vector3::zero();
}

void CVNFpsController::ActivateGravity()
{
    m_gravityOn = true;
}

void CVNFpsController::ResetTouchTracker()
{
    touchController.Reset();
    ++m_touchResets;
}

void CVNFpsController::SwitchFootstepsSound(EFootstepSoundType pType)
{
    switch (pType)
    {
    case EFootstepSoundType::None:
        m_footsteps = nullptr;
        break;
    case EFootstepSoundType::Wet:
        m_footsteps = &wetFootstepSounds;
        break;
    case EFootstepSoundType::Snow:
        m_footsteps = &snowFootstepSounds;
        break;
    case EFootstepSoundType::Sand:
        m_footsteps = &sandFootstepSounds;
        break;
    default:
        m_footsteps = &normalFootstepSounds;
        break;
    }
    // m_footsteps points at the chosen member list, but m_FootstepSounds receives a copy, so later
    // edits to that list take effect there at the next switch.
    m_FootstepSounds = m_footsteps ? *m_footsteps : Clips{};
}

CPosition3 CVNFpsController::cell() const
{
    return CPosition3(transform()->position());
}

bool CVNFpsController::IsLadder(const CPosition3& pCell) const
{
    if (!world) return false;
    const CBlock* block = world->GetBlock(pCell, true);
    return block && block->type == EBlockType::WoodLadder;
}

float CVNFpsController::PitchFactor() const
{
    // Looking down gives a negative factor, looking up a positive one.
    const float e = m_Camera ? m_Camera->transform()->localEulerAngles().x : 0.0f;
    // Angles of 0 to 90 look down and those just under 360 look up: 45 gives -0.5, and 315 gives
    // (360 - 315) / 90 = 0.5.
    return e >= 0.0f && e <= 90.0f ? e / -90.0f : (360.0f - e) / 90.0f;
}

void CVNFpsController::FixedUpdate()
{
    // The level around the player is still being built: nothing to stand on yet.
    if (!m_gravityOn || !m_CharacterController) return;
    const float now = engine::Time::time();
    const float step = engine::Time::fixedDeltaTime();
    if (m_freezeAxis && m_freezeAxisTime + freezeTime < now) m_freezeAxis = false;

    const float speed = GetInput();
    const engine::Ref<engine::Transform> body = transform();
    engine::Vector3 desired = body->right() * m_Input.x + body->forward() * m_Input.y;
    engine::RaycastHit ground;
    const engine::Vector3 centre = body->TransformPoint(m_CharacterController->center());
    // Sweeps a sphere down from the body's centre to find the floor, then tilts the wish direction
    // along it. A near-zero normal defines no plane and is skipped.
    if (engine::Physics::SphereCast(centre, m_CharacterController->radius(), engine::Vector3::down(), ground,
                                    m_CharacterController->height() * 0.5f, engine::Physics::kAllLayers,
                                    engine::QueryTriggerInteraction::Ignore) &&
        ground.normal.sqrMagnitude() >= std::numeric_limits<float>::epsilon())
        desired = engine::Vector3::ProjectOnPlane(desired, ground.normal);
    // Unit length keeps diagonals from being faster. Only x and z are used below, so walking
    // straight up a 45 degree slope advances horizontally at about 0.71 of the speed.
    desired = desired.magnitude() > 1e-5f ? desired.normalized() : engine::Vector3::zero();

    // Stick is dropped once the body's cell is no ladder, which lets the normal gravity multiplier
    // return further down.
    if (m_Stick) m_Stick = CanClimb();

    // The slow phase divides the horizontal speed by five, so 5 becomes 1; flying is exempt.
    const float slow = !m_FlyMode && m_freezeAxis ? 5.0f : 1.0f;
    m_MoveDir.x = desired.x * speed / slow;
    m_MoveDir.z = desired.z * speed / slow;

    if (m_FlyMode)
    {
        m_MoveDir.y = speed * m_Input.y * PitchFactor();
        if (m_Jump && enabledMove)
        {
            m_Jump = false;
            m_MoveDir.y += m_JumpSpeed;
        }
    }

    const bool grounded = m_CharacterController->isGrounded();
    // m_Climb leads here even from the ground, so a ladder can be mounted while standing on the
    // floor.
    if (!grounded || m_FlyMode || m_Climb)
    {
        if (m_Climb)
        {
            // Walking forward while looking up climbs, looking down descends.
            m_GravityMultiplier = 0.0f;
            // At speed 5 with full forward input and a view 45 degrees up, this gives 5 * 1 * 0.5
            // = 2.5 upwards. The zero multiplier stays in force while m_Stick holds, so gravity
            // adds nothing between hits.
            m_MoveDir.y = speed * m_Input.y * PitchFactor();
            m_Climb = false;
            m_Stick = true;
        }
        else if (!m_Stick)
            m_GravityMultiplier = origGravityMultiplier;
        m_MoveDir = m_MoveDir + engine::PhysicsWorld::Instance().gravity * m_GravityMultiplier * step;
    }
    else
    {
        m_GravityMultiplier = origGravityMultiplier;
        // Replaces any fall speed gathered in the air with a steady push onto the floor, which a
        // jump then overrides.
        m_MoveDir.y = -m_StickToGroundForce;
        if (m_Jump && enabledMove)
        {
            m_MoveDir.y = m_JumpSpeed;
            PlayJumpSound();
            m_Jump = false;
            m_Jumping = true;
        }
    }

    // Paused: the body still falls but does not walk.
    if (!enabledMove)
    {
        m_MoveDir.x = 0.0f;
        m_MoveDir.z = 0.0f;
    }

    // m_MoveDir is a velocity, so the step length turns it into a distance. The returned flags are
    // what the hit checks test.
    m_CollisionFlags = m_CharacterController->Move(m_MoveDir * step);
    if (handPicker) handPicker->OnHandMove(m_MoveDir.x != 0.0f || m_MoveDir.z != 0.0f ? 1 : 0);
    ProgressStepCycle(speed);
    UpdateCameraPosition(speed);
}

void CVNFpsController::OnControllerColliderHit(const engine::ControllerColliderHit& pHit)
{
    // Loose bodies are pushed aside by the walk, not by standing on them.
    if (!IsOnly(m_CollisionFlags, engine::CollisionFlags::Below) && pHit.rigidbody &&
        !pHit.rigidbody->isKinematic())
        pHit.rigidbody->AddForceAtPosition(m_CharacterController->velocity() * 0.1f, pHit.point,
                                           engine::ForceMode::Impulse);
    if (pHit.gameObject && pHit.gameObject->CompareTag("NPC"))
    {
        // A creature in the way is no ledge.
        m_JumpNext = false;
        return;
    }
    // Spikes are tested only when the feet alone touch; contact with a wall in the same move skips
    // the test.
    if (IsOnly(m_CollisionFlags, engine::CollisionFlags::Below)) CheckSpikes();
    CheckAutoJump(pHit);
}

void CVNFpsController::CheckSpikes()
{
    if (!player || !player->canGetDamage() || !world) return;
    const CPosition3 below(transform()->position() - engine::Vector3(0.0f, 1.0f, 0.0f));
    player->TryToGetDamage(world->GetBlock(below, true));
}

// False means a block with a mesh collider or with no collider at all. Without a world the answer
// is true, which makes CanJumpOver fail, as it needs a false answer for the cell ahead.
bool CVNFpsController::CheckBlockForjump(const engine::Vector3& pPosition) const
{
    if (!world) return true;
    const CBlock* block = world->GetBlock(CPosition3(pPosition), true);
    return !block || !block->blockData ||
           (block->blockData->hasBoxCollider && !block->blockData->hasMeshCollider);
}

bool CVNFpsController::CanJumpOver(const engine::Vector3& pOffset) const
{
    const engine::Vector3 body = transform()->position();
    const engine::Vector3 p = body + pOffset;
    const engine::Vector3 up(0.0f, 1.0f, 0.0f);
    // For a body at (5, 10, 5) heading along +x, the cell at (6, 10, 5) must fail the check, while
    // (6, 11, 5), (6, 12, 5) and the headroom at (5, 12, 5) must pass it.
    return !CheckBlockForjump(p) && CheckBlockForjump(p + up) && CheckBlockForjump(p + up * 2.0f) &&
           CheckBlockForjump(body + up * 2.0f);
}

bool CVNFpsController::CanJumpOverCollider(const engine::Vector3& pDirection, const engine::Vector3& pNormal) const
{
    // Only vertical walls; the world's axes decide, not the player's facing.
    if (pNormal.y > 0.01f || pNormal.y < -0.01f) return false;
    // The larger horizontal component picks the axis, with ties going to z. A wall facing mostly
    // along the other axis is refused, since the body slides past it.
    if (std::fabs(pDirection.x) > std::fabs(pDirection.z))
    {
        if (std::fabs(pNormal.z) > 0.5f) return false;
        const engine::Vector3 a(pDirection.x > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
        // The second probe shifts against the normal's sideways part: a normal z of 0.4 also tests
        // the offset (1, 0, -0.4). For a wall met head on, both probes are the same.
        return CanJumpOver(a) && CanJumpOver(a - engine::Vector3(0.0f, 0.0f, pNormal.z));
    }
    if (std::fabs(pNormal.x) > 0.5f) return false;
    const engine::Vector3 a(0.0f, 0.0f, pDirection.z > 0.0f ? 1.0f : -1.0f);
    return CanJumpOver(a) && CanJumpOver(a - engine::Vector3(pNormal.x, 0.0f, 0.0f));
}

void CVNFpsController::CheckAutoJump(const engine::ControllerColliderHit& pHit)
{
    const engine::Vector3 d = pHit.moveDirection;
    // A mostly downward move is contact with the floor, which starts neither a jump nor a climb.
    if (d.y <= -0.5f) return;
    if (!m_Jumping && engine::HasFlag(m_CollisionFlags, engine::CollisionFlags::Sides) &&
        m_CharacterController->isGrounded() && CanJumpOverCollider(d, pHit.normal))
    {
        m_JumpNext = true;
        return;
    }
    if (d.y < -0.01f || d.y > 0.01f) return;
    if (CanClimb())
    {
        // Remembers the ladder, so that the first level hit after leaving it can open the slow
        // phase.
        m_Climbed = true;
        m_Climb = true;
        return;
    }
    const float now = engine::Time::time();
    const bool windowOpen = m_freezeAxisTime + freezeTime > now;
    if (!m_Climbed && !windowOpen)
    {
        m_Climb = false;
        return;
    }
    // Leaving the ladder still climbs for a while, which carries the body over the top edge. With
    // freezeTime 0.5 and a first hit off the ladder at 20.0, hits before 20.5 keep m_Climb set
    // without restarting the window; later ones clear it unless a ladder was touched again.
    m_Climb = true;
    if (m_freezeAxis && windowOpen) return;
    m_Climbed = false;
    m_freezeAxis = true;
    m_freezeAxisTime = now;
}
