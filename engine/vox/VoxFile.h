#pragma once
// Reader and writer of the published .vox voxel model format (chunks MAIN, PACK, SIZE, XYZI, RGBA).
// Models are given in the engine's frame, y up; the file stores z up, so y and z trade places on the way.
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::vox
{
/// Largest edge of a model: positions are single bytes in the file.
inline constexpr int kMaxModelSize = 256;

/// One filled cell: its position inside the model and its colour index (1..255; 0 is the format's "none").
struct VoxVoxel
{
    std::uint8_t x = 0, y = 0, z = 0;
    std::uint8_t colorIndex = 0;
    friend constexpr bool operator==(VoxVoxel, VoxVoxel) = default;
};

/// One model: its size per axis (1..256) and its voxels in file order. A voxel may lie outside the size;
/// the reader keeps it as the file has it and leaves the judgement to whoever builds a grid.
struct VoxModel
{
    Vector3Int size;
    std::vector<VoxVoxel> voxels;
};

/// A whole file: its models in file order and the 256-entry palette that colour indices select from.
struct VoxFile
{
    int version = 150;
    std::vector<VoxModel> models;
    /// Colour of index i; entry 0 is unused by voxels. The default palette unless the file brings one.
    std::array<Color32, 256> palette{};
    /// The file carried its own palette (an RGBA chunk).
    bool hasPalette = false;

    /// The palette colour of a voxel, channels 0..255.
    Color32 ColorOf(const VoxVoxel& pVoxel) const { return palette[pVoxel.colorIndex]; }
};

/// What Read answers: the file, or the reason it was refused.
struct ReadResult
{
    std::optional<VoxFile> file;
    std::string error;
    explicit operator bool() const { return file.has_value(); }
};

/// The palette a file without an RGBA chunk uses.
const std::array<Color32, 256>& DefaultPalette();

/// A file with no models and the default palette, ready to be filled and written.
VoxFile MakeFile();

/// Parses a file. Damaged input (bad magic, chunk sizes past the end, a voxel count larger than its chunk,
/// sizes outside 1..256, XYZI without SIZE, no model) is refused with a reason; nothing is allocated beyond
/// what the bytes themselves hold.
ReadResult Read(std::span<const std::uint8_t> pBytes);

/// Writes a file Read gives back unchanged: PACK when there is more than one model, an RGBA chunk when the
/// palette is the file's own. Sizes are clamped to 1..256.
std::vector<std::uint8_t> Write(const VoxFile& pFile);
} // namespace engine::vox
