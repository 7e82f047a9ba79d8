#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Ref.h"

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class CTouchController;

/// Turns the touch tracker's look delta into a yaw of the player's body and a clamped pitch of the camera.
class CMouseLook
{
public:
    /// Yaw and pitch gains; the game controller derives them from the stored look sensitivity.
    float XSensitivity = 50.0f;
    float YSensitivity = 50.0f;
    bool clampVerticalRotation = true;
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
    bool clampHorizontalRotation = false;
    float MinimumY = -90.0f;
    float MaximumY = 90.0f;
    /// The object whose yaw is clamped when clampHorizontalRotation is on; may be empty.
    engine::Ref<engine::GameObject> playerController;
    /// 0 = no smoothing; towards 1 the previous frame's step weighs more.
    float smoothFactor = 0.0f;
    bool lockCursor = true;
    /// Desktop helper: look only while the primary mouse button is down.
    bool simulateTouch = false;
    engine::KeyCode keyToUnlockCursor = engine::KeyCode::LeftControl;

    void Init(const engine::Ref<engine::Transform>& pCharacter, const engine::Ref<engine::Transform>& pCamera,
              CTouchController* pTouchController);
    /// One look step per frame.
    void LookRotation();
    void SetCursorLock(bool pValue);
    void UpdateCursorLock();
    static engine::Quaternion ClampRotationAroundXAxis(engine::Quaternion pQ, float pMin, float pMax);
    static engine::Quaternion ClampRotationAroundYAxis(engine::Quaternion pQ, float pMin, float pMax);

    /// This frame's steps in degrees: x pitch, y yaw.
    engine::Vector2 camRotation;
    bool rotationEnabled = true;

private:
    engine::Ref<engine::Transform> mCharacter;
    engine::Ref<engine::Transform> mCamera;
    CTouchController* mTouchController = nullptr;
    engine::Vector2 mLastCamRotation;
    /// The display resolution in hundreds of pixels, taken at Init.
    int mResolutionWidth = 1;
    int mResolutionHeight = 1;
    bool mCursorIsLocked = true;
};
