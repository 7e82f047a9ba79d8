#pragma once
// A camera rig that circles a target: the horizontal axis turns it about the world's up, the vertical axis
// tilts it between a low and a high view. The game feeds the axes' inputs each frame (a look pad, a mouse);
// with recentering on, the rig drifts back behind the target's heading and to its rest tilt once the input
// has been still for a while.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Transform;

class FreeLookCamera : public Behaviour
{
public:
    /// One axis of the rig. The value moves by inputValue x maxSpeed per second, within [minValue, maxValue]
    /// or, when it wraps, round the circle.
    struct Axis
    {
        float value = 0.0f;
        /// Units (degrees) per second at full input.
        float maxSpeed = 300.0f;
        /// This frame's input in [-1, 1]; the game writes it.
        float inputValue = 0.0f;
        float minValue = -180.0f;
        float maxValue = 180.0f;
        bool wrap = true;
    };

    /// Brings an axis back to its goal after waitTime seconds without input; recenteringTime is the time
    /// constant of the approach (about two thirds of the way in that time).
    struct Recentering
    {
        bool enabled = false;
        float waitTime = 1.0f;
        float recenteringTime = 2.0f;
    };

    /// The object circled.
    Ref<Transform> follow;
    /// The object looked at; the followed one when unset.
    Ref<Transform> lookAt;
    /// Yaw of the rig in world degrees (0 looks along +z).
    Axis xAxis{0.0f, 300.0f, 0.0f, -180.0f, 180.0f, true};
    /// Tilt above the target's horizon in degrees.
    Axis yAxis{15.0f, 30.0f, 0.0f, -10.0f, 70.0f, false};
    Recentering recenterToTargetHeading;
    Recentering yAxisRecentering;
    /// The tilt the vertical recentering returns to.
    float restTilt = 15.0f;
    /// Distance from the point looked at.
    float distance = 6.0f;
    /// Height of the point looked at above the target's origin.
    float targetHeight = 1.0f;

    FreeLookCamera() = default;
    FreeLookCamera(const FreeLookCamera& pOther);

    void LateUpdate() override;
    /// Moves the axes by pDeltaTime seconds of input and recentering, then places the rig.
    void Step(float pDeltaTime);
    /// The target's heading in world degrees: the yaw of its forward on the ground plane.
    float TargetHeading() const;

private:
    void Place();
    float mStillX = 0.0f; // seconds without horizontal input
    float mStillY = 0.0f;
};
} // namespace engine
