/*
 * Draws voxel models into a dense grid and turns them into .vox models. The shapes all reduce to
 * Set or Erase on single cells, which ignore cells outside the grid, so a shape may hang over the
 * edge. Later shapes overwrite earlier ones, so the order of drawing matters. Colours stay full
 * values until ToModel, which swaps them for indices in a palette the caller owns and can share
 * between canvases.
 */
#include "VoxelCanvas.h"

#include <algorithm>
#include <stdexcept>

namespace voxgen
{
// A linear search returns the existing index of an equal colour, otherwise the next slot is taken.
// Slot 0 is never handed out, because a .vox file reserves index 0 for an empty cell.
std::uint8_t Palette::Index(Color32 pColor)
{
    for (int i = 1; i <= mUsed; ++i)
        if (mEntries[static_cast<std::size_t>(i)] == pColor) return static_cast<std::uint8_t>(i);
    if (mUsed == 255) throw std::length_error("a .vox palette holds 255 colours");
    mEntries[static_cast<std::size_t>(++mUsed)] = pColor;
    return static_cast<std::uint8_t>(mUsed);
}

Color32 Vary(Color32 pBase, int pX, int pY, int pZ, int pSpread)
{
    if (pSpread <= 0) return pBase;
    // The shade depends on the position alone, so every run gives the same model. With a base
    // channel of 110 and a spread of 12, a cell gets 98, 110 or 122, and all three channels shift
    // together.
    std::uint32_t h = static_cast<std::uint32_t>(pX) * 73856093u ^
                      static_cast<std::uint32_t>(pY) * 19349663u ^ static_cast<std::uint32_t>(pZ) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Three shades only: the palette stays small and the faces still merge into large quads.
    const int shade = static_cast<int>(h % 3u) - 1;
    auto channel = [&](std::uint8_t pValue)
    { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(pValue) + shade * pSpread, 0, 255)); };
    return Color32(channel(pBase.r), channel(pBase.g), channel(pBase.b), 255);
}

VoxelCanvas::VoxelCanvas(Vector3Int pSize)
    : mSize(pSize), mColors(static_cast<std::size_t>(pSize.x) * pSize.y * pSize.z),
      mFilled(static_cast<std::size_t>(pSize.x) * pSize.y * pSize.z, false)
{
}

bool VoxelCanvas::Inside(int pX, int pY, int pZ) const
{
    return pX >= 0 && pY >= 0 && pZ >= 0 && pX < mSize.x && pY < mSize.y && pZ < mSize.z;
}

void VoxelCanvas::Set(int pX, int pY, int pZ, Color32 pColor)
{
    if (!Inside(pX, pY, pZ)) return;
    const auto i = static_cast<std::size_t>(Index(pX, pY, pZ));
    mColors[i] = pColor;
    mFilled[i] = true;
}

void VoxelCanvas::Erase(int pX, int pY, int pZ)
{
    // Only the flag is cleared; the old colour stays in mColors, but ToModel skips the cell.
    if (Inside(pX, pY, pZ)) mFilled[static_cast<std::size_t>(Index(pX, pY, pZ))] = false;
}

bool VoxelCanvas::Filled(int pX, int pY, int pZ) const
{
    return Inside(pX, pY, pZ) && mFilled[static_cast<std::size_t>(Index(pX, pY, pZ))];
}

void VoxelCanvas::Box(Vector3Int pMin, Vector3Int pMax, Color32 pColor, int pSpread)
{
    for (int z = pMin.z; z <= pMax.z; ++z)
        for (int y = pMin.y; y <= pMax.y; ++y)
            for (int x = pMin.x; x <= pMax.x; ++x)
                Set(x, y, z, Vary(pColor, x, y, z, pSpread));
}

void VoxelCanvas::Cut(Vector3Int pMin, Vector3Int pMax)
{
    for (int z = pMin.z; z <= pMax.z; ++z)
        for (int y = pMin.y; y <= pMax.y; ++y)
            for (int x = pMin.x; x <= pMax.x; ++x)
                Erase(x, y, z);
}

void VoxelCanvas::Walls(Vector3Int pMin, Vector3Int pMax, Color32 pColor, int pSpread)
{
    // The corner columns are drawn twice, with the same result, since Vary gives a cell the same
    // shade each time.
    Box(pMin, {pMax.x, pMax.y, pMin.z}, pColor, pSpread);
    Box({pMin.x, pMin.y, pMax.z}, pMax, pColor, pSpread);
    Box(pMin, {pMin.x, pMax.y, pMax.z}, pColor, pSpread);
    Box({pMax.x, pMin.y, pMin.z}, pMax, pColor, pSpread);
}

void VoxelCanvas::Ball(engine::Vector3 pCentre, float pRadius, Color32 pColor, int pSpread)
{
    // The extra cell makes up for the casts cutting off fractions. Centre 3.5 with radius 3.9
    // gives r = 4 and scans -1 to 7; Set drops what lies outside.
    const int r = static_cast<int>(pRadius) + 1;
    for (int z = static_cast<int>(pCentre.z) - r; z <= static_cast<int>(pCentre.z) + r; ++z)
        for (int y = static_cast<int>(pCentre.y) - r; y <= static_cast<int>(pCentre.y) + r; ++y)
            for (int x = static_cast<int>(pCentre.x) - r; x <= static_cast<int>(pCentre.x) + r; ++x)
            {
                const float dx = static_cast<float>(x) - pCentre.x, dy = static_cast<float>(y) - pCentre.y,
                            dz = static_cast<float>(z) - pCentre.z;
                if (dx * dx + dy * dy + dz * dz <= pRadius * pRadius)
                    Set(x, y, z, Vary(pColor, x, y, z, pSpread));
            }
}

engine::vox::VoxModel VoxelCanvas::ToModel(Palette& pPalette) const
{
    engine::vox::VoxModel model;
    model.size = mSize;
    for (int z = 0; z < mSize.z; ++z)
        for (int y = 0; y < mSize.y; ++y)
            for (int x = 0; x < mSize.x; ++x)
            {
                const auto i = static_cast<std::size_t>(Index(x, y, z));
                // Coordinates are stored as bytes, so a canvas edge can be at most 256 cells.
                if (mFilled[i])
                    model.voxels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                            static_cast<std::uint8_t>(z), pPalette.Index(mColors[i])});
            }
    return model;
}
} // namespace voxgen
