#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"

struct CPosition3;

/// Integer 2D position, mostly a column: x is world x and y is world z, or a column key.
struct CPosition2
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    static const CPosition2 zero;

    constexpr CPosition2() = default;
    constexpr CPosition2(std::int32_t pX, std::int32_t pY) : x(pX), y(pY) {}
    /// Each component truncated toward zero.
    CPosition2(float pX, float pY);

    engine::Vector2 ToVector2() const;
    /// (x, 0, y).
    engine::Vector3 ToVector3() const;
    /// (x, 0, y).
    CPosition3 ToPosition3() const;

    constexpr bool Equals(const CPosition2& pOther) const { return x == pOther.x && y == pOther.y; }
    /// (x x 397) ^ y with 32-bit wrap-around.
    constexpr std::int32_t GetHashCode() const
    {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(x) * 397u) ^
                                         static_cast<std::uint32_t>(y));
    }

    /// Adds in place and returns the new value.
    CPosition2 Append(std::int32_t pX, std::int32_t pY);
    CPosition2 Append(const CPosition2& pOther);

    /// sqrt(dx^2 + dy^2), the sum taken in 32-bit integers.
    static float Distance(const CPosition2& pA, const CPosition2& pB);

    /// "[3, 4]".
    std::string ToString() const;

    friend constexpr bool operator==(const CPosition2& pA, const CPosition2& pB) { return pA.Equals(pB); }
    friend constexpr bool operator!=(const CPosition2& pA, const CPosition2& pB) { return !pA.Equals(pB); }
    friend constexpr CPosition2 operator+(const CPosition2& pA, const CPosition2& pB)
    {
        return {pA.x + pB.x, pA.y + pB.y};
    }
    friend constexpr CPosition2 operator*(const CPosition2& pA, std::int32_t pValue)
    {
        return {pA.x * pValue, pA.y * pValue};
    }
    /// Truncates toward zero.
    friend constexpr CPosition2 operator/(const CPosition2& pA, std::int32_t pValue)
    {
        return {pA.x / pValue, pA.y / pValue};
    }
    /// Subtracts the integer from both components; there is no position-minus-position form.
    friend constexpr CPosition2 operator-(const CPosition2& pA, std::int32_t pValue)
    {
        return {pA.x - pValue, pA.y - pValue};
    }
};

inline constexpr CPosition2 CPosition2::zero{0, 0};

/// Equality and hash of CPosition2 for every map and set keyed by columns.
struct CPosition2Comparer
{
    static constexpr bool Equals(const CPosition2& pFirst, const CPosition2& pSecond)
    {
        return pFirst == pSecond;
    }
    static constexpr std::int32_t GetHashCode(const CPosition2& pObj) { return pObj.GetHashCode(); }
    std::size_t operator()(const CPosition2& pObj) const
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(pObj.GetHashCode()));
    }
    bool operator()(const CPosition2& pFirst, const CPosition2& pSecond) const { return pFirst == pSecond; }
};

template <> struct std::hash<CPosition2>
{
    std::size_t operator()(const CPosition2& pObj) const { return CPosition2Comparer{}(pObj); }
};
