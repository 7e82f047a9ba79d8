#pragma once
// Simplex noise in one, two and three dimensions over one permutation table shared by the
// whole program. Only the terrain height reads it; writing Seed rebuilds the table.
#include <array>
#include <cstdint>
#include <vector>

class SimplexNoise
{
public:
    SimplexNoise() = delete;

    static int Seed() { return seed; }
    /// 0 restores the reference table; any other value fills it from the seeded generator.
    static void Seed(int pValue);

    static float Generate(float x);
    static float Generate(float x, float y);
    static float Generate(float x, float y, float z);

    static std::vector<float> Calc1D(int width, float scale);
    /// [i][j] = Generate(i * scale, j * scale) * 128 + 128.
    static std::vector<std::vector<float>> Calc2D(int width, int height, float scale);
    static std::vector<std::vector<std::vector<float>>> Calc3D(int width, int height, int length, float scale);

    /// Truncation toward zero, minus one for x <= 0: FastFloor(0) is -1.
    static int FastFloor(float x) { return x > 0 ? static_cast<int>(x) : static_cast<int>(x) - 1; }
    /// Non-negative remainder.
    static int Mod(int x, int m)
    {
        int a = x % m;
        return a < 0 ? a + m : a;
    }
    static float grad(int hash, float x);
    static float grad(int hash, float x, float y);
    static float grad(int hash, float x, float y, float z);

    static const std::array<uint8_t, 512>& Table() { return perm; }

private:
    static int seed;
    static const std::array<uint8_t, 512> permOriginal;
    static std::array<uint8_t, 512> perm;
};
