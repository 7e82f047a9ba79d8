#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace engine
{

enum class LightType : std::uint8_t
{
    Spot = 0,
    Directional = 1,
    Point = 2
};

/// A light source: a point light shines over its range around the object, a directional light along the
/// object's +z.
class Light : public Behaviour
{
public:
    Light();
    Light(const Light& pOther);
    ~Light() override;

    LightType type = LightType::Point;
    Color color = Color::white();
    /// Brightness multiplier (default 1).
    float intensity = 1.0f;
    /// Reach of point and spot lights in world units (default 10).
    float range = 10.0f;
    /// Cone angle of spot lights in degrees (default 30).
    float spotAngle = 30.0f;

    /// Every enabled light on an active object, in enabling order.
    static const std::vector<Light*>& enabledLights();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool mListed = false;
};

} // namespace engine
