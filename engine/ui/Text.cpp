/*
 * Turns a UTF-8 string into positioned lines. Wrap decodes the text, strips tags and breaks it for
 * a given width and size; the preferred sizes, the best-fit search and Layout all build on it, so
 * they agree on where lines break. Layout picks the size first, wraps once more at that size,
 * drops lines that do not fit and then sets the offsets. Nothing is cached, so each call wraps the
 * text again.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Rich-text tags (<b>, <color=#fff>, </i>, <size=20>) take no room.
std::u32string StripTags(const std::u32string& pText)
{
    std::u32string out;
    for (std::size_t i = 0; i < pText.size(); ++i)
    {
        if (pText[i] == U'<')
        {
            const std::size_t close = pText.find(U'>', i);
            // A '<' without a closing '>' or with an unknown name is kept as ordinary text, so "a
            // < b" survives.
            if (close != std::u32string::npos)
            {
                std::u32string tag = pText.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == U'/')
                    tag.erase(0, 1);
                const std::size_t eq = tag.find(U'=');
                // Without '=', find returns npos and substr takes the whole tag. "size=20" gives
                // the name "size".
                const std::u32string name = tag.substr(0, eq);
                if (name == U"b" || name == U"i" || name == U"color" || name == U"size" || name == U"material")
                {
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(pText[i]);
    }
    return out;
}

// Besides blanks, a break is allowed after any character from the CJK radicals up to the
// full-width forms, since such scripts are often written without spaces.
bool BreaksAfter(char32_t pC) { return pC == U' ' || pC == U'\t' || (pC >= 0x2E80 && pC <= 0xFFEF); }

void PushTrimmed(std::vector<Text::Line>& pLines, Text::Line pLine, Font& pFont, int pSize)
{
    // Trailing spaces must not count in the width, or centred and right-aligned lines would sit
    // too far left.
    while (!pLine.characters.empty() && pLine.characters.back() == U' ')
        pLine.characters.pop_back();
    pLine.width = pFont.MeasureWidth(pLine.characters, pSize);
    pLines.push_back(std::move(pLine));
}
} // namespace

Text::Text() { raycastTarget = true; }

std::shared_ptr<Font> Text::ResolvedFont() const { return font ? font : Font::Default(); }

// A negative width turns wrapping off, leaving only the breaks at newlines. The result holds at
// least one line, even for empty text.
std::vector<Text::Line> Text::Wrap(float pMaxWidth, int pSize) const
{
    Font& f = *ResolvedFont();
    std::u32string all = Font::DecodeUtf8(m_text);
    if (supportRichText)
        all = StripTags(all);
    std::vector<Line> lines;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = all.find(U'\n', start);
        const std::u32string paragraph = all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        Line line;
        std::size_t lastBreak = std::u32string::npos; // index in line.characters after which we may break
        for (char32_t c : paragraph)
        {
            const float advance = f.Advance(c, pSize);
            // An empty line accepts any character, so one wider than the whole column still gets
            // placed. The 0.01 absorbs rounding error.
            if (pMaxWidth >= 0.0f && !line.characters.empty() && line.width + advance > pMaxWidth + 0.01f)
            {
                // A space at the wrap point takes no room on either line.
                if (c == U' ')
                {
                    PushTrimmed(lines, std::move(line), f, pSize);
                    line = Line();
                    lastBreak = std::u32string::npos;
                    continue;
                }
                std::u32string rest;
                // With room for four equal characters, "ab cd" overflows at 'd': the last break is
                // index 2, "c" is carried over, and the lines become "ab" and "cd". With no break
                // point the word is cut right here.
                if (lastBreak != std::u32string::npos)
                {
                    rest = line.characters.substr(lastBreak + 1);
                    line.characters.resize(lastBreak + 1);
                }
                PushTrimmed(lines, std::move(line), f, pSize);
                line = Line();
                line.characters = std::move(rest);
                line.width = f.MeasureWidth(line.characters, pSize);
                lastBreak = std::u32string::npos;
                for (std::size_t k = 0; k < line.characters.size(); ++k)
                    if (BreaksAfter(line.characters[k]))
                        lastBreak = k;
            }
            line.characters.push_back(c);
            line.width += advance;
            if (BreaksAfter(c))
                lastBreak = line.characters.size() - 1;
        }
        // A paragraph's last line is stored even when empty, which keeps blank lines, and it is
        // not trimmed.
        lines.push_back(std::move(line));
        if (end == std::u32string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

float Text::preferredWidth() const
{
    float widest = 0.0f;
    for (const Line& l : Wrap(-1.0f, fontSize))
        widest = std::max(widest, l.width);
    return std::ceil(widest);
}

float Text::preferredHeight() const
{
    const Ref<RectTransform> rt = rectTransform();
    const float width = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : -1.0f;
    const auto lines = Wrap(width, fontSize);
    // Wrap gives one line for empty text, which would otherwise claim a line's height.
    if (m_text.empty())
        return 0.0f;
    return std::ceil(static_cast<float>(lines.size()) * ResolvedFont()->LineHeight(fontSize) * lineSpacing);
}

int Text::EffectiveFontSize() const
{
    const Ref<RectTransform> rt = rectTransform();
    if (!resizeTextForBestFit || !rt)
        return fontSize;
    const Rect r = rt->rect();
    Font& f = *ResolvedFont();
    // Tries sizes from the largest down and takes the first that fits. The minimum is returned
    // untested, as the fallback when nothing larger fits.
    for (int size = std::max(resizeTextMaxSize, resizeTextMinSize); size > resizeTextMinSize; --size)
    {
        const auto lines = Wrap(horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : -1.0f, size);
        float widest = 0.0f;
        for (const Line& l : lines)
            widest = std::max(widest, l.width);
        if (widest <= r.width + 0.01f && static_cast<float>(lines.size()) * f.LineHeight(size) * lineSpacing <= r.height + 0.01f)
            return size;
    }
    return resizeTextMinSize;
}

std::vector<Text::Line> Text::Layout() const
{
    const Ref<RectTransform> rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect();
    const int size = EffectiveFontSize();
    Font& f = *ResolvedFont();
    std::vector<Line> lines = Wrap(horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : -1.0f, size);
    const float lineHeight = f.LineHeight(size) * lineSpacing;
    if (verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.0f)
    {
        // The small addition keeps a line that fits exactly from being lost when the division
        // lands just below a whole number.
        const std::size_t fit = static_cast<std::size_t>(std::max(0.0f, std::floor(r.height / lineHeight + 0.01f)));
        if (lines.size() > fit)
            lines.resize(fit);
    }
    // Relies on the order of TextAnchor, three columns by three rows. MiddleRight is 5: column 5 %
    // 3 = 2 gives 1.0, row 5 / 3 = 1 gives 0.5.
    const int a = static_cast<int>(alignment);
    const float column = static_cast<float>(a % 3) * 0.5f;
    const float row = static_cast<float>(a / 3) * 0.5f;
    const float total = static_cast<float>(lines.size()) * lineHeight;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        lines[i].offset.x = (r.width - lines[i].width) * column;
        // A block taller than the rectangle starts above it unless aligned to the top: height 40,
        // total 60 and row 0.5 give -10.
        lines[i].offset.y = (r.height - total) * row + static_cast<float>(i) * lineHeight;
    }
    return lines;
}
} // namespace engine
