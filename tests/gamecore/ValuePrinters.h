/*
 * GoogleTest picks these PrintTo overloads by argument type when a check fails, so a test must
 * include this header to get them.
 */
#pragma once

#include <ostream>

#include "gamecore/CPosition2.h"
#include "gamecore/CPosition3.h"
#include "gamecore/SDirectionInfo.h"

// Readable failure messages for the shared value types.
inline void PrintTo(const CPosition3& pPos, std::ostream* pOut)
{
    *pOut << pPos.ToString();
}
inline void PrintTo(const CPosition2& pPos, std::ostream* pOut)
{
    *pOut << pPos.ToString();
}
inline void PrintTo(const SDirectionInfo& pInfo, std::ostream* pOut)
{
    *pOut << pInfo.ToString();
}
inline void PrintTo(EDirection pDirection, std::ostream* pOut)
{
    // The name may be null, and streaming a null char pointer is undefined.
    const char* name = ToString(pDirection);
    *pOut << (name != nullptr ? name : "?");
}
