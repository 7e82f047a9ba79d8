#pragma once
// A picture widget: a sprite (or plain colour) drawn over the rectangle, optionally only partly (filled).
#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <memory>

namespace engine
{
class Sprite;

class Image : public Graphic, public ILayoutElement
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Tiled,
        Filled
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360
    };
    /// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    enum class Origin
    {
        Bottom = 0,
        Right = 1,
        Top = 2,
        Left = 3
    };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Visible part 0..1 of a filled image.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float pAmount);
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    /// Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    /// For linear fills, the part of the rectangle (local, relative to the pivot) that shows; the whole
    /// rectangle for other types.
    Rect visibleRect() const;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }

private:
    float m_fillAmount = 1.0f;
};
} // namespace engine
