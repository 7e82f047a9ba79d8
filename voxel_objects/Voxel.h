#pragma once
// One cell of a voxel grid: three bytes, so worker jobs walk grids as flat buffers.
#include <cstdint>

namespace Shardwork
{
struct Voxel
{
    /// Index into the grid's palette.
    std::uint8_t color = 0;
    /// 1 when the cell is filled, 0 when empty.
    std::uint8_t active = 0;
    /// 0 in every grid; the greedy mesher's face mask stores the face direction here (1: -axis, 2: +axis).
    std::uint8_t normal = 0;

    constexpr Voxel() = default;
    constexpr Voxel(std::uint8_t pColor, std::uint8_t pActive) : color(pColor), active(pActive) {}
    constexpr Voxel(std::uint8_t pColor, std::uint8_t pActive, std::uint8_t pNormal)
        : color(pColor), active(pActive), normal(pNormal)
    {
    }

    static constexpr Voxel emptyVoxel() { return {}; }

    /// Same colour and activity, normal 0.
    constexpr Voxel CreateCopy() const { return {color, active}; }

    /// Colours and normals equal, activity compared as a flag (two non-zero bytes are equal).
    constexpr bool Equals(const Voxel& pOther) const
    {
        return color == pOther.color && (active != 0) == (pOther.active != 0) && normal == pOther.normal;
    }
    friend constexpr bool operator==(const Voxel& pA, const Voxel& pB) { return pA.Equals(pB); }
};
static_assert(sizeof(Voxel) == 3, "grids are buffers of three-byte cells");
} // namespace Shardwork
