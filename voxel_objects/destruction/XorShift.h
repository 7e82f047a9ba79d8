#pragma once
// The fragmenters' random steps: xorshift on 32 bits, and a uniform pick from n entries.
#include <cstdint>

namespace Shardwork::xorshift
{
constexpr std::uint32_t Step(std::uint32_t pState)
{
    pState ^= pState << 13;
    pState ^= pState >> 17;
    pState ^= pState << 5;
    return pState;
}

/// An entry index in [0, pCount) chosen by the generator value.
constexpr int Pick(int pCount, std::uint32_t pState)
{
    return static_cast<int>((static_cast<std::uint64_t>(pCount) * pState) >> 32);
}
} // namespace Shardwork::xorshift
