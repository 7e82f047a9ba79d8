/*
 * Small value types for positions, directions and grid cells, with the arithmetic and geometry
 * that go with them. Operands are passed by value and the static functions return new vectors,
 * while length-based helpers build on sqrMagnitude. Conversions that add a component or turn
 * integers into floats are implicit; dropping z needs an explicit Vector2, and going from float to
 * integer needs a named rounding function. Vector2 and Vector3 compare with a tolerance, whereas
 * Vector4 and the integer types compare exactly, and the integer types can be hashed as container
 * keys.
 */
#pragma once
// Vector value types. y is up, +z is forward, the frame is left-handed.
#include "engine/core/Mathf.h"

#include <cstddef>
#include <functional>

namespace engine
{
// Vector2's converting constructor names Vector3 before it is defined, so its body has to wait
// until after that struct.
struct Vector3;

struct Vector2
{
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float px, float py) : x(px), y(py) {}
    // Explicit because z is lost; the opposite direction is implicit and sets z to 0.
    inline explicit Vector2(const Vector3& v);

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    // There is no range check: an index other than 0 selects y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const
    {
        float m = magnitude();
        // A vector no longer than 1e-5 becomes zero instead of being divided by a tiny length, so
        // callers must not rely on a result of length 1.
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    /// Approximate equality (squared distance below 1e-10), as game code compares positions.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
    // Shares the tolerance of ==, which is not transitive: x values 0, 0.000008 and 0.000016 are
    // equal as neighbours, yet the first and last differ.
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // Clamping t keeps the result between a and b; LerpUnclamped extrapolates, so t = 1.5 goes
    // half the distance past b.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta)
    {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returning the target itself avoids overshoot and rounding drift on arrival, and the zero
        // test prevents a division by zero when maxDelta is negative.
        if (m <= maxDelta || m == 0.0f) return target;
        // From (0, 0) towards (3, 4) with maxDelta 2, the direction is (0.6, 0.8) and the result
        // (1.2, 1.6). A negative maxDelta moves away from the target.
        return current + d / m * maxDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength)
    {
        float sq = v.sqrMagnitude();
        // Comparing squares spares the root for vectors already short enough. For (6, 8) and a
        // limit of 5, 100 > 25, so the result is (6, 8) / 10 * 5 = (3, 4).
        return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
    }
    /// Unsigned angle between the two vectors in degrees.
    static float Angle(Vector2 a, Vector2 b)
    {
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        // A vector of nearly zero length has no direction, so the angle is defined as 0 and the
        // division below is avoided.
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the cosine slightly beyond 1 for parallel vectors, where acos would
        // return NaN; the clamp prevents that.
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector2 a, Vector2 b)
    {
        // The sign comes from the z part of the cross product: from right to up it is 1 * 1 - 0 *
        // 0 = 1, giving +90, and the reverse order gives -90.
        float s = Mathf::Sign(a.x * b.y - a.y * b.x);
        return Angle(a, b) * s;
    }
};

struct Vector3
{
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float px, float py, float pz = 0) : x(px), y(py), z(pz) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // As in Vector2, an index out of range falls through to the last component, here z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const
    {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    /// Approximate equality (squared distance below 1e-10), as game code compares positions.
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        // The order of operands matters, since swapping them negates the result. Right crossed
        // with up gives (0, 0, 1), which is forward in this frame.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // Cheaper than Distance for range tests, but the limit must be squared too: points 5 apart
    // give 25.
    static float SqrDistance(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta)
    {
        Vector3 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        // Dividing by the length first makes maxDelta a distance along the straight line, not a
        // limit per axis.
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength)
    {
        float sq = v.sqrMagnitude();
        return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal)
    {
        float sq = Dot(onNormal, onNormal);
        // Dividing by the squared length means onNormal need not be of unit length: (3, 4, 0) on
        // (2, 0, 0) gives (2, 0, 0) * (6 / 4) = (3, 0, 0). A near-zero normal yields zero.
        return sq < Mathf::Epsilon ? zero() : onNormal * (Dot(v, onNormal) / sq);
    }
    // Removes the part along the normal. When the normal is too short for Project, v comes back
    // unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Expects a unit normal, as nothing here divides by its length. For dir (1, -1, 0) and normal
    // up, the dot product is -1 and the result is (1, 1, 0).
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - 2.0f * Dot(normal, dir) * normal; }
    /// Unsigned angle between the two vectors in degrees.
    static float Angle(Vector3 a, Vector3 b)
    {
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Angle from a to b in degrees, signed by the rotation's sense about axis.
    static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis)
    {
        // Just the side of the axis counts, not its length. With axis up, forward to right crosses
        // to (0, 1, 0), so the angle is +90.
        return Angle(a, b) * Mathf::Sign(Dot(axis, Cross(a, b)));
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = Mathf::Infinity);
};

inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

struct Vector4
{
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}
    // An omitted w is 0, so a conversion from Vector3 that needs another w must pass it
    // explicitly.
    constexpr Vector4(Vector3 v, float pw = 0) : x(v.x), y(v.y), z(v.z), w(pw) {}
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    // Exact comparison, unlike the smaller float vectors: results that differ by rounding are
    // unequal.
    friend bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
};

struct Vector2Int
{
    int x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int px, int py) : x(px), y(py) {}
    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    // Implicit, so cells can be used in float arithmetic; components beyond 16777216 in size may
    // be rounded.
    operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, int s) { return {a.x * s, a.y * s}; }
    // Exact equality is what allows hashing: equal cells have equal components and therefore equal
    // hashes.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

struct Vector3Int
{
    int x = 0, y = 0, z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int px, int py, int pz) : x(px), y(py), z(pz) {}
    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static Vector3Int FloorToInt(Vector3 v)
    {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int RoundToInt(Vector3 v)
    {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, int s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
};
} // namespace engine

template <> struct std::hash<engine::Vector2Int>
{
    size_t operator()(engine::Vector2Int v) const noexcept
    {
        // Casting to unsigned makes negative coordinates and overflow wrap in a defined way: x =
        // -1 contributes 4221111203. Separate multipliers keep swapped coordinates apart, so (1,
        // 0) gives 73856093 and (0, 1) gives 19349663.
        return static_cast<size_t>(static_cast<uint32_t>(v.x) * 73856093u ^ static_cast<uint32_t>(v.y) * 19349663u);
    }
};
template <> struct std::hash<engine::Vector3Int>
{
    size_t operator()(engine::Vector3Int v) const noexcept
    {
        // Same scheme with a third multiplier; multiplication binds tighter than ^, so the three
        // products are combined last.
        return static_cast<size_t>(static_cast<uint32_t>(v.x) * 73856093u ^ static_cast<uint32_t>(v.y) * 19349663u ^
                                   static_cast<uint32_t>(v.z) * 83492791u);
    }
};
