#pragma once
// The sandbox player's movement: walks on a character controller by keys or the move stick, jumps, flies
// on the jetpack, and turns the body (yaw) and the camera (pitch, -70..80 degrees) by the look pad.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace engine
{
class AudioSource;
class CharacterController;
class Transform;
} // namespace engine
class LookJoystick;

class PlayerController : public engine::Behaviour
{
public:
    /// The on-screen move stick: horizontal and vertical in -1..1; none reads zero.
    std::function<engine::Vector2()> joy;
    engine::Ref<LookJoystick> look;
    /// The player's camera, a child of the player's object.
    engine::Ref<engine::Transform> camera;
    /// Footsteps (looping).
    engine::Ref<engine::AudioSource> stepSound;
    float moveSpeed = 16.0f;
    float jumpSpeed = 8.0f;
    /// Downward acceleration while the jetpack is on.
    float jetSpeed = 4.0f;
    /// Downward acceleration otherwise.
    float gravity = 10.0f;
    float rotateSpeed = 1.0f;
    bool jumped = false;
    bool jetted = false;
    /// Input moves the player.
    bool control = false;
    /// Wanted yaw of the body and pitch of the camera, degrees (positive pitch looks down).
    float angle_H = 0.0f;
    float angle_V = 0.0f;
    engine::Quaternion rotation_H = engine::Quaternion::identity();
    engine::Quaternion rotation_V = engine::Quaternion::identity();
    /// This frame's velocity.
    engine::Vector3 moveDir;
    engine::Ref<engine::CharacterController> controller;
    float temp_Horizontal = 0.0f;
    float temp_Vertical = 0.0f;
    bool temp_Move = false;

    static constexpr float kMinPitch = -70.0f;
    static constexpr float kMaxPitch = 80.0f;

    void Awake() override;
    void Update() override;

    void Enabled();
    void Disabled();
    void GamePaused(bool pPaused);
    void SetViewAngle(float pH, float pV);

private:
    void SetStepSound(bool pOn);
};
