/*
 * Converts integer columns to engine vectors and 3D positions, shifts them in place and measures
 * them. In 3D forms y becomes z and the height is 0.
 */
#include "gamecore/CPosition2.h"

#include "gamecore/CPosition3.h"

CPosition2::CPosition2(float pX, float pY) : x(TruncateToInt32(pX)), y(TruncateToInt32(pY)) {}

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

// With both heights 0, the ground-plane distance depends on the column alone: (0, 0) to (3, 4)
// gives 5.
float CPosition2::Distance(const CPosition2& pA, const CPosition2& pB)
{
    return CPosition3::Distance2D(pA.ToPosition3(), pB.ToPosition3());
}

std::string CPosition2::ToString() const
{
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}
