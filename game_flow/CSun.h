#pragma once

#include "engine/core/Vector.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Light;
class Transform;
} // namespace engine

/// The sun: a directional light circling the player once per day-and-night cycle, dimmed by the clock.
class CSun : public CSceneComponent
{
public:
    // Set by the scene.
    engine::Ref<engine::Light> sunLight;
    /// Full-day intensity.
    float intensity = 1.0f;
    /// Height of the orbit's centre.
    float height = 0.0f;

    /// Degrees per real second (360 per cycle), from the clock at the start step.
    float speed = 0.0f;
    engine::Ref<engine::Transform> targetTransform;
    /// From the orbit's centre to the sun.
    engine::Vector3 relativeDistance;

    void Start() override;
    void LateUpdate() override;

    float Intensity() const;
    /// The orbit's centre: the target's x and z at the orbit's height.
    engine::Vector3 targetPosition() const;
    /// (1 - pDelta) x full intensity; the light is off at 0 and below.
    void SetIntensity(float pDelta);
    /// One late step of pDeltaTime real seconds.
    void Move(float pDeltaTime);
};
