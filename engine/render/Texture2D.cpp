/*
 * Holds an image as one row-major array of texels and offers checked access, filtered sampling and
 * PNG conversion. Direct reads and writes throw outside the image, while sampling wraps or clamps
 * its coordinates instead. The setters leave the applied version alone, so callers finish a batch
 * of edits with Apply; LoadImage calls it itself. Decoding and encoding both flip the rows,
 * because files start at the top.
 */
#include "engine/render/Texture2D.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine
{

namespace
{
// Atomic, so textures constructed on different threads still get different ids.
std::atomic<int> gNextTextureId{1};

// Maps any texel coordinate into 0..pSize-1; pSize must be positive. With size 4, Clamp turns -1
// into 0 and 5 into 3, while Repeat turns -1 into 3 and 5 into 1. The remainder in C++ keeps the
// sign of pValue, hence the added pSize for negative results.
int Wrap(int pValue, int pSize, TextureWrapMode pMode)
{
    if (pMode == TextureWrapMode::Clamp) return pValue < 0 ? 0 : (pValue >= pSize ? pSize - 1 : pValue);
    int r = pValue % pSize;
    return r < 0 ? r + pSize : r;
}
} // namespace

Texture2D::Texture2D(int pWidth, int pHeight) : mWidth(pWidth), mHeight(pHeight), mInstanceId(gNextTextureId++)
{
    // Checked before the allocation, where a negative size cast to size_t would become huge. The
    // id is already taken by then, so a refused size leaves a gap in the numbering.
    if (pWidth <= 0 || pHeight <= 0) throw std::invalid_argument("Texture2D: size must be positive");
    mPixels.assign(static_cast<std::size_t>(pWidth) * static_cast<std::size_t>(pHeight), Color32(0, 0, 0, 0));
}

// Row-major position of a texel: in a texture 4 wide, (1, 2) is at 2 * 4 + 1 = 9. The range test
// has to come first, since x = 4 would otherwise land silently on the next row.
std::size_t Texture2D::Index(int pX, int pY) const
{
    if (pX < 0 || pY < 0 || pX >= mWidth || pY >= mHeight)
        throw std::out_of_range("Texture2D: texel (" + std::to_string(pX) + ", " + std::to_string(pY) + ") outside " +
                                std::to_string(mWidth) + "x" + std::to_string(mHeight));
    return static_cast<std::size_t>(pY) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(pX);
}

// A block may end exactly at the border (x 6, width 2 in a texture 8 wide), and one of zero width
// or height is accepted.
void Texture2D::CheckBlock(int pX, int pY, int pW, int pH) const
{
    if (pW < 0 || pH < 0 || pX < 0 || pY < 0 || pX + pW > mWidth || pY + pH > mHeight)
        throw std::out_of_range("Texture2D: pixel block outside the texture");
}

Color32 Texture2D::GetPixel32(int pX, int pY) const { return mPixels[Index(pX, pY)]; }

void Texture2D::SetPixel(int pX, int pY, Color pColor) { mPixels[Index(pX, pY)] = Color32(pColor); }

std::vector<Color> Texture2D::GetPixels(int pX, int pY, int pBlockWidth, int pBlockHeight) const
{
    // Must precede the reserve, whose casts would turn a negative size into a huge one.
    CheckBlock(pX, pY, pBlockWidth, pBlockHeight);
    std::vector<Color> block;
    block.reserve(static_cast<std::size_t>(pBlockWidth) * static_cast<std::size_t>(pBlockHeight));
    for (int y = 0; y < pBlockHeight; ++y)
        for (int x = 0; x < pBlockWidth; ++x) block.emplace_back(mPixels[Index(pX + x, pY + y)]);
    return block;
}

void Texture2D::SetPixels(int pX, int pY, int pBlockWidth, int pBlockHeight, std::span<const Color> pColors)
{
    CheckBlock(pX, pY, pBlockWidth, pBlockHeight);
    // Tested before the first write, so a mismatch leaves the texels untouched and i cannot run
    // past the span.
    if (pColors.size() != static_cast<std::size_t>(pBlockWidth) * static_cast<std::size_t>(pBlockHeight))
        throw std::invalid_argument("Texture2D: colour count does not match the block");
    std::size_t i = 0;
    for (int y = 0; y < pBlockHeight; ++y)
        for (int x = 0; x < pBlockWidth; ++x) mPixels[Index(pX + x, pY + y)] = Color32(pColors[i++]);
}

void Texture2D::SetPixels32(std::span<const Color32> pColors)
{
    // Keeps the array at width x height entries, which all the index arithmetic relies on.
    if (pColors.size() != mPixels.size()) throw std::invalid_argument("Texture2D: colour count does not match");
    mPixels.assign(pColors.begin(), pColors.end());
}

// Needs no range check, as Wrap brings both coordinates inside. The bilinear filter depends on
// this when it asks for neighbours beyond the border.
Color32 Texture2D::Fetch(int pX, int pY) const
{
    return mPixels[static_cast<std::size_t>(Wrap(pY, mHeight, wrapMode)) * static_cast<std::size_t>(mWidth) +
                   static_cast<std::size_t>(Wrap(pX, mWidth, wrapMode))];
}

Color Texture2D::GetPixelBilinear(float pU, float pV) const
{
    // Texel centres sit at half-texel offsets.
    const float fx = pU * static_cast<float>(mWidth) - 0.5f;
    const float fy = pV * static_cast<float>(mHeight) - 0.5f;
    // floor, not a plain cast, which would round -0.5 up to 0 and make the weight negative. With
    // width 4 and pU = 0, fx is -0.5, so x0 is -1 and tx 0.5: Repeat blends texels 3 and 0
    // equally, Clamp reads texel 0 twice.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const Color c00(Fetch(x0, y0)), c10(Fetch(x0 + 1, y0)), c01(Fetch(x0, y0 + 1)), c11(Fetch(x0 + 1, y0 + 1));
    const Color bottom = c00 * (1 - tx) + c10 * tx;
    const Color top = c01 * (1 - tx) + c11 * tx;
    return bottom * (1 - ty) + top * ty;
}

Color Texture2D::Sample(float pU, float pV) const
{
    // Trilinear takes the bilinear path as well; there is a single level of texels here.
    if (filterMode != FilterMode::Point) return GetPixelBilinear(pU, pV);
    // Texel x covers x/width up to (x+1)/width: with width 4, pU 0.6 gives 2. A pU of exactly 1
    // gives 4, which Fetch turns into 0 under Repeat and 3 under Clamp.
    const int x = static_cast<int>(std::floor(pU * static_cast<float>(mWidth)));
    const int y = static_cast<int>(std::floor(pV * static_cast<float>(mHeight)));
    return Color(Fetch(x, y));
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> pBytes)
{
    if (pBytes.empty() || pBytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, and the copy below counts on four bytes
    // per texel. channels only receives the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(pBytes.data(), static_cast<int>(pBytes.size()), &w, &h, &channels, 4);
    // Nothing has been changed yet, so after bad data the texture keeps its old image.
    if (!decoded) return false;
    mWidth = w;
    mHeight = h;
    mPixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Image files store the top row first; our row 0 is the bottom one.
    for (int y = 0; y < h; ++y)
    {
        // With h = 3, our row 0 reads file row 2.
        const stbi_uc* row = decoded + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x)
            mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
    }
    stbi_image_free(decoded);
    Apply();
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadPNG(const std::filesystem::path& pPath)
{
    std::ifstream in(pPath, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The constructor refuses an empty size, so a 1x1 texture stands in until LoadImage sets the
    // real one.
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (!texture->LoadImage(bytes)) return nullptr;
    texture->name = pPath.stem().string();
    return texture;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const
{
    std::vector<std::uint8_t> flipped(mPixels.size() * 4);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
        {
            const Color32 c = mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) +
                                      static_cast<std::size_t>(x)];
            std::uint8_t* out =
                &flipped[(static_cast<std::size_t>(mHeight - 1 - y) * static_cast<std::size_t>(mWidth) +
                          static_cast<std::size_t>(x)) *
                         4];
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
        }
    std::vector<std::uint8_t> bytes;
    // stb hands over the encoded bytes through a plain function pointer, so the lambda captures
    // nothing and reaches the vector through pContext. It appends, so output arriving in several
    // pieces stays in order.
    auto append = [](void* pContext, void* pData, int pSize)
    {
        auto* out = static_cast<std::vector<std::uint8_t>*>(pContext);
        const auto* begin = static_cast<const std::uint8_t*>(pData);
        out->insert(out->end(), begin, begin + pSize);
    };
    // The last argument is the row stride in bytes. A failed encode gives an empty vector.
    if (!stbi_write_png_to_func(append, &bytes, mWidth, mHeight, 4, flipped.data(), mWidth * 4)) return {};
    return bytes;
}

} // namespace engine
