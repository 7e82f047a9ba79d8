/*
 * Supplies text metrics and glyph bitmaps from a FreeType face, or estimates them from the pixel
 * size when there is no face. Advances and line metrics are computed on first request and cached
 * per size. Measuring and rendering share the face's current size and its single glyph slot, so
 * SelectSize has to run before a load and results must be copied out before the next one. Because
 * these calls change the face and the caches, one Font must not be used by two threads at once.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>

namespace engine
{
namespace
{
// FreeType is started on first use, and a failure is remembered as null rather than retried. The
// library is never closed, so faces released during static destruction still have a live library
// behind them.
FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            lib = nullptr;
        return lib;
    }();
    return library;
}

// Chooses the estimated width in Advance, which matters when no glyph can be loaded: U+4E2D counts
// as wide, U+0041 does not.
bool IsWide(char32_t pC)
{
    return (pC >= 0x1100 && pC <= 0x115F) || (pC >= 0x2E80 && pC <= 0xA4CF) || (pC >= 0xAC00 && pC <= 0xD7A3) ||
           (pC >= 0xF900 && pC <= 0xFAFF) || (pC >= 0xFE30 && pC <= 0xFE4F) || (pC >= 0xFF00 && pC <= 0xFF60) ||
           (pC >= 0xFFE0 && pC <= 0xFFE6) || (pC >= 0x20000 && pC <= 0x3FFFD);
}

const char* const kDefaultFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
};
} // namespace

void Font::FaceDeleter::operator()(void* pFace) const
{
    if (pFace)
        FT_Done_Face(static_cast<FT_Face>(pFace));
}

Font::Font() = default;

// The face is held as a plain void pointer, so it must be released by hand here; the deleter
// accepts null, as in a Fixed font.
Font::~Font() { FaceDeleter()(m_face); }

std::shared_ptr<Font> Font::Fixed()
{
    auto font = std::make_shared<Font>();
    font->m_name = "Fixed";
    return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& pPath, int pFaceIndex)
{
    FT_Library lib = Library();
    if (!lib)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, pPath.c_str(), pFaceIndex, &face) != 0)
        return nullptr;
    auto font = std::make_shared<Font>();
    font->m_face = face;
    // A face may carry no family name, in which case the file name without its extension is used.
    font->m_name = face->family_name ? face->family_name : pPath.stem().string();
    return font;
}

std::shared_ptr<Font> Font::Default()
{
    // The search runs once per process: the environment variable first, then the listed files, and
    // the first that loads wins. Later changes to the variable have no effect. The result is never
    // null, because Fixed stands in at the end.
    static std::shared_ptr<Font> font = [] {
        std::vector<std::filesystem::path> candidates;
        if (const char* env = std::getenv("VM_UI_FONT"); env && *env)
            candidates.emplace_back(env);
        for (const char* file : kDefaultFontFiles)
            candidates.emplace_back(file);
        for (const auto& file : candidates)
            if (auto loaded = Load(file))
                return loaded;
        log::Warning("Interface font not found; text sizes are estimated", "Font");
        return Fixed();
    }();
    return font;
}

// Both arguments are ignored, and callers get the same shared instance and caches as from Default.
std::shared_ptr<Font> Font::CreateDynamicFontFromOSFont(const std::string&, int) { return Default(); }

void Font::SelectSize(int pSize)
{
    // Setting the size is skipped when the face already has it, so every size change must go
    // through here or m_selectedSize goes stale. Callers rule out sizes of zero or less
    // beforehand.
    if (m_face && m_selectedSize != pSize)
    {
        FT_Set_Pixel_Sizes(static_cast<FT_Face>(m_face), 0, static_cast<FT_UInt>(pSize));
        m_selectedSize = pSize;
    }
}

float Font::Advance(char32_t pCharacter, int pSize)
{
    if (pSize <= 0)
        return 0.0f;
    // The size fills the upper 32 bits and the character the lower 32, so no two pairs share a
    // key.
    const std::uint64_t key = (static_cast<std::uint64_t>(pSize) << 32) | pCharacter;
    if (auto it = m_advances.find(key); it != m_advances.end())
        return it->second;
    // The estimate at size 20 is 20 pixels for a wide character and 11 for others; it also stands
    // when the face fails to load the character.
    float advance = static_cast<float>(pSize) * (IsWide(pCharacter) ? 1.0f : 0.55f);
    if (m_face)
    {
        SelectSize(pSize);
        FT_Face face = static_cast<FT_Face>(m_face);
        // FreeType gives the advance in 64ths of a pixel, so 704 becomes 11.0.
        if (FT_Load_Char(face, pCharacter, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
            advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    }
    m_advances.emplace(key, advance);
    return advance;
}

float Font::LineHeight(int pSize)
{
    if (pSize <= 0)
        return 0.0f;
    auto it = m_lineMetrics.find(pSize);
    if (it == m_lineMetrics.end())
    {
        std::pair<float, float> metrics(static_cast<float>(pSize) * 1.2f, static_cast<float>(pSize) * 0.95f);
        if (m_face)
        {
            SelectSize(pSize);
            const FT_Size_Metrics& m = static_cast<FT_Face>(m_face)->size->metrics;
            metrics = {static_cast<float>(m.height) / 64.0f, static_cast<float>(m.ascender) / 64.0f};
        }
        it = m_lineMetrics.emplace(pSize, metrics).first;
    }
    return it->second.first;
}

float Font::Ascent(int pSize)
{
    // Called for its side effect of filling the cache. A size of zero or less adds no entry, which
    // is why the lookup below can miss and answer 0.
    LineHeight(pSize);
    auto it = m_lineMetrics.find(pSize);
    return it == m_lineMetrics.end() ? 0.0f : it->second.second;
}

float Font::MeasureWidth(std::u32string_view pText, int pSize)
{
    float width = 0.0f;
    for (char32_t c : pText)
        width += Advance(c, pSize);
    return width;
}

GlyphBitmap Font::RenderGlyph(char32_t pCharacter, int pSize)
{
    GlyphBitmap out;
    // Taken before the render load, since Advance may itself load a glyph into the shared slot. It
    // also keeps the advance valid when the bitmap stays empty.
    out.advance = Advance(pCharacter, pSize);
    if (!m_face || pSize <= 0)
        return out;
    SelectSize(pSize);
    FT_Face face = static_cast<FT_Face>(m_face);
    if (FT_Load_Char(face, pCharacter, FT_LOAD_RENDER) != 0)
        return out;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.bearingX = face->glyph->bitmap_left;
    out.bearingY = face->glyph->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int row = 0; row < out.height; ++row)
    {
        // Source rows are pitch bytes apart, which may exceed the width, so rows are copied one by
        // one into a tightly packed buffer.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    return out;
}

std::u32string Font::DecodeUtf8(std::string_view pText)
{
    std::u32string out;
    out.reserve(pText.size());
    std::size_t i = 0;
    while (i < pText.size())
    {
        const unsigned char c = static_cast<unsigned char>(pText[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // For multi-byte sequences this catches text that ends too early, such as a lone 0xE4 as
        // the last byte; a single byte always passes.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= pText.size() + (extra == 0 ? 1 : 0))
        {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char cc = static_cast<unsigned char>(pText[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        {
            out.push_back(0xFFFD);
            // Advancing by one byte rather than the whole sequence lets decoding resume at a valid
            // character right after the broken lead byte.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}
} // namespace engine
