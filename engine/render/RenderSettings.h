#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <memory>

namespace engine
{

class Material;

/// How fog thickens with distance.
enum class FogMode : std::uint8_t
{
    Linear = 1,
    Exponential = 2,
    ExponentialSquared = 3
};

/// Scene-wide lighting and fog values, read by the renderer every frame.
struct RenderSettings
{
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Distance from the camera where linear fog begins and where it is full, in world units.
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline float fogDensity = 0.01f;
    /// Colour of light from the sky half of the ambient.
    static inline Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    static inline float ambientIntensity = 1.0f;
    /// Sky behind cameras that clear with CameraClearFlags::Skybox: the colour "_Tint" blended toward
    /// "_Tint2" by the float "_Blend" (0..1). Without one, such cameras clear with their background colour.
    static inline std::shared_ptr<Material> skybox;

    /// The colour a skybox camera clears with; pBackground without a skybox.
    static Color SkyColor(Color pBackground);

    /// Fog factor at pDistance: 0 no fog, 1 only fog colour.
    static float FogAmount(float pDistance);
    /// Back to the values of a fresh scene.
    static void Reset();
};

} // namespace engine
