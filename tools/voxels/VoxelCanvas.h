#pragma once
// A drawing surface for voxel models (y up) with a shared palette, and the shapes the models are built from.
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/vox/VoxFile.h"

#include <array>
#include <cstdint>
#include <vector>

namespace voxgen
{
using engine::Color32;
using engine::Vector3Int;

/// The colours of one file; each distinct colour gets the next free index (1..255).
class Palette
{
public:
    std::uint8_t Index(Color32 pColor);
    const std::array<Color32, 256>& entries() const { return mEntries; }

private:
    std::array<Color32, 256> mEntries{};
    int mUsed = 0;
};

/// Small fixed variations of a base colour, picked per cell by a hash, so walls do not look flat.
Color32 Vary(Color32 pBase, int pX, int pY, int pZ, int pSpread = 10);

class VoxelCanvas
{
public:
    explicit VoxelCanvas(Vector3Int pSize);

    Vector3Int size() const { return mSize; }
    bool Inside(int pX, int pY, int pZ) const;
    void Set(int pX, int pY, int pZ, Color32 pColor);
    void Erase(int pX, int pY, int pZ);
    bool Filled(int pX, int pY, int pZ) const;

    /// Filled box, both corners inclusive.
    void Box(Vector3Int pMin, Vector3Int pMax, Color32 pColor, int pSpread = 0);
    /// Empties a box, both corners inclusive.
    void Cut(Vector3Int pMin, Vector3Int pMax);
    /// The four side walls of a box (no top or bottom), both corners inclusive.
    void Walls(Vector3Int pMin, Vector3Int pMax, Color32 pColor, int pSpread = 0);
    /// Filled ball.
    void Ball(engine::Vector3 pCentre, float pRadius, Color32 pColor, int pSpread = 0);

    engine::vox::VoxModel ToModel(Palette& pPalette) const;

private:
    int Index(int pX, int pY, int pZ) const { return pX + mSize.x * (pY + mSize.y * pZ); }

    Vector3Int mSize;
    std::vector<Color32> mColors;
    std::vector<bool> mFilled;
};
} // namespace voxgen
