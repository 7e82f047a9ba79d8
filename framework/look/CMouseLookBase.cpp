/*
 * Turns pointer movement and weapon recoil into a yaw of the root and a pitch of the camera, once
 * per frame while the cursor is locked. RecoilImpulse only feeds targetRecoil; UpdateRecoil moves
 * that into recoil, which Update then applies to both angles. The wanted camera rotation is kept
 * in cameraTargetRotation between frames, so Start has to run before the first Update.
 */
#include "framework/look/CMouseLookBase.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cmath>

namespace TolvarEngine
{

namespace
{
float Wrap360(float pDegrees)
{
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
    const float wrapped = std::fmod(pDegrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}
} // namespace

void CMouseLookBase::Start()
{
    cameraTargetRotation = GetCameraTransform()->rotation();
}

void CMouseLookBase::Update()
{
    const SInputData input = GetInput();
    if (!input.LockCursor && input.FocusKey) LockCursor();
    // Without the lock recoil stands still too: a pending kick waits until the cursor is captured
    // again.
    if (!input.LockCursor) return;

    const engine::Ref<engine::Transform>& body = root();
    const engine::Quaternion bodyRotation = body->rotation();
    UpdateRecoil();

    const float m = GetWeaponModificator();
    const float yaw = input.MouseX * input.Sensitivity * C_SENSITIVITY_MODIFICATOR * m + recoil.y;
    float pitch = input.MouseY * input.Sensitivity * C_SENSITIVITY_MODIFICATOR * m;
    if (!input.MouseInvert) pitch = -pitch;

    // Recoil is folded into the wanted pitch, so it accumulates and the spring brings it back.
    cameraTargetRotation = cameraTargetRotation * engine::Quaternion::Euler(pitch, 0, 0);
    cameraTargetRotation =
        ClampRotationAroundXAxis(cameraTargetRotation * engine::Quaternion::Euler(-recoil.x, 0, 0));

    body->SetLocalRotation(bodyRotation * engine::Quaternion::Euler(0, yaw, 0));

    const engine::Ref<engine::Transform> cameraTransform = GetCameraTransform();
    const engine::Vector3 euler = cameraTargetRotation.eulerAngles();
    // A roll that others put on the camera (shake, leaning) stays.
    cameraTransform->SetLocalEulerAngles(
        {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z) + cameraTransform->eulerAngles().z});
}

void CMouseLookBase::RecoilImpulse(float pForce)
{
    const float a = recoilModificatorX * pForce;
    targetRecoil.x += engine::Random::Range(a, a + 1.4f * a);
    const float side = recoilModificatorY * pForce;
    targetRecoil.y += engine::Random::Range(-side, side);
}

void CMouseLookBase::UpdateRecoil()
{
    // At 60 frames a second k is 0.25: a pending 8 drops to 6, and a recoil of 0 rises to 1.5. The
    // cap at 1 keeps a long frame from overshooting.
    const float k = engine::Mathf::Clamp(engine::Time::deltaTime() * 15.0f, 0.0f, 1.0f);
    targetRecoil.x += (0.0f - targetRecoil.x) * k;
    targetRecoil.y += (0.0f - targetRecoil.y) * k;
    recoil.x += (targetRecoil.x - recoil.x) * k;
    recoil.y += (targetRecoil.y - recoil.y) * k;
    recoil.z = 0.0f;
}

engine::Quaternion CMouseLookBase::ClampRotationAroundXAxis(engine::Quaternion pRotation)
{
    engine::Quaternion q = pRotation;
    // Dividing by w leaves the tangent of the half angle in x for a pure pitch. For 120 degrees
    // that is 1.732; atan gives 60, doubled 120, clamped 90, and x becomes tan(45) = 1.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    const float angleX =
        engine::Mathf::Clamp(2.0f * engine::Mathf::Rad2Deg * std::atan(q.x), minimumX, maximumX);
    q.x = std::tan(0.5f * engine::Mathf::Deg2Rad * angleX);
    // Stored and multiplied again every frame: an unnormalised result would grow into a scale.
    return engine::Quaternion::Normalize(q);
}

} // namespace TolvarEngine
