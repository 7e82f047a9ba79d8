/*
 * Turns the screen-space canvases into batches of coloured, textured triangles for the flat
 * shader. Build walks the graphics of each canvas in drawing order, picks a batch for each and
 * lets ImageTriangles or AddText append vertices in pixels. Text fills the glyph atlas along the
 * way, so the atlas is flushed after the last canvas. A final pass then converts the collected
 * positions to clip space.
 */
#include "engine/desktop/UiOverlay.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Point where the ray from c at angle a (degrees) leaves the rectangle r.
Vector2 RayToEdge(Vector2 c, float a, const Rect& r)
{
    // The direction has length 1, so t is a distance, and the nearest edge ahead wins. From (50,
    // 50) in a 100 by 100 rectangle at 30 degrees, the right edge is 57.7 away and the top 100, so
    // the ray leaves at about (100, 78.9).
    Vector2 d(std::cos(a * Mathf::Deg2Rad), std::sin(a * Mathf::Deg2Rad));
    float t = Mathf::Infinity;
    // Only edges the ray moves towards are tested, and the small threshold avoids dividing by
    // almost zero when it runs parallel to an axis.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (!std::isfinite(t)) t = 0.0f;
    return c + d * t;
}

// Centre, start angle and sweep of a radial fill.
void RadialFrame(const Image& pImage, const Rect& r, Vector2& pCentre, float& pStart, float& pSweep)
{
    // Angles grow counter-clockwise with y up, so a clockwise fill has a negative sweep.
    const float sign = pImage.fillClockwise ? -1.0f : 1.0f;
    // The mask keeps the origin within the four entries of the tables below.
    const int origin = pImage.fillOrigin & 3;
    switch (pImage.fillMethod)
    {
    case Image::FillMethod::Radial90:
    {
        // The bisector points from the corner into the rectangle, and the fill starts 45 degrees
        // to one side of it. Clockwise from the bottom left starts at 45 + 45 = 90, straight up,
        // and sweeps -90 to end pointing right.
        const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float bisector[4] = {45.0f, -45.0f, -135.0f, 135.0f};
        pCentre = corners[origin];
        pStart = bisector[origin] - sign * 45.0f;
        pSweep = sign * 90.0f;
        break;
    }
    case Image::FillMethod::Radial180:
    {
        // Origins run bottom, right, top, left. Clockwise from the bottom edge starts at 90 + 90 =
        // 180, pointing left, and sweeps over the top to 0.
        const Vector2 edges[4] = {{r.center().x, r.yMin()}, {r.xMax(), r.center().y}, {r.center().x, r.yMax()},
                                  {r.xMin(), r.center().y}};
        const float inward[4] = {90.0f, 180.0f, -90.0f, 0.0f};
        pCentre = edges[origin];
        pStart = inward[origin] - sign * 90.0f;
        pSweep = sign * 180.0f;
        break;
    }
    default:
    {
        const float side[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        pCentre = r.center();
        pStart = side[origin];
        pSweep = sign * 360.0f;
        break;
    }
    }
}
} // namespace

void UiOverlay::ImageTriangles(const Image& pImage, std::vector<FlatBatch::Vertex>& pOut, Color pColor)
{
    Ref<RectTransform> rt = pImage.rectTransform();
    if (!rt) return;
    const Rect full = rt->rect();
    if (full.width <= 0 || full.height <= 0) return;
    Rect uv = pImage.sprite ? pImage.sprite->uvRect() : Rect(0, 0, 1, 1);
    // A material's main texture offset scrolls the picture (a repeating texture wraps around).
    if (pImage.material)
    {
        const Vector2 offset = pImage.material->mainTextureOffset();
        uv.x += offset.x;
        uv.y += offset.y;
    }
    // The UV follows the position within the full rectangle, so a partly filled image is cropped
    // instead of squeezed. Halfway across, a sprite whose UV starts at 0.25 and is 0.5 wide is
    // sampled at 0.5.
    auto emit = [&](Vector2 local) {
        Vector2 t((local.x - full.x) / full.width, (local.y - full.y) / full.height);
        Vector3 world = rt->TransformPoint(Vector3(local.x, local.y, 0.0f));
        pOut.push_back({world, pColor, {uv.x + t.x * uv.width, uv.y + t.y * uv.height}});
    };
    // Horizontal and vertical fills remain rectangles, so visibleRect covers them along with the
    // unfilled types.
    const bool radial = pImage.type == Image::Type::Filled && pImage.fillMethod != Image::FillMethod::Horizontal &&
                        pImage.fillMethod != Image::FillMethod::Vertical;
    if (!radial)
    {
        Rect r = pImage.visibleRect();
        if (r.width <= 0 || r.height <= 0) return;
        Vector2 a(r.xMin(), r.yMin()), b(r.xMin(), r.yMax()), c(r.xMax(), r.yMax()), d(r.xMax(), r.yMin());
        for (Vector2 p : {a, b, c, a, c, d}) emit(p);
        return;
    }
    float amount = Mathf::Clamp01(pImage.fillAmount());
    if (amount <= 0.0f) return;
    Vector2 centre;
    float start = 0, sweep = 0;
    RadialFrame(pImage, full, centre, start, sweep);
    // A full circle gets 64 slices and smaller fills a proportional share, with at least two: half
    // of a 90 degree fill gets 8.
    const int steps = std::max(2, static_cast<int>(std::ceil(64.0f * amount * std::fabs(sweep) / 360.0f)));
    Vector2 previous = RayToEdge(centre, start, full);
    for (int i = 1; i <= steps; ++i)
    {
        // Each angle is computed from the start, so rounding errors do not add up and the last one
        // lands on the end of the fill.
        Vector2 next = RayToEdge(centre, start + sweep * amount * static_cast<float>(i) / static_cast<float>(steps), full);
        emit(centre);
        emit(previous);
        emit(next);
        previous = next;
    }
}

// Looks only at the last batch, because joining an earlier one would change which graphic is
// painted on top. The reference holds only until another batch is added, so callers use it at
// once. A graphic that emits nothing can leave an empty batch behind.
FlatBatch& UiOverlay::BatchFor(std::vector<FlatBatch>& pOut, const Texture2D* pTexture, bool pAlpha)
{
    if (pOut.empty() || pOut.back().texture != pTexture || pOut.back().alphaTexture != pAlpha || pOut.back().world)
    {
        pOut.emplace_back();
        pOut.back().texture = pTexture;
        pOut.back().alphaTexture = pAlpha;
    }
    return pOut.back();
}

void UiOverlay::AddText(const Text& pText, Color pColor, std::vector<FlatBatch::Vertex>& pOut)
{
    Ref<RectTransform> rt = pText.rectTransform();
    if (!rt || pText.text().empty()) return;
    const Rect r = rt->rect();
    const int size = pText.EffectiveFontSize();
    const float ascent = m_glyphs.Ascent(size);
    for (const Text::Line& line : pText.Layout())
    {
        float pen = r.xMin() + line.offset.x;
        // Line offsets count downwards from the top of the rectangle: a top of 100, offset 0 and
        // ascent 16 put the baseline at 84.
        const float baseline = r.yMax() - line.offset.y - ascent;
        for (char32_t ch : line.characters)
        {
            const GlyphAtlas::Glyph& g = m_glyphs.Get(ch, size);
            // An invalid glyph takes no space, since its advance is skipped too.
            if (!g.valid) continue;
            if (g.size.x > 0 && g.size.y > 0)
            {
                // The vertical bearing is the height of the glyph's top above the baseline, so the
                // bottom follows by subtracting its size.
                float x0 = pen + g.bearing.x, y1 = baseline + g.bearing.y;
                float x1 = x0 + g.size.x, y0 = y1 - g.size.y;
                auto at = [&](float x, float y, float u, float v) {
                    pOut.push_back({rt->TransformPoint(Vector3(x, y, 0.0f)), pColor,
                                    {g.uv.x + u * g.uv.width, g.uv.y + v * g.uv.height}});
                };
                at(x0, y0, 0, 0);
                at(x0, y1, 0, 1);
                at(x1, y1, 1, 1);
                at(x0, y0, 0, 0);
                at(x1, y1, 1, 1);
                at(x1, y0, 1, 0);
            }
            pen += g.advance;
        }
    }
}

void UiOverlay::Build(std::vector<FlatBatch>& pOut, int pWidth, int pHeight)
{
    // A minimum of 1 keeps the clip space division below away from zero, for example with a
    // minimised window.
    m_width = std::max(1, pWidth);
    m_height = std::max(1, pHeight);
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace) canvases.push_back(c);
    // Canvases with a lower sortingOrder go first, and the stable sort keeps equal ones in the
    // order of AllCanvases.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    // Batches from this index on are converted at the end; those before it keep their positions.
    const size_t first = pOut.size();
    for (Canvas* canvas : canvases)
    {
        canvas->Refresh();
        for (const Ref<Graphic>& graphic : canvas->gameObject()->GetComponentsInChildren<Graphic>())
        {
            if (!graphic->isActiveAndEnabled()) continue;
            Color color = graphic->color;
            // The effective alpha replaces the alpha of the colour, and a graphic at 0 or below is
            // skipped before it costs a batch.
            color.a = graphic->effectiveAlpha();
            if (color.a <= 0.0f) continue;
            if (const Image* image = dynamic_cast<const Image*>(graphic.Get()))
            {
                // An image without a sprite gets a null texture, which keeps it apart from
                // textured batches.
                const Texture2D* texture = image->sprite ? image->sprite->texture().get() : nullptr;
                ImageTriangles(*image, BatchFor(pOut, texture, false).vertices, color);
            }
            else if (const Text* text = dynamic_cast<const Text*>(graphic.Get()))
            {
                AddText(*text, color, BatchFor(pOut, m_glyphs.texture().get(), true).vertices);
            }
        }
    }
    // All glyphs of the frame are in the atlas by now, so one upload is enough. The loop below
    // maps x = 0, 960 and 1920 on a 1920 wide screen to -1, 0 and 1.
    m_glyphs.Flush();
    // Screen pixels (origin bottom-left) to clip space.
    for (size_t i = first; i < pOut.size(); ++i)
        for (FlatBatch::Vertex& v : pOut[i].vertices)
            v.position = {v.position.x / static_cast<float>(m_width) * 2.0f - 1.0f,
                          v.position.y / static_cast<float>(m_height) * 2.0f - 1.0f, 0.0f};
}
} // namespace engine
