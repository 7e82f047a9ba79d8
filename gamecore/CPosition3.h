#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"

struct CPosition2;

/// Integer grid position: a world block, a cell inside a chunk (0..9), a chunk corner
/// (multiples of 10) or a chunk key (corner / 10). The type does not record which.
struct CPosition3
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    static const CPosition3 zero;
    static const CPosition3 one;
    static const CPosition3 back;
    static const CPosition3 forward;
    static const CPosition3 right;
    static const CPosition3 left;
    static const CPosition3 up;
    static const CPosition3 down;

    constexpr CPosition3() = default;
    constexpr CPosition3(std::int32_t pX, std::int32_t pY, std::int32_t pZ) : x(pX), y(pY), z(pZ) {}
    /// Each component rounded half to even with pRound, else truncated toward zero.
    CPosition3(const engine::Vector3& pPos, bool pRound);
    /// Rounds each component half to even (0.5 -> 0, 1.5 -> 2).
    CPosition3(const engine::Vector3& pPos); // NOLINT(google-explicit-constructor): positions convert freely

    engine::Vector3 ToVector3() const;
    /// (x, z): the column on the ground plane.
    engine::Vector2 ToVector2() const;
    /// (x, z) as a column position.
    CPosition2 ToPosition2() const;

    /// Corner of the chunk holding this block position: floor(v / 10) x 10 per axis.
    CPosition3 ToChunkCorner() const;
    /// Key of the chunk holding this block position: the corner divided by 10.
    CPosition3 ToChunkKey() const;

    constexpr bool Equals(const CPosition3& pOther) const
    {
        return x == pOther.x && y == pOther.y && z == pOther.z;
    }
    /// ((x x 397) ^ y) x 397 ^ z with 32-bit wrap-around; chunk files and tables rely on it.
    constexpr std::int32_t GetHashCode() const
    {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 397u;
        h ^= static_cast<std::uint32_t>(y);
        h *= 397u;
        h ^= static_cast<std::uint32_t>(z);
        return static_cast<std::int32_t>(h);
    }

    /// Adds in place and returns the new value.
    CPosition3 Append(std::int32_t pX, std::int32_t pY, std::int32_t pZ);
    CPosition3 Append(const CPosition3& pOther);

    /// sqrt(dx^2 + dy^2 + dz^2), the sum taken in 32-bit integers.
    static float Distance3D(const CPosition3& pA, const CPosition3& pB);
    /// As Distance3D over x and z only.
    static float Distance2D(const CPosition3& pA, const CPosition3& pB);

    /// "[10, 0, -20]".
    std::string ToString() const;

    friend constexpr bool operator==(const CPosition3& pA, const CPosition3& pB) { return pA.Equals(pB); }
    friend constexpr bool operator!=(const CPosition3& pA, const CPosition3& pB) { return !pA.Equals(pB); }
    friend constexpr CPosition3 operator+(const CPosition3& pA, const CPosition3& pB)
    {
        return {pA.x + pB.x, pA.y + pB.y, pA.z + pB.z};
    }
    friend constexpr CPosition3 operator-(const CPosition3& pA, const CPosition3& pB)
    {
        return {pA.x - pB.x, pA.y - pB.y, pA.z - pB.z};
    }
    /// Component-wise product.
    friend constexpr CPosition3 operator*(const CPosition3& pA, const CPosition3& pB)
    {
        return {pA.x * pB.x, pA.y * pB.y, pA.z * pB.z};
    }
    friend constexpr CPosition3 operator*(const CPosition3& pA, std::int32_t pValue)
    {
        return {pA.x * pValue, pA.y * pValue, pA.z * pValue};
    }
    /// Truncates toward zero (-15 / 10 = -1); the chunk corner uses floor instead.
    friend constexpr CPosition3 operator/(const CPosition3& pA, std::int32_t pValue)
    {
        return {pA.x / pValue, pA.y / pValue, pA.z / pValue};
    }
    /// Scales each component by the rotation's matching component rounded half to even; w is
    /// unused. The point-rotation helpers rely on this exact form.
    friend CPosition3 operator*(const CPosition3& pPos, const engine::Quaternion& pRotation);
    /// The point rotated, each component rounded half to even.
    friend CPosition3 operator*(const engine::Quaternion& pRotation, const CPosition3& pPoint);
};

inline constexpr CPosition3 CPosition3::zero{0, 0, 0};
inline constexpr CPosition3 CPosition3::one{1, 1, 1};
inline constexpr CPosition3 CPosition3::back{0, 0, -1};
inline constexpr CPosition3 CPosition3::forward{0, 0, 1};
inline constexpr CPosition3 CPosition3::right{1, 0, 0};
inline constexpr CPosition3 CPosition3::left{-1, 0, 0};
inline constexpr CPosition3 CPosition3::up{0, 1, 0};
inline constexpr CPosition3 CPosition3::down{0, -1, 0};

/// Equality and hash of CPosition3 for every map and set keyed by positions.
struct CPosition3Comparer
{
    static constexpr bool Equals(const CPosition3& pFirst, const CPosition3& pSecond)
    {
        return pFirst == pSecond;
    }
    static constexpr std::int32_t GetHashCode(const CPosition3& pObj) { return pObj.GetHashCode(); }
    std::size_t operator()(const CPosition3& pObj) const
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(pObj.GetHashCode()));
    }
    bool operator()(const CPosition3& pFirst, const CPosition3& pSecond) const { return pFirst == pSecond; }
};

/// Rounds half to even on the double value (2.5 -> 2, -1.5 -> -2), saturating at the int range.
std::int32_t RoundHalfToEven(double pValue);
/// Truncates toward zero (NaN -> 0), saturating at the int range.
std::int32_t TruncateToInt32(float pValue);

template <> struct std::hash<CPosition3>
{
    std::size_t operator()(const CPosition3& pObj) const { return CPosition3Comparer{}(pObj); }
};
