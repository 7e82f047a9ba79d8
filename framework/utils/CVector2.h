/*
 * Provides compile-time 2D direction, zero, one and half vectors; static constexpr members are
 * implicitly inline, so several sources can include them without duplicate definitions.
 */
#pragma once

#include "engine/core/Vector.h"

namespace TolvarEngine
{

/// Shared 2D constants.
struct CVector2
{
    static constexpr engine::Vector2 zero{0.0f, 0.0f};
    static constexpr engine::Vector2 one{1.0f, 1.0f};
    static constexpr engine::Vector2 right{1.0f, 0.0f};
    static constexpr engine::Vector2 left{-1.0f, 0.0f};
    static constexpr engine::Vector2 up{0.0f, 1.0f};
    static constexpr engine::Vector2 down{0.0f, -1.0f};
    static constexpr engine::Vector2 half{0.5f, 0.5f};
};

} // namespace TolvarEngine
