/*
 * Keeps root canvases matched to the screen and lists every canvas for the rest of the interface.
 * Constructors and the destructor maintain the shared registry, which AllCanvases filters. Refresh
 * asks the CanvasScaler on the same object for a scale, then sizes the rectangle in canvas units
 * so that size times scale gives the screen in pixels.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/NeverDestroyed.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
std::vector<Canvas*>& Registry()
{
    // Outlives the scene's objects at exit (they unlist themselves from it).
    static NeverDestroyed<std::vector<Canvas*>> canvases;
    return canvases.get();
}
} // namespace

float CanvasScaler::ScaleFor(Vector2 pScreenSize, float pDpi) const
{
    switch (uiScaleMode)
    {
    case ScaleMode::ScaleWithScreenSize: {
        // An axis without a reference size would divide by zero, so the canvas stays unscaled.
        if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
            return 1.0f;
        const float w = pScreenSize.x / referenceResolution.x;
        const float h = pScreenSize.y / referenceResolution.y;
        switch (screenMatchMode)
        {
        case ScreenMatchMode::Expand:
            // With ratios 2 and 1, Expand takes 1 and the canvas grows past the reference width;
            // Shrink takes 2 and halves its height.
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
        default: {
            const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms treats doubling and halving as equal steps: ratios 2 and 0.5 at
            // t 0.5 give 1, where a plain average gives 1.25.
            return std::pow(2.0f, std::log2(w) * (1.0f - t) + std::log2(h) * t);
        }
        }
    }
    case ScaleMode::ConstantPhysicalSize:
        return pDpi > 0.0f && defaultSpriteDPI > 0.0f ? pDpi / defaultSpriteDPI : 1.0f;
    default:
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
}

Canvas::Canvas()
{
    UISystem::EnsureRunning();
    Registry().push_back(this);
}

Canvas::Canvas(const Canvas& pOther)
    : Behaviour(pOther), renderMode(pOther.renderMode), sortingOrder(pOther.sortingOrder),
      overrideSorting(pOther.overrideSorting), referencePixelsPerUnit(pOther.referencePixelsPerUnit)
{
    Registry().push_back(this);
}

Canvas::~Canvas() { std::erase(Registry(), this); }

std::vector<Canvas*> Canvas::AllCanvases()
{
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->gameObject() && c->isActiveAndEnabled())
            out.push_back(c);
    return out;
}

bool Canvas::isRootCanvas() const
{
    const Transform* parent = transform()->parentRaw();
    // The search starts at the parent, so this object's own canvas does not count.
    return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas()
{
    Canvas* root = this;
    // Each canvas found higher up replaces the last, so the topmost wins.
    for (Transform* t = transform()->parentRaw(); t; t = t->parentRaw())
        if (Ref<Canvas> c = t->gameObject()->GetComponent<Canvas>())
            root = c.Get();
    return root;
}

Rect Canvas::pixelRect() const
{
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::Awake() { Refresh(); }
void Canvas::OnEnable() { Refresh(); }

void Canvas::Refresh()
{
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace)
        return;
    Ref<RectTransform> rt = transform().As<RectTransform>();
    if (!rt)
        rt = gameObject()->AddComponent<RectTransform>();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
    const float scale = scaler ? scaler->ScaleFor(screen, Screen::dpi()) : 1.0f;
    // A 1600 x 900 screen at scale 2 gives 800 x 450 units.
    const Vector2 size(screen.x / scale, screen.y / scale);
    if (scale == m_scaleFactor && rt->sizeDelta() == size && rt->pivot() == Vector2(0.5f, 0.5f) &&
        rt->localScale() == Vector3(scale, scale, 1.0f))
        return;
    m_scaleFactor = scale;
    rt->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    rt->SetPivot(Vector2(0.5f, 0.5f));
    rt->SetLocalScale(Vector3(scale, scale, 1.0f));
    rt->SetLocalRotation(Quaternion::identity());
    rt->SetSizeDelta(size);
    // The pivot is the centre, so half the screen size makes the rectangle start at zero.
    rt->SetAnchoredPosition(Vector2(screen.x * 0.5f, screen.y * 0.5f));
}
} // namespace engine
