/*
 * Turns float positions into grid cells and back, finds the chunk of a block, and measures and
 * rotates positions. RoundHalfToEven serves the rounding constructor and both quaternion
 * operators, while TruncateToInt32 serves the truncating constructor and CPosition2. A chunk key
 * is derived from the chunk corner, and both distances share one wrapping sum.
 */
#include "gamecore/CPosition3.h"

#include <cmath>
#include <limits>

#include "gamecore/CPosition2.h"

std::int32_t RoundHalfToEven(double pValue)
{
    double result;
    const double lower = std::floor(pValue);
    const double fraction = pValue - lower;
    if (fraction < 0.5)
    {
        result = lower;
    }
    else if (fraction > 0.5)
    {
        result = lower + 1.0;
    }
    else
    {
        // An exact half goes to the even neighbour: 2.5 has lower 2 and stays 2, 1.5 has lower 1
        // and becomes 2. NaN and infinity also land here, because their fraction is NaN and fails
        // both tests above.
        result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    // A NaN or out-of-range float must not reach the integer cast.
    if (!(result >= static_cast<double>(std::numeric_limits<std::int32_t>::min())))
    {
        // The negated comparison is true for NaN as well as for values below the range, so the two
        // are told apart here.
        return std::isnan(result) ? 0 : std::numeric_limits<std::int32_t>::min();
    }
    if (result > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(result);
}

std::int32_t TruncateToInt32(float pValue)
{
    // Every float and both int limits are exact as doubles. In single precision the upper limit
    // would round up to 2147483648, which no longer fits the cast.
    const double value = std::trunc(static_cast<double>(pValue));
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

namespace
{

// Floor keeps chunks ten blocks wide on both sides of zero: -1 gives -0.1, floored to -1, so
// corner -10. Truncation would put -9 to 9 in one chunk.
std::int32_t FloorToChunk(std::int32_t pValue)
{
    return static_cast<std::int32_t>(std::floor(static_cast<double>(pValue) / 10.0) * 10.0);
}

// Squares summed with 32-bit wrap-around, as the distance is defined.
std::int32_t WrappingSum(std::int64_t pA, std::int64_t pB, std::int64_t pC)
{
    // Unsigned addition wraps by definition, whereas signed overflow would be undefined.
    const std::uint32_t sum = static_cast<std::uint32_t>(pA * pA) + static_cast<std::uint32_t>(pB * pB) +
                              static_cast<std::uint32_t>(pC * pC);
    return static_cast<std::int32_t>(sum);
}

} // namespace

CPosition3::CPosition3(const engine::Vector3& pPos, bool pRound)
{
    if (pRound)
    {
        x = RoundHalfToEven(static_cast<double>(pPos.x));
        y = RoundHalfToEven(static_cast<double>(pPos.y));
        z = RoundHalfToEven(static_cast<double>(pPos.z));
    }
    else
    {
        // Truncation pulls both signs toward cell 0: 0.7 and -0.7 both give 0, where the rounding
        // branch gives 1 and -1.
        x = TruncateToInt32(pPos.x);
        y = TruncateToInt32(pPos.y);
        z = TruncateToInt32(pPos.z);
    }
}

// Implicit conversions from a vector come through here, so they round; truncation has to be asked
// for with the two-argument form.
CPosition3::CPosition3(const engine::Vector3& pPos) : CPosition3(pPos, true) {}

engine::Vector3 CPosition3::ToVector3() const
{
    return engine::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

engine::Vector2 CPosition3::ToVector2() const
{
    return engine::Vector2(static_cast<float>(x), static_cast<float>(z));
}

CPosition2 CPosition3::ToPosition2() const
{
    return CPosition2(x, z);
}

CPosition3 CPosition3::ToChunkCorner() const
{
    return {FloorToChunk(x), FloorToChunk(y), FloorToChunk(z)};
}

CPosition3 CPosition3::ToChunkKey() const
{
    // The corner is already a multiple of 10, so the truncating division is exact: -15 gives
    // corner -20 and key -2, while -15 / 10 directly would give -1.
    return ToChunkCorner() / 10;
}

CPosition3 CPosition3::Append(std::int32_t pX, std::int32_t pY, std::int32_t pZ)
{
    x += pX;
    y += pY;
    z += pZ;
    return *this;
}

CPosition3 CPosition3::Append(const CPosition3& pOther)
{
    return Append(pOther.x, pOther.y, pOther.z);
}

float CPosition3::Distance3D(const CPosition3& pA, const CPosition3& pB)
{
    // Widened before subtracting, so coordinates at opposite ends of the int range cannot overflow
    // the difference.
    const std::int64_t dx = static_cast<std::int64_t>(pA.x) - pB.x;
    const std::int64_t dy = static_cast<std::int64_t>(pA.y) - pB.y;
    const std::int64_t dz = static_cast<std::int64_t>(pA.z) - pB.z;
    return std::sqrt(static_cast<float>(WrappingSum(dx, dy, dz)));
}

float CPosition3::Distance2D(const CPosition3& pA, const CPosition3& pB)
{
    const std::int64_t dx = static_cast<std::int64_t>(pA.x) - pB.x;
    const std::int64_t dz = static_cast<std::int64_t>(pA.z) - pB.z;
    return std::sqrt(static_cast<float>(WrappingSum(dx, 0, dz)));
}

std::string CPosition3::ToString() const
{
    std::string text;
    // The longest text is 39 characters: three numbers of 11, two separators of 2 and two
    // brackets.
    text.reserve(40);
    text += '[';
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ", ";
    text += std::to_string(z);
    text += ']';
    return text;
}

// This is not a rotation of the point. With a unit quaternion each factor is -1, 0 or 1: (0,
// 0.7071, 0) turns (3, 4, 5) into (0, 4, 0).
CPosition3 operator*(const CPosition3& pPos, const engine::Quaternion& pRotation)
{
    return {pPos.x * RoundHalfToEven(static_cast<double>(pRotation.x)),
            pPos.y * RoundHalfToEven(static_cast<double>(pRotation.y)),
            pPos.z * RoundHalfToEven(static_cast<double>(pRotation.z))};
}

// Applies the rotation matrix of a unit quaternion. For a 90 degree yaw, y and w are 0.7071, so yy
// and wy are about 1 and (1, 0, 0) becomes (0, 0, -1).
CPosition3 operator*(const engine::Quaternion& pRotation, const CPosition3& pPoint)
{
    // Products in single precision, the sums in double: neighbour offsets must land on the same
    // cells as the meshing code expects.
    const float qx = pRotation.x * 2.0f;
    const float qy = pRotation.y * 2.0f;
    const float qz = pRotation.z * 2.0f;
    const float xx = pRotation.x * qx;
    const float yy = pRotation.y * qy;
    const float zz = pRotation.z * qz;
    const float xy = pRotation.x * qy;
    const float xz = pRotation.x * qz;
    const float yz = pRotation.y * qz;
    const float wx = pRotation.w * qx;
    const float wy = pRotation.w * qy;
    const float wz = pRotation.w * qz;
    const double px = pPoint.x;
    const double py = pPoint.y;
    const double pz = pPoint.z;
    const double rx = (1.0 - (static_cast<double>(yy) + zz)) * px + (static_cast<double>(xy) - wz) * py +
                      (static_cast<double>(xz) + wy) * pz;
    const double ry = (static_cast<double>(xy) + wz) * px + (1.0 - (static_cast<double>(xx) + zz)) * py +
                      (static_cast<double>(yz) - wx) * pz;
    const double rz = (static_cast<double>(xz) - wy) * px + (static_cast<double>(yz) + wx) * py +
                      (1.0 - (static_cast<double>(xx) + yy)) * pz;
    // Rounding absorbs the float error: a result of 0.9999999 must become 1, and truncation would
    // drop it to 0.
    return {RoundHalfToEven(rx), RoundHalfToEven(ry), RoundHalfToEven(rz)};
}
