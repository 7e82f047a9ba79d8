#include "framework/look/CNoiseUtil.h"

namespace TolvarEngine
{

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

const std::array<std::uint8_t, 256> CNoiseUtil::p = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

namespace
{
std::array<std::uint8_t, 512> Doubled()
{
    std::array<std::uint8_t, 512> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = CNoiseUtil::p[i & 255];
    return table;
}

// Contribution of one simplex corner at offset (x, y, z) with gradient index gi.
double Corner(double x, double y, double z, int gi)
{
    double t = 0.6 - x * x - y * y - z * z;
    if (t < 0) return 0.0;
    t *= t;
    return t * t * CNoiseUtil::dot(CNoiseUtil::grad3[static_cast<std::size_t>(gi)], x, y, z);
}
} // namespace

const std::array<std::uint8_t, 512> CNoiseUtil::perm = Doubled();

float CNoiseUtil::GetNoise(double pX, double pY, double pZ)
{
    constexpr double F3 = 1.0 / 3.0;
    constexpr double G3 = 1.0 / 6.0;

    // Skew into the simplex grid to find the cell, then unskew back for the first corner's offset.
    const double s = (pX + pY + pZ) * F3;
    const int i = fastfloor(pX + s);
    const int j = fastfloor(pY + s);
    const int k = fastfloor(pZ + s);
    const double t = (i + j + k) * G3;
    const double x0 = pX - (i - t);
    const double y0 = pY - (j - t);
    const double z0 = pZ - (k - t);

    // Which of the six tetrahedra of the cell holds the point.
    int i1, j1, k1, i2, j2, k2;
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

    const double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    const double x2 = x0 - i2 + 2.0 * G3, y2 = y0 - j2 + 2.0 * G3, z2 = z0 - k2 + 2.0 * G3;
    const double x3 = x0 - 1.0 + 3.0 * G3, y3 = y0 - 1.0 + 3.0 * G3, z3 = z0 - 1.0 + 3.0 * G3;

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
