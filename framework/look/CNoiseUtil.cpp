/*
 * Computes 3D simplex noise as the sum of four corner contributions. GetNoise skews the point to
 * find its cell, picks the tetrahedron by ordering the offsets, hashes each corner through perm to
 * a row of grad3, and lets Corner weigh that gradient by distance. The result depends on the input
 * and the constant tables alone, so equal points give equal values.
 */
#include "framework/look/CNoiseUtil.h"

#include "engine/core/NoisePermutation.h"

namespace TolvarEngine
{

// Rows are picked by a hash modulo 12, so their number and their order both shape the noise.
const std::array<std::array<int, 3>, 12> CNoiseUtil::grad3 = {{{1, 1, 0},
                                                               {-1, 1, 0},
                                                               {1, -1, 0},
                                                               {-1, -1, 0},
                                                               {1, 0, 1},
                                                               {-1, 0, 1},
                                                               {1, 0, -1},
                                                               {-1, 0, -1},
                                                               {0, 1, 1},
                                                               {0, -1, 1},
                                                               {0, 1, -1},
                                                               {0, -1, -1}}};

const std::array<std::uint8_t, 256> CNoiseUtil::p = engine::kNoisePermutation;

namespace
{
// Contribution of one simplex corner at offset (x, y, z) with gradient index gi.
double Corner(double x, double y, double z, int gi)
{
    // The contribution fades with the squared distance and ends where that reaches 0.6; an offset
    // of (0.5, 0.5, 0.5) gives 0.6 - 0.75 and adds nothing. Inside, t is raised to the fourth
    // power, so it reaches zero smoothly.
    double t = 0.6 - x * x - y * y - z * z;
    if (t < 0) return 0.0;
    t *= t;
    return t * t * CNoiseUtil::dot(CNoiseUtil::grad3[static_cast<std::size_t>(gi)], x, y, z);
}
} // namespace

const std::array<std::uint8_t, 512> CNoiseUtil::perm = engine::DoubledNoisePermutation();

float CNoiseUtil::GetNoise(double pX, double pY, double pZ)
{
    constexpr double F3 = 1.0 / 3.0;
    constexpr double G3 = 1.0 / 6.0;

    // Skew into the simplex grid to find the cell, then unskew back for the first corner's offset.
    const double s = (pX + pY + pZ) * F3;
    // For the point (0.5, 0.3, 0.1) s is 0.3, the skewed values 0.8, 0.6 and 0.4 all floor to 0,
    // and the offset from the first corner is the point itself.
    const int i = fastfloor(pX + s);
    const int j = fastfloor(pY + s);
    const int k = fastfloor(pZ + s);
    const double t = (i + j + k) * G3;
    const double x0 = pX - (i - t);
    const double y0 = pY - (j - t);
    const double z0 = pZ - (k - t);

    // Which of the six tetrahedra of the cell holds the point.
    int i1, j1, k1, i2, j2, k2;
    // Steps from the first corner go along the axes in order of falling offset: (0.5, 0.3, 0.1)
    // visits (1, 0, 0), then (1, 1, 0), and the last corner is (1, 1, 1).
    if (x0 >= y0)
    {
        if (y0 >= z0)
        {
            i1 = 1;
            j1 = 0;
            k1 = 0;
            i2 = 1;
            j2 = 1;
            k2 = 0;
        }
        else if (x0 >= z0)
        {
            i1 = 1;
            j1 = 0;
            k1 = 0;
            i2 = 1;
            j2 = 0;
            k2 = 1;
        }
        else
        {
            i1 = 0;
            j1 = 0;
            k1 = 1;
            i2 = 1;
            j2 = 0;
            k2 = 1;
        }
    }
    else
    {
        if (y0 < z0)
        {
            i1 = 0;
            j1 = 0;
            k1 = 1;
            i2 = 0;
            j2 = 1;
            k2 = 1;
        }
        else if (x0 < z0)
        {
            i1 = 0;
            j1 = 1;
            k1 = 0;
            i2 = 0;
            j2 = 1;
            k2 = 1;
        }
        else
        {
            i1 = 0;
            j1 = 1;
            k1 = 0;
            i2 = 1;
            j2 = 1;
            k2 = 0;
        }
    }

    // Each step along a skewed axis shifts all three coordinates by G3 once unskewed, hence one,
    // two and three times G3.
    const double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    const double x2 = x0 - i2 + 2.0 * G3, y2 = y0 - j2 + 2.0 * G3, z2 = z0 - k2 + 2.0 * G3;
    const double x3 = x0 - 1.0 + 3.0 * G3, y3 = y0 - 1.0 + 3.0 * G3, z3 = z0 - 1.0 + 3.0 * G3;

    // The mask also maps negative cells into 0..255, so -1 becomes 255. The largest index is then
    // 255 + 1 + 255 = 511, the last entry of perm.
    const int ii = i & 255, jj = j & 255, kk = k & 255;
    auto P = [](int pIndex) { return static_cast<int>(perm[static_cast<std::size_t>(pIndex)]); };
    const int gi0 = P(ii + P(jj + P(kk))) % 12;
    const int gi1 = P(ii + i1 + P(jj + j1 + P(kk + k1))) % 12;
    const int gi2 = P(ii + i2 + P(jj + j2 + P(kk + k2))) % 12;
    const int gi3 = P(ii + 1 + P(jj + 1 + P(kk + 1))) % 12;

    const double n =
        Corner(x0, y0, z0, gi0) + Corner(x1, y1, z1, gi1) + Corner(x2, y2, z2, gi2) + Corner(x3, y3, z3, gi3);
    return static_cast<float>((32.0 * n + 1.0) * 0.5);
}

} // namespace TolvarEngine
