#pragma once
// Makes an interface element pulse: scale up to pulseScale and back, a number of times or without end.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace TolvarEngine
{
class CScaleAnimationComponent : public engine::Behaviour
{
public:
    /// Seconds of one half pulse (up or down).
    float deltaTime = 1.0f;
    bool ignoreTimescale = false;
    /// Start pulsing at the start step.
    bool autoActive = true;
    engine::Vector3 pulseScale = engine::Vector3(2.0f, 2.0f, 2.0f);
    /// Pulses still to make; negative pulses without end.
    std::int32_t counter = -1;

    void Start() override;
    void StartPulse() { StartPulse(counter); }
    /// Nothing for 0 or while pulsing; the first time the resting scale is recorded.
    void StartPulse(std::int32_t pCount);
    void PulseUp();
    void PulseDown();
    /// Stops after the half pulse under way (which then returns to rest); the scale snaps to rest now.
    void StopPulse();
    /// Stops at once: every tween of the object is cancelled and the scale is at rest.
    void StopPulseInstant();
    bool ActivatedPulse() const { return active; }
    void Reset();
    const engine::Vector3& restingScale() const { return defaultScale; }

private:
    bool inited = false;
    bool active = false;
    engine::Vector3 defaultScale = engine::Vector3::one();
};
} // namespace TolvarEngine
