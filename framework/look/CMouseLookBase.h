#pragma once

#include "framework/base/CExtendedComponent.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace TolvarEngine
{

/// First-person look: yaw turns the root, a clamped pitch turns the camera, and weapon recoil kicks the view
/// and springs back. The game supplies input, camera, cursor capture and the weapon factor.
class CMouseLookBase : public CExtendedComponent
{
public:
    struct SInputData
    {
        /// The cursor is captured and look is live.
        bool LockCursor = false;
        bool MouseInvert = false;
        /// Pointer movement of this frame.
        float MouseX = 0.0f;
        float MouseY = 0.0f;
        float Sensitivity = 1.0f;
        /// The key that captures the cursor went down.
        bool FocusKey = false;
    };

    static constexpr float C_SENSITIVITY_MODIFICATOR = 4.0f;
    /// Pitch limits in degrees.
    static constexpr float minimumX = -90.0f;
    static constexpr float maximumX = 90.0f;

    /// Vertical kick per unit of force; set by the scene.
    float recoilModificatorX = 10.0f;
    /// Sideways kick per unit of force; set by the scene.
    float recoilModificatorY = 10.0f;

    void Start() override;
    void Update() override;

    /// Adds a kick of pForce: pitch by a random amount in [a, 2.4 a] with a = recoilModificatorX x pForce,
    /// yaw by a random amount within +-recoilModificatorY x pForce.
    void RecoilImpulse(float pForce);
    /// Lets the pending recoil decay and the applied recoil follow it (15 x frame time a frame).
    void UpdateRecoil();
    /// The rotation with its pitch about x limited to minimumX..maximumX, normalised.
    static engine::Quaternion ClampRotationAroundXAxis(engine::Quaternion pRotation);

    engine::Quaternion CameraTargetRotation() const { return cameraTargetRotation; }
    engine::Vector2 TargetRecoil() const { return targetRecoil; }
    engine::Vector3 Recoil() const { return recoil; }

protected:
    virtual engine::Ref<engine::Transform> GetCameraTransform() = 0;
    virtual SInputData GetInput() = 0;
    /// Captures the cursor.
    virtual void LockCursor() = 0;
    /// Look speed factor of the weapon in hand (aiming slows it).
    virtual float GetWeaponModificator() { return 1.0f; }

    engine::Quaternion cameraTargetRotation = engine::Quaternion::identity();
    /// Recoil still to be applied (x pitch, y yaw), decaying to zero.
    engine::Vector2 targetRecoil{0, 0};
    /// Recoil applied now (z always 0).
    engine::Vector3 recoil{0, 0, 0};
};

} // namespace TolvarEngine
