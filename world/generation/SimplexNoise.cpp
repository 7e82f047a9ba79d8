/*
 * Computes simplex noise in one to three dimensions and fills grids with samples of it. Each
 * Generate overload finds the lattice cell around the point, hashes the cell's corners through the
 * permutation table and adds up their gradients, faded by distance. The table is static and
 * shared, so Seed has to run before sampling, and a later Seed changes the results of all
 * following calls.
 */
#include "world/generation/SimplexNoise.h"

#include "world/generation/CSubtractiveRandom.h"

#include "engine/core/NoisePermutation.h"

#include <cstddef>

namespace
{
// The F values skew a point onto a square or cubic lattice and the G values undo it: F2 = (sqrt(3)
// - 1) / 2, G2 = (3 - sqrt(3)) / 6, F3 = 1/3, G3 = 1/6. G2x2 is twice G2.
constexpr float F2 = 0.3660254f;
constexpr float G2 = 0.21132487f;
constexpr float G2x2 = 0.42264974f;
constexpr float F3 = 0.33333334f;
constexpr float G3 = 0.16666667f;
} // namespace

int SimplexNoise::seed = 0;
const std::array<uint8_t, 512> SimplexNoise::permOriginal = engine::DoubledNoisePermutation();
// Starts as the unseeded table, so sampling before any Seed call gives the same noise as seed 0.
std::array<uint8_t, 512> SimplexNoise::perm = engine::DoubledNoisePermutation();

void SimplexNoise::Seed(int pValue)
{
    seed = pValue;
    if (pValue == 0)
    {
        perm = permOriginal;
        return;
    }
    CSubtractiveRandom random(pValue);
    // All 512 entries are drawn one by one, so the upper half does not repeat the lower one as in
    // a doubled table. The number and order of draws fix the noise of a seed.
    for (auto& b : perm) b = static_cast<uint8_t>(random.Next() % 256);
}

float SimplexNoise::grad(int hash, float x)
{
    // The low three bits give a slope of 1 to 8 and the fourth its sign: hash 10 gives -3.
    int h = hash & 15;
    float g = 1.0f + static_cast<float>(h & 7);
    if (h & 8) g = -g;
    return g * x;
}

float SimplexNoise::grad(int hash, float x, float y)
{
    // Eight gradients, with one coordinate weighted twice: hash 5 gives 2y's partner form, 2x - y.
    int h = hash & 7;
    float u = h < 4 ? x : y;
    float v = h < 4 ? y : x;
    return ((h & 1) ? -u : u) + ((h & 2) ? -2.0f * v : 2.0f * v);
}

float SimplexNoise::grad(int hash, float x, float y, float z)
{
    // The result is the sum of two signed coordinates: hash 6 gives x - z.
    int h = hash & 15;
    float u = h < 8 ? x : y;
    float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

float SimplexNoise::Generate(float x)
{
    int i0 = FastFloor(x);
    int i1 = i0 + 1;
    float x0 = x - static_cast<float>(i0);
    float x1 = x0 - 1.0f;
    float t0 = 1.0f - x0 * x0;
    t0 *= t0;
    // The mask wraps the cell number, also a negative one (-1 becomes 255), so the noise repeats
    // every 256 cells. At a whole x both terms are 0.
    float n0 = t0 * t0 * grad(perm[i0 & 0xff], x0);
    float t1 = 1.0f - x1 * x1;
    t1 *= t1;
    float n1 = t1 * t1 * grad(perm[i1 & 0xff], x1);
    return 0.395f * (n0 + n1);
}

float SimplexNoise::Generate(float x, float y)
{
    float s = (x + y) * F2;
    int i = FastFloor(x + s);
    int j = FastFloor(y + s);
    float t = static_cast<float>(i + j) * G2;
    float x0 = x - (static_cast<float>(i) - t);
    float y0 = y - (static_cast<float>(j) - t);
    int i1, j1;
    // The skewed square is split into two triangles; the larger offset tells which one holds the
    // point, and so the middle corner. A tie goes to the upper one.
    if (x0 > y0)
    {
        i1 = 1;
        j1 = 0;
    }
    else
    {
        i1 = 0;
        j1 = 1;
    }
    float x1 = (x0 - static_cast<float>(i1)) + G2;
    float y1 = (y0 - static_cast<float>(j1)) + G2;
    float x2 = (x0 - 1.0f) + G2x2;
    float y2 = (y0 - 1.0f) + G2x2;
    // Wrapped to 0..255 to stay inside the table: the largest index below is 255 + 1 + 255 = 511,
    // its last entry.
    int ii = Mod(i, 256);
    int jj = Mod(j, 256);

    auto corner = [](float dx, float dy, int hash) {
        float tc = (0.5f - dx * dx) - dy * dy;
        // Beyond this radius a corner must add nothing. Without the cut, the even power below
        // would turn a negative value into a positive contribution.
        if (tc < 0.0f) return 0.0f;
        tc *= tc;
        return tc * tc * grad(hash, dx, dy);
    };
    float n0 = corner(x0, y0, perm[ii + perm[jj]]);
    float n1 = corner(x1, y1, perm[ii + i1 + perm[jj + j1]]);
    float n2 = corner(x2, y2, perm[ii + 1 + perm[jj + 1]]);
    return ((n0 + n1) + n2) * 40.0f;
}

float SimplexNoise::Generate(float x, float y, float z)
{
    float s = (x + y + z) * F3;
    int i = FastFloor(x + s);
    int j = FastFloor(y + s);
    int k = FastFloor(z + s);
    float t = static_cast<float>(i + j + k) * G3;
    float x0 = x - (static_cast<float>(i) - t);
    float y0 = y - (static_cast<float>(j) - t);
    float z0 = z - (static_cast<float>(k) - t);
    int i1, j1, k1, i2, j2, k2;
    // Ranks the offsets to find the path through the cube from its first to its last corner,
    // largest offset first. Offsets (0.5, 0.1, 0.3) step to (1, 0, 0) and then to (1, 0, 1).
    if (x0 >= y0)
    {
        if (y0 >= z0) { i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 1; k2 = 0; }
        else if (x0 >= z0) { i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 0; k2 = 1; }
        else { i1 = 0; j1 = 0; k1 = 1; i2 = 1; j2 = 0; k2 = 1; }
    }
    else
    {
        if (y0 < z0) { i1 = 0; j1 = 0; k1 = 1; i2 = 0; j2 = 1; k2 = 1; }
        else if (x0 < z0) { i1 = 0; j1 = 1; k1 = 0; i2 = 0; j2 = 1; k2 = 1; }
        else { i1 = 0; j1 = 1; k1 = 0; i2 = 1; j2 = 1; k2 = 0; }
    }
    // Each further corner adds G3 once more, because unskewing moves it: once here, then twice and
    // three times.
    float x1 = x0 - static_cast<float>(i1) + G3, y1 = y0 - static_cast<float>(j1) + G3,
          z1 = z0 - static_cast<float>(k1) + G3;
    float x2 = x0 - static_cast<float>(i2) + 2.0f * G3, y2 = y0 - static_cast<float>(j2) + 2.0f * G3,
          z2 = z0 - static_cast<float>(k2) + 2.0f * G3;
    float x3 = x0 - 1.0f + 3.0f * G3, y3 = y0 - 1.0f + 3.0f * G3, z3 = z0 - 1.0f + 3.0f * G3;
    int ii = Mod(i, 256), jj = Mod(j, 256), kk = Mod(k, 256);

    auto corner = [](float dx, float dy, float dz, int hash) {
        float tc = 0.6f - dx * dx - dy * dy - dz * dz;
        if (tc < 0.0f) return 0.0f;
        tc *= tc;
        return tc * tc * grad(hash, dx, dy, dz);
    };
    float n0 = corner(x0, y0, z0, perm[ii + perm[jj + perm[kk]]]);
    float n1 = corner(x1, y1, z1, perm[ii + i1 + perm[jj + j1 + perm[kk + k1]]]);
    float n2 = corner(x2, y2, z2, perm[ii + i2 + perm[jj + j2 + perm[kk + k2]]]);
    float n3 = corner(x3, y3, z3, perm[ii + 1 + perm[jj + 1 + perm[kk + 1]]]);
    return 32.0f * (n0 + n1 + n2 + n3);
}

std::vector<float> SimplexNoise::Calc1D(int width, float scale)
{
    std::vector<float> values(static_cast<std::size_t>(width > 0 ? width : 0));
    // Maps noise of -1, 0 and 1 to 0, 128 and 256. A width of zero or less gives an empty result.
    for (int i = 0; i < width; ++i) values[i] = Generate(static_cast<float>(i) * scale) * 128.0f + 128.0f;
    return values;
}

std::vector<std::vector<float>> SimplexNoise::Calc2D(int width, int height, float scale)
{
    // Indexed by x first, then y. Sampling starts at the origin, so equal scales under one seed
    // give matching values where two grids overlap.
    std::vector<std::vector<float>> values(static_cast<std::size_t>(width > 0 ? width : 0),
                                           std::vector<float>(static_cast<std::size_t>(height > 0 ? height : 0)));
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            values[i][j] = Generate(static_cast<float>(i) * scale, static_cast<float>(j) * scale) * 128.0f + 128.0f;
    return values;
}

std::vector<std::vector<std::vector<float>>> SimplexNoise::Calc3D(int width, int height, int length, float scale)
{
    auto n = [](int v) { return static_cast<std::size_t>(v > 0 ? v : 0); };
    std::vector<std::vector<std::vector<float>>> values(
        n(width), std::vector<std::vector<float>>(n(height), std::vector<float>(n(length))));
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            for (int k = 0; k < length; ++k)
                values[i][j][k] = Generate(static_cast<float>(i) * scale, static_cast<float>(j) * scale,
                                           static_cast<float>(k) * scale) * 128.0f + 128.0f;
    return values;
}
