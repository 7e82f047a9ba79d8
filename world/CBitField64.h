#pragma once

#include <cstdint>
#include <string>

/// 64 flags in one word; bit i is (value >> i) & 1.
struct CBitField64
{
    std::uint64_t value = 0;

    constexpr CBitField64() = default;
    constexpr CBitField64(std::uint64_t pValue) : value(pValue) {}
    /// Sign-extends, as stored fields written from 32-bit ints expect.
    constexpr CBitField64(std::int32_t pValue)
        : value(static_cast<std::uint64_t>(static_cast<std::int64_t>(pValue)))
    {
    }
    constexpr CBitField64(std::uint32_t pValue) : value(pValue) {}

    constexpr operator std::uint64_t() const { return value; }

    /// Throws std::out_of_range naming "pIndex" outside 0..63.
    bool GetBit(int pIndex) const;
    /// Changes this field and returns it; throws std::out_of_range naming "pIndex" outside 0..63.
    CBitField64 SetBit(int pIndex, bool pValue);
    /// The bit at pIndex modulo 64, unchecked.
    constexpr bool GetBitInternal(int pIndex) const
    {
        return ((value >> (static_cast<unsigned>(pIndex) & 63u)) & 1u) != 0;
    }
    /// Number of the highest set bit, -1 for 0.
    int GetHighestIndex() const;

    /// Binary digits without leading zeros, then the decimal value: "101 (5)".
    std::string ToString() const;

    friend constexpr bool operator==(const CBitField64&, const CBitField64&) = default;
};
