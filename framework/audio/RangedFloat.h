#pragma once
// A range a value is drawn from uniformly, both ends included (volumes and pitches of sounds, creature timers).
#include "engine/core/Random.h"

namespace TolvarEngine
{
struct RangedFloat
{
    float minValue = 0.0f;
    float maxValue = 0.0f;

    /// A value between minValue and maxValue from the engine's global random source.
    float Draw() const { return engine::Random::Range(minValue, maxValue); }
};
} // namespace TolvarEngine
