/*
 * Moves a player body through a character controller, with mouse look, jumping, flight, footsteps
 * and head bob. Update runs per frame: it turns the view, collects the jump request in m_Jump and
 * detects landings. FixedUpdate runs per physics step: it builds the velocity in m_MoveDir, uses
 * up the jump, moves the body and then advances the footsteps and the camera. m_MoveDir.y carries
 * over between steps, which is how falls gain speed.
 */
#include "player/CFirstPersonController.h"

#include <cmath>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void CFirstPersonController::Awake()
{
    CSceneComponent::Awake();
    m_CharacterController = GetComponent<engine::CharacterController>();
    m_Camera = GetComponentInChildren<engine::Camera>(true);
    if (m_Camera) m_OriginalCameraPosition = m_Camera->transform()->localPosition();
    m_AudioSource = GetComponent<engine::AudioSource>();
    m_Jumping = false;
    m_StepCycle = 0.0f;
    // Both counters start at 0, so the first progress of the cycle already triggers a footstep.
    m_NextStep = m_StepCycle / 2.0f;
    m_MouseLook.Init(transform(), m_Camera ? m_Camera->transform() : engine::Ref<engine::Transform>(),
                     &touchController);
    m_JumpNext = false;
    origGravityMultiplier = m_GravityMultiplier;
    enabledMove = true;
    touchController.Init();
}

void CFirstPersonController::Update()
{
    // Comes before LookRotation because m_MouseLook was given a pointer to this touch controller.
    touchController.Update();
    if (enabledMove) m_MouseLook.LookRotation();
    const bool grounded = m_CharacterController && m_CharacterController->isGrounded();
    // In flight the request is sampled afresh each frame, so climbing ends when the button is let
    // go. On foot it stays latched until a physics step uses it, as several frames may pass
    // between steps. The button counts only on the ground, while m_JumpNext is also accepted in
    // the air and then waits for the landing.
    if (m_FlyMode)
        m_Jump = m_JumpNext || engine::Input::GetButton("Jump");
    else if (!m_Jump)
    {
        m_Jump = m_JumpNext;
        if (grounded) m_Jump = m_Jump || engine::Input::GetButton("Jump");
    }
    m_JumpNext = false;
    if (!m_PreviouslyGrounded && grounded)
    {
        m_JumpBobStart = engine::Time::time();
        PlayLandingSound();
        m_MoveDir.y = 0.0f;
        m_Jumping = false;
    }
    // Walking off an edge drops the downward push FixedUpdate applies on the ground, so the fall
    // starts from zero. A jump is excluded, as this would wipe out its upward speed.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0.0f;
    m_PreviouslyGrounded = grounded;
}

void CFirstPersonController::FixedUpdate()
{
    BaseFixedUpdate();
}

float CFirstPersonController::GetInput()
{
    m_Input = {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    // Stops diagonals from being stronger: (1, 1) becomes about (0.71, 0.71). Weaker input keeps
    // its length, which matters for the vertical speed in flight.
    if (m_Input.sqrMagnitude() > 1.0f) m_Input = m_Input.normalized();
    return IsWalking ? m_WalkSpeed : m_RunSpeed;
}

void CFirstPersonController::BaseFixedUpdate()
{
    if (!m_CharacterController) return;
    const float step = engine::Time::fixedDeltaTime();
    const float speed = GetInput();
    const engine::Ref<engine::Transform> body = transform();
    engine::Vector3 desired = body->forward() * m_Input.y + body->right() * m_Input.x;

    // Walking follows the ground's slope; the stick sets only the direction, the speed is always full.
    engine::RaycastHit hit;
    const float radius = m_CharacterController->radius();
    const engine::Vector3 centre = body->TransformPoint(m_CharacterController->center());
    if (engine::Physics::SphereCast(centre, radius, engine::Vector3::down(), hit,
                                    m_CharacterController->height() * 0.5f, engine::Physics::kAllLayers,
                                    engine::QueryTriggerInteraction::Ignore) &&
        hit.normal.sqrMagnitude() >= 1e-7f)
        desired = engine::Vector3::ProjectOnPlane(desired, hit.normal);
    // The threshold avoids normalising a zero vector when there is no input.
    desired = desired.magnitude() > 1e-5f ? desired.normalized() : engine::Vector3::zero();

    // Only the horizontal parts of the slope direction are used. Straight up a 45 degree slope, z
    // is about 0.71 of the speed.
    m_MoveDir.x = enabledMove ? desired.x * speed : 0.0f;
    m_MoveDir.z = enabledMove ? desired.z * speed : 0.0f;

    if (m_FlyMode)
    {
        const float e = m_Camera ? m_Camera->transform()->localEulerAngles().x : 0.0f;
        // Turns the camera pitch, given as 0 to 360 degrees, into a climb factor from -1 to 1.
        // With forward input, a pitch of 45 gives -0.5 and sinks, while 315 gives 0.5 and climbs.
        const float factor = e >= 0.0f && e <= 90.0f ? e / -90.0f : (360.0f - e) / 90.0f;
        m_MoveDir.y = speed * m_Input.y * factor;
        if (m_Jump && enabledMove)
        {
            m_MoveDir.y += m_JumpSpeed;
            m_Jump = false;
        }
    }
    else if (m_CharacterController->isGrounded())
    {
        // A steady push downwards keeps the controller in contact with the ground, for instance on
        // the way downhill. A jump replaces it.
        m_MoveDir.y = -m_StickToGroundForce;
        if (m_Jump && enabledMove)
        {
            m_MoveDir.y = m_JumpSpeed;
            PlayJumpSound();
            m_Jump = false;
            m_Jumping = true;
        }
    }
    else
        m_MoveDir = m_MoveDir + engine::PhysicsWorld::Instance().gravity * m_GravityMultiplier * step;

    // Move takes a distance, hence the velocity times the step. It runs before the two calls below
    // because they read the controller's resulting velocity.
    m_CollisionFlags = m_CharacterController->Move(m_MoveDir * step);
    ProgressStepCycle(speed);
    UpdateCameraPosition(speed);
}

void CFirstPersonController::ProgressStepCycle(float pSpeed)
{
    const float step = engine::Time::fixedDeltaTime();
    // Needs both real movement and input, so being carried along makes no steps. Walking at
    // velocity 5 with speed 5 adds 10 per second; an interval of 5 then gives two footsteps a
    // second.
    if (m_CharacterController->velocity().sqrMagnitude() > 0.0f && m_Input.sqrMagnitude() > 0.0f)
        m_StepCycle += (m_CharacterController->velocity().magnitude() +
                        (IsWalking ? 1.0f : m_RunstepLenghten) * pSpeed) *
                       step;
    if (m_StepCycle <= m_NextStep) return;
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
}

void CFirstPersonController::PlayFootStepAudio()
{
    // A step that falls due in the air is silent, but its threshold has already moved on, so it is
    // not made up for on landing.
    if (!m_CharacterController || !m_CharacterController->isGrounded() || !m_AudioSource ||
        m_FootstepSounds.empty())
        return;
    // A single clip needs its own path, as the draw below starts at index 1.
    if (m_FootstepSounds.size() == 1)
    {
        m_AudioSource->PlayOneShot(m_FootstepSounds.front());
        return;
    }
    // The clip played goes to the front, out of the next draw, so no step sounds twice in a row.
    const int pick = engine::Random::Range(1, static_cast<int>(m_FootstepSounds.size()));
    m_AudioSource->PlayOneShot(m_FootstepSounds[static_cast<std::size_t>(pick)]);
    std::swap(m_FootstepSounds[static_cast<std::size_t>(pick)], m_FootstepSounds.front());
}

void CFirstPersonController::PlayLandingSound()
{
    if (!m_AudioSource) return;
    if (m_LandSound) m_AudioSource->PlayOneShot(m_LandSound);
    // Brings the next footstep to half a unit of the cycle after the landing.
    m_NextStep = m_StepCycle + 0.5f;
}

void CFirstPersonController::PlayJumpSound()
{
    if (m_AudioSource && m_JumpSound) m_AudioSource->PlayOneShot(m_JumpSound);
}

bool CFirstPersonController::muteAudio() const
{
    return !m_AudioSource || m_AudioSource->mute;
}

void CFirstPersonController::muteAudio(bool pMute)
{
    if (m_AudioSource) m_AudioSource->mute = pMute;
}

float CFirstPersonController::JumpBobOffset() const
{
    const float t = engine::Time::time() - m_JumpBobStart;
    // Also keeps a zero duration from reaching the division below. With a length of 0.2 s, the
    // full amount is reached at 0.1 s.
    if (t < 0.0f || t >= m_JumpBobDuration || m_JumpBobDuration <= 0.0f) return 0.0f;
    // Down and back up once over the dip's length.
    return m_JumpBobAmount * std::sin(3.14159265f * t / m_JumpBobDuration);
}

void CFirstPersonController::UpdateCameraPosition(float pSpeed)
{
    if (!m_UseHeadBob || !m_Camera || !m_CharacterController) return;
    const engine::Ref<engine::Transform> camera = m_Camera->transform();
    const float velocity = m_CharacterController->velocity().magnitude();
    if (velocity > 0.0f && m_CharacterController->isGrounded())
    {
        // One sway to each side per two footsteps and one dip of the head per footstep.
        const float rate = velocity + (IsWalking ? 1.0f : m_RunstepLenghten) * pSpeed;
        if (m_StepInterval > 0.0f) m_BobCycle += rate * engine::Time::fixedDeltaTime() / (m_StepInterval * 2.0f);
        // Keeps only the fraction, so 1.3 becomes 0.3 and the phase stays within one turn.
        m_BobCycle -= std::floor(m_BobCycle);
        const float phase = m_BobCycle * 2.0f * 3.14159265f;
        engine::Vector3 position = m_OriginalCameraPosition;
        position.x += std::sin(phase) * m_HeadBobHorizontal;
        // The cosine term runs from 0 down to -1, so the bob lowers the head from its rest height
        // and does not raise it above.
        position.y += (std::fabs(std::cos(phase)) - 1.0f) * m_HeadBobVertical - JumpBobOffset();
        camera->SetLocalPosition(position);
        return;
    }
    // Standing or airborne, only the height is reset; the sideways offset stays where the last
    // stride left it.
    engine::Vector3 position = camera->localPosition();
    position.y = m_OriginalCameraPosition.y - JumpBobOffset();
    camera->SetLocalPosition(position);
}

void CFirstPersonController::TurnFlyMode(bool pFlag)
{
    m_FlyMode = pFlag;
    // Leaving flight restores the multiplier saved in Awake, not one assigned later.
    m_GravityMultiplier = pFlag ? 0.0f : origGravityMultiplier;
}
