#pragma once
// Glyph metrics (and later the glyph atlas) from a font file through FreeType; the default is the CJK font
// the interface texts are written for. Without a usable font file, fixed metrics stand in so layouts still
// work headless.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{
/// A rendered glyph: an 8-bit coverage bitmap (rows from the top) and where it sits on the pen position.
struct GlyphBitmap
{
    int width = 0;
    int height = 0;
    /// From the pen position to the bitmap's left edge, and from the baseline up to its top edge.
    int bearingX = 0;
    int bearingY = 0;
    float advance = 0.0f;
    std::vector<std::uint8_t> coverage;
};

class Font
{
public:
    /// The interface font (WenQuanYi Micro Hei), loaded once; falls back to fixed metrics when missing.
    static std::shared_ptr<Font> Default();
    /// A font file (collections: the face index); null when FreeType cannot open it.
    static std::shared_ptr<Font> Load(const std::filesystem::path& pPath, int pFaceIndex = 0);
    /// The default font under another name (system fonts are not searched).
    static std::shared_ptr<Font> CreateDynamicFontFromOSFont(const std::string& pName, int pSize);
    /// A font with fixed metrics: half an em for Latin text, a full em for CJK.
    static std::shared_ptr<Font> Fixed();

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return m_name; }
    /// True when metrics come from a real font file.
    bool hasFace() const { return m_face != nullptr; }

    /// Horizontal advance of one character at a pixel size.
    float Advance(char32_t pCharacter, int pSize);
    /// Distance between two baselines at a pixel size.
    float LineHeight(int pSize);
    /// Height above the baseline at a pixel size.
    float Ascent(int pSize);
    /// Advance width of a whole line.
    float MeasureWidth(std::u32string_view pText, int pSize);

    /// The glyph's coverage bitmap at a pixel size (for the glyph atlas); an empty bitmap without a font file.
    GlyphBitmap RenderGlyph(char32_t pCharacter, int pSize);

    /// UTF-8 to code points; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view pText);

private:
    void SelectSize(int pSize);
    struct FaceDeleter
    {
        void operator()(void* pFace) const;
    };
    std::string m_name;
    void* m_face = nullptr; // FT_Face
    int m_selectedSize = 0;
    std::unordered_map<std::uint64_t, float> m_advances;
    std::unordered_map<int, std::pair<float, float>> m_lineMetrics; // size -> (line height, ascent)
};
} // namespace engine
