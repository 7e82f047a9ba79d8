/*
 * Steers its own transform from touch drags, axes, a button and a key. Start takes over the placed
 * rotation, because Update rebuilds the rotation from the stored yaw and pitch alone.
 */
#include "scenes/preview/CPreviewFlyCamera.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

using namespace engine;

void CPreviewFlyCamera::Start()
{
    Vector3 e = transform()->eulerAngles();
    m_yaw = e.y;
    // Brings the angle into the signed range the clamp in Update expects: 350 becomes -10.
    m_pitch = e.x > 180.0f ? e.x - 360.0f : e.x;
}

void CPreviewFlyCamera::Update()
{
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == 0 && touch.phase == TouchPhase::Moved)
        {
            m_yaw += touch.deltaPosition.x * lookSensitivity;
            m_pitch = Mathf::Clamp(m_pitch - touch.deltaPosition.y * lookSensitivity, -89.0f, 89.0f);
        }
    // Set before moving, so forward and right follow this frame's drag.
    transform()->SetRotation(Quaternion::Euler(m_pitch, m_yaw, 0.0f));

    float dt = Time::deltaTime();
    Vector3 move = transform()->forward() * (Input::GetAxis("Vertical") * speed + autoForward) +
                   transform()->right() * (Input::GetAxis("Horizontal") * speed);
    if (Input::GetButton("Jump")) move += Vector3::up() * speed;
    if (Input::GetKey(KeyCode::LeftShift)) move -= Vector3::up() * speed;
    transform()->SetPosition(transform()->position() + move * dt);
}
