/*
 * Orbits a camera around a target. Each LateUpdate hands the frame time to Step, which moves both
 * axes by their input, pulls an axis left still long enough towards its goal, and ends in Place,
 * which turns the two angles into a position and rotation. The still timers decide when the pull
 * starts.
 */
#include "engine/render/FreeLookCamera.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
void Advance(FreeLookCamera::Axis& pAxis, float pDeltaTime)
{
    const float input = Mathf::Clamp(pAxis.inputValue, -1.0f, 1.0f);
    pAxis.value += input * pAxis.maxSpeed * pDeltaTime;
    // With limits -180 and 180, a value of 190 becomes Repeat(370, 360) - 180 = -170.
    if (pAxis.wrap)
        pAxis.value = Mathf::Repeat(pAxis.value - pAxis.minValue, pAxis.maxValue - pAxis.minValue) + pAxis.minValue;
    else
        pAxis.value = Mathf::Clamp(pAxis.value, pAxis.minValue, pAxis.maxValue);
}

// Share of the remaining way covered in one step of an exponential approach with time constant pTime.
float Approach(float pDeltaTime, float pTime) { return pTime <= 0.0f ? 1.0f : 1.0f - std::exp(-pDeltaTime / pTime); }
} // namespace

FreeLookCamera::FreeLookCamera(const FreeLookCamera& pOther)
    : Behaviour(pOther), follow(pOther.follow), lookAt(pOther.lookAt), xAxis(pOther.xAxis), yAxis(pOther.yAxis),
      recenterToTargetHeading(pOther.recenterToTargetHeading), yAxisRecentering(pOther.yAxisRecentering),
      restTilt(pOther.restTilt), distance(pOther.distance), targetHeight(pOther.targetHeight)
{
}

void FreeLookCamera::LateUpdate() { Step(Time::deltaTime()); }

float FreeLookCamera::TargetHeading() const
{
    if (!follow) return xAxis.value;
    const Vector3 forward = follow->forward();
    // A forward pointing straight up or down has no yaw, so the current one is returned and
    // recentering pulls nowhere.
    if (forward.x * forward.x + forward.z * forward.z < 1e-8f) return xAxis.value;
    return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
}

void FreeLookCamera::Step(float pDeltaTime)
{
    if (pDeltaTime < 0.0f) pDeltaTime = 0.0f;
    // Any input restarts the wait.
    mStillX = xAxis.inputValue != 0.0f ? 0.0f : mStillX + pDeltaTime;
    mStillY = yAxis.inputValue != 0.0f ? 0.0f : mStillY + pDeltaTime;
    Advance(xAxis, pDeltaTime);
    Advance(yAxis, pDeltaTime);
    if (recenterToTargetHeading.enabled && mStillX >= recenterToTargetHeading.waitTime)
    {
        const float share = Approach(pDeltaTime, recenterToTargetHeading.recenteringTime);
        // DeltaAngle takes the short way round: from 170 to -170 is +20, not -340. The sum can
        // pass the limit, so the zero-time Advance below only wraps or clamps it.
        xAxis.value += Mathf::DeltaAngle(xAxis.value, TargetHeading()) * share;
        Advance(xAxis, 0.0f);
    }
    if (yAxisRecentering.enabled && mStillY >= yAxisRecentering.waitTime)
    {
        const float share = Approach(pDeltaTime, yAxisRecentering.recenteringTime);
        // The goal is clamped first, so the approach stays within the axis limits.
        yAxis.value += (Mathf::Clamp(restTilt, yAxis.minValue, yAxis.maxValue) - yAxis.value) * share;
    }
    Place();
}

void FreeLookCamera::Place()
{
    const Ref<Transform>& target = lookAt ? lookAt : follow;
    if (!target || !follow) return;
    const Vector3 focus = target->position() + Vector3::up() * targetHeight;
    const Quaternion view = Quaternion::Euler(yAxis.value, xAxis.value, 0.0f);
    const Vector3 pivot = follow->position() + Vector3::up() * targetHeight;
    // With yaw and tilt 0 and distance 6, the rig sits 6 behind the pivot on z.
    const Vector3 position = pivot - view * Vector3::forward() * distance;
    const Vector3 look = focus - position;
    transform()->SetPositionAndRotation(position,
                                        look.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(look) : view);
}
} // namespace engine
