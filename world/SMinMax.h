#pragma once

/// A pair of limits, e.g. the terrain height range of a world.
template <typename T> struct SMinMax
{
    T min{};
    T max{};

    constexpr SMinMax() = default;
    constexpr SMinMax(T pMin, T pMax) : min(pMin), max(pMax) {}

    friend constexpr bool operator==(const SMinMax&, const SMinMax&) = default;
};
