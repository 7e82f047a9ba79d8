#pragma once

#include "gamecore/CPosition2.h"

/// Footprint of a placed structure as inclusive offsets from its placement position (y is world z).
struct SPoiPosInfo
{
    CPosition2 limitMin;
    CPosition2 limitMax;

    static const SPoiPosInfo empty;

    constexpr SPoiPosInfo() = default;
    constexpr SPoiPosInfo(CPosition2 pLimitMin, CPosition2 pLimitMax)
        : limitMin(pLimitMin), limitMax(pLimitMax)
    {
    }

    friend constexpr bool operator==(const SPoiPosInfo&, const SPoiPosInfo&) = default;
};

inline constexpr SPoiPosInfo SPoiPosInfo::empty{};
