/*
 * Turns the touch tracker's latest delta into a pitch of the camera and a yaw of the character.
 * Each step is scaled by gain and display size, optionally blended with the previous step,
 * applied, and then clamped on the local rotation. Init supplies the transforms and the tracker,
 * without which LookRotation turns nothing. UpdateCursorLock runs at the end of the step and
 * switches rotationEnabled, which gates the next one.
 */
#include "player/CMouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/CTouchController.h"

void CMouseLook::Init(const engine::Ref<engine::Transform>& pCharacter,
                      const engine::Ref<engine::Transform>& pCamera, CTouchController* pTouchController)
{
    mCharacter = pCharacter;
    mCamera = pCamera;
    mTouchController = pTouchController;
    const auto resolution = engine::Screen::currentResolution();
    // A display narrower than 100 pixels still divides by one.
    mResolutionWidth = std::max(1, resolution.width / 100);
    // Integer division: 1080 pixels give 10, so a delta of 2 at gain 50 pitches by 2 * 50 / 10 =
    // 10 degrees.
    mResolutionHeight = std::max(1, resolution.height / 100);
}

void CMouseLook::LookRotation()
{
    if ((!simulateTouch || engine::Input::GetMouseButton(0)) && rotationEnabled && mTouchController)
    {
        const engine::Vector2 delta = mTouchController->lastTouchDelta;
        camRotation = {delta.x * YSensitivity / static_cast<float>(mResolutionHeight),
                       delta.y * XSensitivity / static_cast<float>(mResolutionWidth)};
        // With factor 0.25, a last step of 8 and a new one of 4 give 5. The blended step is stored
        // below, so older steps fade out gradually.
        if (smoothFactor > 0.0f) camRotation = camRotation + (mLastCamRotation - camRotation) * smoothFactor;
        // A finger moving up turns the view up.
        if (mCamera) mCamera->Rotate(engine::Vector3(-camRotation.x, 0.0f, 0.0f));
        if (mCharacter) mCharacter->Rotate(engine::Vector3(0.0f, camRotation.y, 0.0f));
        if (clampVerticalRotation && mCamera)
            mCamera->SetLocalRotation(ClampRotationAroundXAxis(mCamera->localRotation(), MinimumX, MaximumX));
        if (clampHorizontalRotation && playerController)
        {
            const engine::Ref<engine::Transform> body = playerController->transform();
            body->SetLocalRotation(ClampRotationAroundYAxis(body->localRotation(), MinimumY, MaximumY));
        }
    }
    // Runs after the turn, so releasing the unlock key stops the view from the next call on.
    UpdateCursorLock();
    if (smoothFactor > 0.0f) mLastCamRotation = camRotation;
}

void CMouseLook::SetCursorLock(bool pValue)
{
    lockCursor = pValue;
    if (!lockCursor)
    {
        // Done here because UpdateCursorLock returns early once lockCursor is off.
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        engine::Cursor::SetVisible(true);
    }
}

void CMouseLook::UpdateCursorLock()
{
    if (!lockCursor) return;
    if (engine::Input::GetKeyUp(keyToUnlockCursor))
    {
        mCursorIsLocked = false;
        rotationEnabled = false;
    }
    else if (engine::Input::GetMouseButtonUp(0))
    {
        mCursorIsLocked = true;
        rotationEnabled = true;
    }
    else if (!mCursorIsLocked)
    {
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        engine::Cursor::SetVisible(true);
    }
}

namespace
{
// The rotation's angle about one axis, limited, written back as the half-angle tangent of a w = 1 form.
float ClampedHalfTangent(float pComponent, float pW, float pMin, float pMax)
{
    // Component over w is the tangent of half the angle, and q and -q give the same quotient. With
    // a limit of 90, a turn of 100 degrees gives tan 50 = 1.19, is cut to 90 and returns tan 45 =
    // 1.
    const float tangent = pComponent / pW;
    const float angle = std::clamp(2.0f * engine::Mathf::Rad2Deg * std::atan(tangent), pMin, pMax);
    return std::tan(0.5f * engine::Mathf::Deg2Rad * angle);
}
} // namespace

engine::Quaternion CMouseLook::ClampRotationAroundXAxis(engine::Quaternion pQ, float pMin, float pMax)
{
    const float w = pQ.w;
    // Scaling a quaternion keeps its rotation, so only x needs replacing before the length is
    // restored.
    engine::Quaternion q(pQ.x / w, pQ.y / w, pQ.z / w, 1.0f);
    q.x = ClampedHalfTangent(pQ.x, w, pMin, pMax);
    return q.normalized();
}

engine::Quaternion CMouseLook::ClampRotationAroundYAxis(engine::Quaternion pQ, float pMin, float pMax)
{
    const float w = pQ.w;
    engine::Quaternion q(pQ.x / w, pQ.y / w, pQ.z / w, 1.0f);
    q.y = ClampedHalfTangent(pQ.y, w, pMin, pMax);
    return q.normalized();
}
