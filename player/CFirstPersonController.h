#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "player/CMouseLook.h"
#include "player/CTouchController.h"

namespace engine
{
class AudioClip;
class AudioSource;
class Camera;
} // namespace engine

/// The first-person controller on the player: each frame it updates the touch tracker, applies the look and
/// latches jumps; in the physics step it walks the character controller by the virtual axes, with ground
/// snapping, jumping, gravity and fly mode.
class CFirstPersonController : public CSceneComponent
{
public:
    /// Chooses walk speed (true) or run speed.
    bool IsWalking = true;
    /// Units per second; set by the scene.
    float m_WalkSpeed = 4.0f;
    float m_RunSpeed = 7.0f;
    /// Step-cycle gain when running.
    float m_RunstepLenghten = 0.7f;
    /// Upward speed of a jump.
    float m_JumpSpeed = 7.0f;
    /// Downward speed kept while grounded.
    float m_StickToGroundForce = 10.0f;
    float m_GravityMultiplier = 2.0f;
    /// Distance of step cycle between footsteps.
    float m_StepInterval = 5.0f;

    /// The camera sways with the steps and dips when the body lands; the sizes are scene values.
    bool m_UseHeadBob = false;
    /// Sideways and vertical reach of the sway, in units.
    float m_HeadBobHorizontal = 0.03f;
    float m_HeadBobVertical = 0.04f;
    /// Depth and length of the dip after a landing.
    float m_JumpBobAmount = 0.1f;
    float m_JumpBobDuration = 0.3f;

    /// The clips of a footstep (the game's controller swaps sets by the ground), a jump and a landing.
    std::vector<std::shared_ptr<engine::AudioClip>> m_FootstepSounds;
    std::shared_ptr<engine::AudioClip> m_JumpSound;
    std::shared_ptr<engine::AudioClip> m_LandSound;

    CMouseLook m_MouseLook;
    CTouchController touchController;

    /// Movement and look allowed; switched by the game controller's pause.
    bool enabledMove = true;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void TurnFlyMode(bool pFlag);
    /// No sound source counts as muted.
    bool muteAudio() const;
    void muteAudio(bool pMute);
    bool flyMode() const { return m_FlyMode; }
    /// Reads the virtual axes (longer than 1 scaled back) and answers the speed of this step.
    float GetInput();
    /// Velocity of the last physics step.
    engine::Vector3 moveDir() const { return m_MoveDir; }
    engine::CollisionFlags collisionFlags() const { return m_CollisionFlags; }

protected:
    /// The walking physics step; the game's controller calls it from its own.
    void BaseFixedUpdate();
    void ProgressStepCycle(float pSpeed);
    void UpdateCameraPosition(float pSpeed);
    virtual void PlayLandingSound();
    virtual void PlayJumpSound();
    /// A random clip of the set other than the one played last.
    virtual void PlayFootStepAudio();
    /// The current depth of the landing dip.
    float JumpBobOffset() const;

    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Vector3 m_OriginalCameraPosition;
    /// The sway's place in its cycle, and when the last landing dip began.
    float m_BobCycle = 0.0f;
    float m_JumpBobStart = -1.0e9f;

    engine::Ref<engine::CharacterController> m_CharacterController;
    engine::Ref<engine::Camera> m_Camera;
    bool m_Jump = false;
    /// A jump latched for the next frame by the auto-jump.
    bool m_JumpNext = false;
    engine::Vector2 m_Input;
    engine::Vector3 m_MoveDir;
    engine::CollisionFlags m_CollisionFlags = engine::CollisionFlags::None;
    bool m_PreviouslyGrounded = false;
    float m_StepCycle = 0.0f;
    float m_NextStep = 0.0f;
    bool m_Jumping = false;
    bool m_FlyMode = false;
    float origGravityMultiplier = 2.0f;
};
