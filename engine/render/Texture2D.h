#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/platform/ResourceLoader.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine
{

/// How a texture is sampled between texel centres.
enum class FilterMode : std::uint8_t
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2
};

/// What sampling does outside [0, 1].
enum class TextureWrapMode : std::uint8_t
{
    Repeat = 0,
    Clamp = 1
};

/// RGBA8 image kept in memory; row 0 is the bottom row. Changes reach the GPU copy at Apply.
class Texture2D
{
public:
    /// A texture of pWidth x pHeight texels, all transparent black.
    Texture2D(int pWidth, int pHeight);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int GetInstanceID() const { return mInstanceId; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    /// Grows by one at each Apply; the backend re-uploads when it changes.
    std::uint64_t appliedVersion() const { return mAppliedVersion; }

    /// One texel; (0, 0) is the bottom-left corner. Outside the texture raises std::out_of_range.
    Color32 GetPixel32(int pX, int pY) const;
    Color GetPixel(int pX, int pY) const { return Color(GetPixel32(pX, pY)); }
    void SetPixel(int pX, int pY, Color pColor);

    /// Block of pBlockWidth x pBlockHeight texels from (pX, pY), rows from the bottom; must lie inside.
    std::vector<Color> GetPixels(int pX, int pY, int pBlockWidth, int pBlockHeight) const;
    std::vector<Color> GetPixels() const { return GetPixels(0, 0, mWidth, mHeight); }
    void SetPixels(int pX, int pY, int pBlockWidth, int pBlockHeight, std::span<const Color> pColors);
    void SetPixels(std::span<const Color> pColors) { SetPixels(0, 0, mWidth, mHeight, pColors); }
    /// Every texel, rows from the bottom; SetPixels32 needs exactly width x height of them.
    std::vector<Color32> GetPixels32() const { return mPixels; }
    void SetPixels32(std::span<const Color32> pColors);

    /// Colour at texture coordinates (pU, pV), filtered by filterMode and wrapped by wrapMode.
    Color GetPixelBilinear(float pU, float pV) const;
    Color Sample(float pU, float pV) const;

    /// Marks the texels as ready for drawing.
    void Apply() { ++mAppliedVersion; }

    /// Replaces size and texels with a decoded PNG (or any format stb_image reads); false on bad data.
    bool LoadImage(std::span<const std::uint8_t> pBytes);
    /// Reads a PNG file; null when the file is missing or not an image.
    static std::shared_ptr<Texture2D> LoadPNG(const std::filesystem::path& pPath);
    /// Encodes the texels as PNG bytes.
    std::vector<std::uint8_t> EncodeToPNG() const;

    /// The texels for upload, rows from the bottom.
    const Color32* data() const { return mPixels.data(); }

private:
    std::size_t Index(int pX, int pY) const;
    void CheckBlock(int pX, int pY, int pW, int pH) const;
    Color32 Fetch(int pX, int pY) const;

    int mWidth;
    int mHeight;
    int mInstanceId;
    std::uint64_t mAppliedVersion = 0;
    std::vector<Color32> mPixels;
};

/// Resources::Load<Texture2D>("Folder/name") reads "Folder/name.png" from the resource folders.
template <> struct ResourceLoader<Texture2D>
{
    static std::vector<std::string> extensions() { return {".png"}; }
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& pFile) { return Texture2D::LoadPNG(pFile); }
};

} // namespace engine
