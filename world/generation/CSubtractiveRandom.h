#pragma once
// Knuth's subtractive pseudo-random generator. Its exact sequence fixes the terrain of a
// seed, so saved worlds keep their heights: do not swap it for another generator.
#include <array>
#include <cstdint>

class CSubtractiveRandom
{
public:
    explicit CSubtractiveRandom(int pSeed);
    /// Next value in [0, 2^31 - 1).
    int Next();

private:
    static constexpr int MBIG = 2147483647;
    static constexpr int MSEED = 161803398;
    std::array<int, 56> state{};
    int next = 0;
    int nextp = 21;
};
