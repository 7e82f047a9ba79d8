/*
 * Converts between whole-number plane positions and the engine's float vectors, and offsets and
 * measures them. In three dimensions the plane's y becomes z and the height is 0.
 */
#include "world/CPosition2.h"

#include <cmath>
#include <limits>

#include "world/CPosition3.h"

namespace
{

// Cuts toward zero, so -1.7 gives -1. NaN gives 0 and values out of range stop at the limits,
// because casting them directly would be undefined.
std::int32_t Truncate(float pValue)
{
    const double value = std::trunc(static_cast<double>(pValue));
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

} // namespace

CPosition2::CPosition2(float pX, float pY) : x(Truncate(pX)), y(Truncate(pY)) {}

engine::Vector2 CPosition2::ToVector2() const
{
    return engine::Vector2(static_cast<float>(x), static_cast<float>(y));
}

engine::Vector3 CPosition2::ToVector3() const
{
    return engine::Vector3(static_cast<float>(x), 0.0f, static_cast<float>(y));
}

CPosition3 CPosition2::ToPosition3() const
{
    return CPosition3(x, 0, y);
}

// Moves this position itself and returns a copy, so a second Append chained onto the result
// changes only that copy.
CPosition2 CPosition2::Append(std::int32_t pX, std::int32_t pY)
{
    x += pX;
    y += pY;
    return *this;
}

CPosition2 CPosition2::Append(const CPosition2& pOther)
{
    return Append(pOther.x, pOther.y);
}

float CPosition2::Distance(const CPosition2& pA, const CPosition2& pB)
{
    // Widened first, so that the subtraction cannot overflow.
    const std::int64_t dx = static_cast<std::int64_t>(pA.x) - pB.x;
    const std::int64_t dy = static_cast<std::int64_t>(pA.y) - pB.y;
    const std::uint32_t sum = static_cast<std::uint32_t>(dx * dx) + static_cast<std::uint32_t>(dy * dy);
    return std::sqrt(static_cast<float>(static_cast<std::int32_t>(sum)));
}

std::string CPosition2::ToString() const
{
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}
