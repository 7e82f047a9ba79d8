/*
 * Turns characters into rectangles of a shared texture with FreeType, and remembers each result so
 * that a glyph is rendered once per size until the atlas is cleared. Get places new bitmaps left
 * to right in rows, and Clear starts over when no row is left. Pixels written by either only mark
 * the texture as dirty, and Flush applies them, so it has to run after the last Get and before
 * drawing. Get and Ascent share one face and the record of its selected size.
 */
#include "engine/desktop/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace engine
{
namespace
{
// The size fills the upper 32 bits and the character the lower 32, so two different pairs cannot
// collide.
std::uint64_t Key(char32_t pCharacter, int pSize)
{
    return (static_cast<std::uint64_t>(pSize) << 32) | static_cast<std::uint64_t>(pCharacter);
}
} // namespace

std::filesystem::path GlyphAtlas::DefaultFontPath()
{
    for (const char* p : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc"})
        if (std::filesystem::exists(p)) return p;
    return {};
}

GlyphAtlas::GlyphAtlas(const std::filesystem::path& pFont, int pTextureSize) : m_size(pTextureSize)
{
    // The texture is made before the font is opened, so texture() has an object to return even
    // when the constructor leaves early.
    m_texture = std::make_shared<Texture2D>(m_size, m_size);
    m_texture->name = "GlyphAtlas";
    m_texture->filterMode = FilterMode::Bilinear;
    m_texture->wrapMode = TextureWrapMode::Clamp;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    m_library = library;
    FT_Face face = nullptr;
    if (pFont.empty() || FT_New_Face(library, pFont.string().c_str(), 0, &face) != 0)
    {
        log::Warning("interface font not found; text is not drawn", "GlyphAtlas");
        return;
    }
    m_face = face;
}

GlyphAtlas::~GlyphAtlas()
{
    // The face belongs to the library and must be released first.
    if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

void GlyphAtlas::Clear()
{
    // Ends the life of every reference that Get returned from the map.
    m_glyphs.clear();
    m_penX = m_penY = 1;
    m_rowHeight = 0;
    std::vector<Color32> clear(static_cast<size_t>(m_size) * static_cast<size_t>(m_size), Color32(0, 0, 0, 0));
    m_texture->SetPixels32(clear);
    m_dirty = true;
}

float GlyphAtlas::Ascent(int pPixelSize)
{
    // Without a face the ascent is estimated, so size 20 gives 16 and text can still be laid out.
    if (!m_face) return static_cast<float>(pPixelSize) * 0.8f;
    FT_Face face = static_cast<FT_Face>(m_face);
    if (m_selectedSize != pPixelSize)
    {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pPixelSize));
        m_selectedSize = pPixelSize;
    }
    // FreeType metrics count in 1/64 pixel: an ascender of 1216 is 19 pixels.
    return static_cast<float>(face->size->metrics.ascender) / 64.0f;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t pCharacter, int pPixelSize)
{
    static const Glyph kNone{};
    auto found = m_glyphs.find(Key(pCharacter, pPixelSize));
    if (found != m_glyphs.end()) return found->second;
    if (!m_face || pPixelSize <= 0 || pPixelSize > 256) return kNone;

    FT_Face face = static_cast<FT_Face>(m_face);
    if (m_selectedSize != pPixelSize)
    {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pPixelSize));
        m_selectedSize = pPixelSize;
    }
    Glyph glyph;
    // A character that fails to load is stored as an invalid glyph, so it is not tried again on
    // the next call.
    if (FT_Load_Char(face, pCharacter, FT_LOAD_RENDER) != 0) return m_glyphs[Key(pCharacter, pPixelSize)] = glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    glyph.bearing = {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top)};
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    glyph.valid = true;
    // A space has no bitmap but stays valid, because its advance still moves the pen.
    if (w > 0 && h > 0)
    {
        // With a 2048 texture, a pen at 2030 and a width of 20, 2051 passes the edge, so a new row
        // starts below the tallest glyph of this one.
        if (m_penX + w + 1 > m_size)
        {
            m_penX = 1;
            m_penY += m_rowHeight + 1;
            m_rowHeight = 0;
        }
        if (m_penY + h + 1 > m_size)
        {
            Clear();
            return Get(pCharacter, pPixelSize);
        }
        // Bitmap rows run top down; texture rows run bottom up.
        std::vector<Color> block(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Rows are pitch bytes apart, which need not equal the width.
                float c = bitmap.buffer[y * bitmap.pitch + x] / 255.0f;
                block[static_cast<size_t>((h - 1 - y) * w + x)] = Color(c, c, c, c);
            }
        m_texture->SetPixels(m_penX, m_penY, w, h, block);
        const float s = static_cast<float>(m_size);
        glyph.uv = Rect(static_cast<float>(m_penX) / s, static_cast<float>(m_penY) / s, static_cast<float>(w) / s,
                        static_cast<float>(h) / s);
        // The spare pixel keeps bilinear filtering from picking up the neighbouring glyph.
        m_penX += w + 1;
        if (h > m_rowHeight) m_rowHeight = h;
        m_dirty = true;
    }
    return m_glyphs[Key(pCharacter, pPixelSize)] = glyph;
}

void GlyphAtlas::Flush()
{
    if (!m_dirty) return;
    m_texture->Apply();
    m_dirty = false;
}
} // namespace engine
