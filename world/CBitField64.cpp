/*
 * Reads, changes and prints single flags of a 64-bit word, checking caller-supplied indexes first
 * because shifting by 64 or more is undefined.
 */
#include "world/CBitField64.h"

#include <bit>
#include <stdexcept>

namespace
{

void CheckIndex(int pIndex)
{
    if (pIndex < 0 || pIndex > 63) throw std::out_of_range("pIndex");
}

} // namespace

bool CBitField64::GetBit(int pIndex) const
{
    CheckIndex(pIndex);
    return GetBitInternal(pIndex);
}

CBitField64 CBitField64::SetBit(int pIndex, bool pValue)
{
    CheckIndex(pIndex);
    const std::uint64_t mask = std::uint64_t{1} << pIndex;
    value = pValue ? (value | mask) : (value & ~mask);
    return *this;
}

int CBitField64::GetHighestIndex() const
{
    // For 5 there are 61 leading zeros, so the result is 63 - 61 = 2.
    return value == 0 ? -1 : 63 - std::countl_zero(value);
}

std::string CBitField64::ToString() const
{
    std::string text;
    if (value == 0)
    {
        text = "0";
    }
    else
    {
        // These indexes lie within 0..63 by construction, so the unchecked read is enough.
        for (int i = GetHighestIndex(); i >= 0; --i)
            text += GetBitInternal(i) ? '1' : '0';
    }
    text += " (";
    text += std::to_string(value);
    text += ')';
    return text;
}
