#include "engine/core/PerlinNoise.h"

#include "engine/core/NoisePermutation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine
{
namespace
{


int Perm(int i) { return kNoisePermutation[static_cast<std::size_t>(i & 255)]; }

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Lerp(float t, float a, float b) { return a + t * (b - a); }

// Gradient of the improved noise's 3D set taken at z = 0.
float Grad(int hash, float x, float y)
{
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}
} // namespace

float PerlinNoise(float pX, float pY)
{
    if (!std::isfinite(pX) || !std::isfinite(pY))
        return 0.5f;
    const float fx = std::floor(pX), fy = std::floor(pY);
    // Lattice coordinates wrap at 256, so huge inputs still index the table.
    const int xi = static_cast<int>(std::fmod(fx, 256.0f)) & 255;
    const int yi = static_cast<int>(std::fmod(fy, 256.0f)) & 255;
    const float x = pX - fx, y = pY - fy;
    const float u = Fade(x), v = Fade(y);
    const int a = Perm(xi) + yi, b = Perm(xi + 1) + yi;
    const int aa = Perm(a), ab = Perm(a + 1), ba = Perm(b), bb = Perm(b + 1);
    const float n = Lerp(v, Lerp(u, Grad(Perm(aa), x, y), Grad(Perm(ba), x - 1, y)),
                         Lerp(u, Grad(Perm(ab), x, y - 1), Grad(Perm(bb), x - 1, y - 1)));
    // The 2D slice stays within about +-1; remap and clamp onto [0, 1].
    return std::clamp((n + 1.0f) * 0.5f, 0.0f, 1.0f);
}
} // namespace engine
