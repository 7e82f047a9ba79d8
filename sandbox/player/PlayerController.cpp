/*
 * Walks, jumps, jets and turns the character once per frame. Update takes input, builds moveDir,
 * moves the CharacterController and then turns the view; jumped and jetted are requests left by
 * Player. With control off, by pause, death or Disabled, all of this stops, falling included.
 */
#include "sandbox/player/PlayerController.h"

#include "sandbox/DataMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/player/LookJoystick.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace
{
MsgCallback<bool> PausedOf(PlayerController* pController)
{
    return MsgCallback<bool>::Bind(pController, &PlayerController::GamePaused);
}
} // namespace

void PlayerController::Awake()
{
    if (stepSound) stepSound->SetEnabled(false);
    controller = GetComponent<engine::CharacterController>();
    GameMsg::Register<bool>(Msg::GAME_PAUSED, PausedOf(this));
}

void PlayerController::Enabled()
{
    if (controller) controller->SetEnabled(true);
    control = true;
}

void PlayerController::Disabled()
{
    control = false;
    if (controller) controller->SetEnabled(false);
}

void PlayerController::GamePaused(bool pPaused)
{
    control = !pPaused;
}

void PlayerController::SetViewAngle(float pH, float pV)
{
    angle_H = pH;
    angle_V = pV;
}

void PlayerController::SetStepSound(bool pOn)
{
    // Returning when nothing changes keeps Play from restarting the sound at every frame of a
    // walk.
    if (!stepSound || stepSound->enabled() == pOn) return;
    stepSound->SetEnabled(pOn);
    if (pOn) stepSound->Play();
}

void PlayerController::Update()
{
    if (!control)
    {
        SetStepSound(false);
        return;
    }
    temp_Horizontal = engine::Input::GetAxis("Horizontal");
    temp_Vertical = engine::Input::GetAxis("Vertical");
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) jumped = true;
    // The on-screen stick counts only when both keyboard axes are at rest.
    if (temp_Horizontal == 0.0f && temp_Vertical == 0.0f && joy)
    {
        const engine::Vector2 stick = joy();
        temp_Horizontal = stick.x;
        temp_Vertical = stick.y;
    }
    temp_Move = temp_Horizontal != 0.0f || temp_Vertical != 0.0f;
    if (!temp_Move) SetStepSound(false);

    const float dt = engine::Time::deltaTime();
    const engine::Quaternion body = transform()->rotation();
    // On the ground moveDir is built anew, which drops the fall speed gathered before; in the air
    // y carries over from frame to frame.
    if (controller && controller->isGrounded())
    {
        if (temp_Move && DataMgr::Sound()) SetStepSound(true);
        moveDir = body * engine::Vector3(temp_Horizontal, 0.0f, temp_Vertical) * moveSpeed;
        if (jumped)
        {
            jumped = false;
            moveDir.y += jumpSpeed;
        }
    }
    else
        moveDir = body * engine::Vector3(temp_Horizontal * moveSpeed, moveDir.y, temp_Vertical * moveSpeed);
    // jetSpeed takes the place of gravity in the same subtraction, so only a negative value pushes
    // the player up.
    moveDir.y -= (jetted ? jetSpeed : gravity) * dt;
    if (controller && controller->enabled()) controller->Move(moveDir * dt);

    if (look)
    {
        angle_H += look->Horizontal() * rotateSpeed;
        // An upward look lowers the pitch: with rotateSpeed 2, an input of 1 changes it by -1.6
        // degrees.
        angle_V = std::clamp(angle_V + rotateSpeed * look->Vertical() * -0.8f, kMinPitch, kMaxPitch);
    }
    rotation_H = engine::Quaternion::Euler(0.0f, angle_H, 0.0f);
    rotation_V = engine::Quaternion::Euler(angle_V, 0.0f, 0.0f);
    // At 0.02 s per frame each turn covers a fifth of what is left; from 0.1 s on it covers all of
    // it.
    const float t = std::min(dt * 10.0f, 1.0f);
    transform()->SetLocalRotation(engine::Quaternion::Lerp(transform()->localRotation(), rotation_H, t));
    if (camera) camera->SetLocalRotation(engine::Quaternion::Lerp(camera->localRotation(), rotation_V, t));
}
