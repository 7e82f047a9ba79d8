#pragma once
// A text label: UTF-8 text in a font and size, aligned and wrapped inside its rectangle.
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Font;

/// Where text (or children of a layout group) sit inside a rectangle.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class HorizontalWrapMode
{
    Wrap,
    Overflow
};
enum class VerticalWrapMode
{
    Truncate,
    Overflow
};
enum class FontStyle
{
    Normal,
    Bold,
    Italic,
    BoldAndItalic
};

class Text : public Graphic, public ILayoutElement
{
public:
    /// One laid-out line: its characters and width, and its offset from the rectangle's top-left corner.
    struct Line
    {
        std::u32string characters;
        float width = 0.0f;
        Vector2 offset;
    };

    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string pText) { m_text = std::move(pText); }
    /// The font; the interface font when unset.
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Line distance as a multiple of the font's line height.
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    /// Shrink the size (down to resizeTextMinSize) until the text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    /// Width of the widest line without wrapping.
    float preferredWidth() const override;
    /// Height of the text wrapped to the current rectangle's width.
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float flexibleHeight() const override { return -1.0f; }

    /// Lines as they would be drawn at the current size and rectangle (best fit applied).
    std::vector<Line> Layout() const;
    /// The size best fit chooses (fontSize when best fit is off).
    int EffectiveFontSize() const;
    /// The resolved font.
    std::shared_ptr<Font> ResolvedFont() const;

private:
    std::vector<Line> Wrap(float pMaxWidth, int pSize) const;
    std::string m_text;
};
} // namespace engine
