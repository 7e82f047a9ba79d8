#pragma once
// Two-dimensional gradient noise.

namespace engine
{
/// Improved Perlin noise at (x, y), remapped to [0, 1]; deterministic, 0.5 on every integer lattice point.
float PerlinNoise(float pX, float pY);
} // namespace engine
