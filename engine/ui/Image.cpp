/*
 * Sizes an image from its sprite and computes which part of its rectangle a fill leaves visible.
 * Preferred sizes scale the sprite's pixels by the canvas reference, and SetNativeSize applies
 * those same values.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine
{
void Image::SetFillAmount(float pAmount) { m_fillAmount = std::clamp(pAmount, 0.0f, 1.0f); }

void Image::SetNativeSize()
{
    Ref<RectTransform> rt = rectTransform();
    if (!rt || !sprite)
        return;
    // Both anchors are brought to one point so that the size delta is the full size, not an
    // addition to a stretched span.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(Vector2(preferredWidth(), preferredHeight()));
}

namespace
{
float SpriteScale(const Image& pImage)
{
    const Ref<Canvas> c = pImage.canvas();
    const float reference = c ? c->referencePixelsPerUnit : 100.0f;
    // A reference of 100 and a sprite at 50 pixels per unit give 2, so a 64-pixel sprite prefers
    // 128.
    return pImage.sprite && pImage.sprite->pixelsPerUnit() > 0.0f ? reference / pImage.sprite->pixelsPerUnit() : 1.0f;
}
} // namespace

float Image::preferredWidth() const { return sprite ? sprite->rect().width * SpriteScale(*this) : 0.0f; }
float Image::preferredHeight() const { return sprite ? sprite->rect().height * SpriteScale(*this) : 0.0f; }

Rect Image::visibleRect() const
{
    const Ref<RectTransform> rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    if (type != Type::Filled)
        return r;
    if (fillMethod == FillMethod::Horizontal)
    {
        const float w = r.width * m_fillAmount;
        // For x -100, width 200 and fill 0.25, origin 1 shows 50 to 100; any other origin shows
        // -100 to -50.
        return fillOrigin == 1 ? Rect(r.xMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height);
    }
    if (fillMethod == FillMethod::Vertical)
    {
        const float h = r.height * m_fillAmount;
        return fillOrigin == 1 ? Rect(r.x, r.yMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h);
    }
    return m_fillAmount > 0.0f ? r : Rect(r.center().x, r.center().y, 0.0f, 0.0f);
}
} // namespace engine
