/*
 * Builds and queries a dense voxel grid held in two native buffers, cells and palette. Grids come
 * from spans, a cached copy or a parsed model; the first two paths meet in the span constructor,
 * which checks the cell count before copying. The model path gathers cells and colours in vectors
 * and fills the native buffers only after the last voxel is placed. ToCachedVoxelData goes the
 * other way, to plain vectors that outlive Dispose.
 */
#include "voxel_objects/VoxelData.h"

#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/vox/VoxFile.h"

#include <algorithm>
#include <string>

namespace Shardwork
{
namespace
{
// A zero side is allowed and gives a grid of no cells. A negative one is refused, since two
// negative sides would multiply to a plausible positive count.
int CellCount(engine::Vector3Int pSize)
{
    if (pSize.x < 0 || pSize.y < 0 || pSize.z < 0) throw std::invalid_argument("VoxelData: negative size");
    return pSize.x * pSize.y * pSize.z;
}

void CheckCells(std::size_t pGiven, engine::Vector3Int pSize)
{
    if (pGiven != static_cast<std::size_t>(CellCount(pSize)))
        throw std::invalid_argument("VoxelData: " + std::to_string(pGiven) + " cells given for a grid of " +
                                    std::to_string(CellCount(pSize)));
}
} // namespace

VoxelData::VoxelData(std::span<const Voxel> pVoxels, std::span<const engine::Color> pPalette,
                     engine::Vector3Int pSize)
    : length(pSize)
{
    CheckCells(pVoxels.size(), pSize);
    voxels = engine::NativeArray<Voxel>(pVoxels);
    palette = engine::NativeArray<engine::Color>(pPalette);
}

// AsSpan is needed to reach the span constructor: passing the array itself would select this same
// constructor again.
VoxelData::VoxelData(std::span<const Voxel> pVoxels, const engine::NativeArray<engine::Color>& pPalette,
                     engine::Vector3Int pSize)
    : VoxelData(pVoxels, pPalette.AsSpan(), pSize)
{
}

VoxelData::VoxelData(const CachedVoxelData& pCached)
    : VoxelData(pCached.voxels, pCached.palette, pCached.length)
{
}

VoxelData::VoxelData(const engine::vox::VoxFile& pFile, const engine::vox::VoxModel& pModel)
    : length(pModel.size)
{
    std::vector<engine::Color32> seen;
    std::vector<engine::Color> colors;
    // The cells start empty, so positions the model does not list stay inactive.
    std::vector<Voxel> cells(static_cast<std::size_t>(CellCount(length)));
    for (std::size_t i = 0; i < pModel.voxels.size(); ++i)
    {
        const engine::vox::VoxVoxel& v = pModel.voxels[i];
        const engine::Color32 c = pFile.ColorOf(v);
        // Colours are matched by value: red, blue, red gives two palette entries and the indices
        // 0, 1, 0.
        auto found = std::find(seen.begin(), seen.end(), c);
        if (found == seen.end())
        {
            seen.push_back(c);
            colors.emplace_back(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
            found = seen.end() - 1;
        }
        // This must come before To1D, which would fold an overshoot into the next row: in a 4x4x4
        // grid, x = 4 with y = 0 and z = 0 gives index 4, the cell (0, 1, 0).
        if (v.x >= length.x || v.y >= length.y || v.z >= length.z)
        {
            const std::string message = "Voxel " + std::to_string(i) + " at " + std::to_string(v.x) + "/" +
                                        std::to_string(v.y) + "/" + std::to_string(v.z) +
                                        " lies outside the model's size";
            engine::log::Warning("Error sorting Voxel Array! \n Voxel: " + std::to_string(i) +
                                 ", Array Position: " + std::to_string(v.x) + "/" + std::to_string(v.y) +
                                 "/" + std::to_string(v.z) + message + "\n" + engine::StackTrace());
            throw VoxelSortError(message);
        }
        // A file never holds more than 256 distinct colours: indices come from a 256-entry palette.
        cells[static_cast<std::size_t>(To1D(v.x, v.y, v.z, length))] =
            Voxel(static_cast<std::uint8_t>(found - seen.begin()), 1);
    }
    voxels = engine::NativeArray<Voxel>(std::span<const Voxel>(cells));
    palette = engine::NativeArray<engine::Color>(std::span<const engine::Color>(colors));
}

// Leaves length as it was, so cellCount still gives the old size afterwards; ask isDisposed
// whether the cells exist.
void VoxelData::Dispose()
{
    voxels.Dispose();
    palette.Dispose();
}

int VoxelData::GetActiveVoxelCount() const
{
    int count = 0;
    for (const Voxel& v : voxels)
        count += v.active != 0 ? 1 : 0;
    return count;
}

bool VoxelData::IsEmpty() const
{
    return std::none_of(voxels.begin(), voxels.end(), [](const Voxel& v) { return v.active != 0; });
}

// Stops at the cell that decides it: with pMin = 2 the third active cell returns true and the rest
// are not read.
bool VoxelData::ActiveCountLarger(int pMin) const
{
    int count = 0;
    for (const Voxel& v : voxels)
        if (v.active != 0 && ++count > pMin) return true;
    return false;
}

CachedVoxelData VoxelData::ToCachedVoxelData() const
{
    CachedVoxelData cached;
    cached.voxels = voxels.ToVector();
    cached.palette = palette.ToVector();
    cached.length = length;
    return cached;
}
} // namespace Shardwork
