#pragma once

#include "engine/core/Vector.h"

namespace TolvarEngine
{

/// Shared 3D constants and per-component rounding, distances and angles.
struct CVector3
{
    static constexpr engine::Vector3 zero{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 one{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vector3 right{1.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 left{-1.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 up{0.0f, 1.0f, 0.0f};
    static constexpr engine::Vector3 down{0.0f, -1.0f, 0.0f};
    static constexpr engine::Vector3 back{0.0f, 0.0f, -1.0f};
    static constexpr engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    static constexpr engine::Vector3 half{0.5f, 0.5f, 0.5f};

    static engine::Vector3 Ceil(engine::Vector3 pValue);
    static engine::Vector3 Floor(engine::Vector3 pValue);
    /// Nearest integer per component, halves to the even neighbour: (0.5, 1.5, -2.5) -> (0, 2, -2).
    static engine::Vector3 Round(engine::Vector3 pValue);
    static float Distance3D(engine::Vector3 pA, engine::Vector3 pB);
    /// Distance on x and z only.
    static float Distance2D(engine::Vector3 pA, engine::Vector3 pB);
    /// Angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle3D(engine::Vector3 pA, engine::Vector3 pB);
    /// Unsigned angle in degrees between the x-z projections.
    static float Angle2D(engine::Vector3 pA, engine::Vector3 pB);
};

} // namespace TolvarEngine
