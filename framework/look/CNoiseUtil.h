#pragma once

#include <array>
#include <cstdint>

namespace TolvarEngine
{

/// 3D simplex noise scaled to about 0..1. The tables are constant, so any thread may ask.
class CNoiseUtil
{
public:
    /// The 12 gradient directions of 3D simplex noise (edge midpoints of a cube).
    static const std::array<std::array<int, 3>, 12> grad3;
    /// The reference permutation of improved gradient noise.
    static const std::array<std::uint8_t, 256> p;
    /// p twice, so corner look-ups need no wrap.
    static const std::array<std::uint8_t, 512> perm;

    /// (32 x n + 1) / 2 for the simplex sum n at the point; 0.5 on the origin.
    static float GetNoise(double pX, double pY, double pZ);
    /// x truncated towards zero, minus 1 when x is 0 or less (so 0 gives -1).
    static int fastfloor(double x) { return x > 0 ? static_cast<int>(x) : static_cast<int>(x) - 1; }
    static double dot(const std::array<int, 3>& g, double x, double y, double z)
    {
        return g[0] * x + g[1] * y + g[2] * z;
    }
};

} // namespace TolvarEngine
