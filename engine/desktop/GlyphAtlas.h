#pragma once
// Glyphs of the interface font rasterised on demand into one coverage texture (red channel),
// packed in shelves. Glyphs are kept per (character, pixel size).
#include "engine/core/Rect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

namespace engine
{
class Texture2D;

class GlyphAtlas
{
public:
    struct Glyph
    {
        Rect uv;           ///< in the atlas, 0..1
        Vector2 size;      ///< pixels
        Vector2 bearing;   ///< left edge and top above the baseline, pixels
        float advance = 0; ///< pixels
        bool valid = false;
    };

    /// The interface font; an atlas without a face draws nothing (layouts still work).
    explicit GlyphAtlas(const std::filesystem::path& pFont = DefaultFontPath(), int pTextureSize = 2048);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    static std::filesystem::path DefaultFontPath();
    bool hasFace() const { return m_face != nullptr; }

    /// The glyph, rasterised now when new. A full atlas starts over (the texture is cleared).
    const Glyph& Get(char32_t pCharacter, int pPixelSize);
    /// Ascent of the font at a pixel size.
    float Ascent(int pPixelSize);
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    /// Applies pending rasterised glyphs to the texture (once per frame).
    void Flush();
    std::size_t glyphCount() const { return m_glyphs.size(); }

private:
    void Clear();
    void* m_library = nullptr; // FT_Library
    void* m_face = nullptr;    // FT_Face
    int m_selectedSize = 0;
    int m_size;
    std::shared_ptr<Texture2D> m_texture;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
    bool m_dirty = false;
};
} // namespace engine
