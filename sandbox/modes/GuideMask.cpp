/*
 * Recomputes the hole in late update from the target's current rectangle, then lays four panels
 * round it so that together they cover the rest of the screen. Everything is worked out in screen
 * pixels; only the panel sizes are converted to canvas units. The caller can run the same layout
 * at once after changing the target.
 */
#include "sandbox/modes/GuideMask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void GuideMask::SetBlocking(bool pBlocking)
{
    for (const auto& panel : panels)
        if (panel) panel->raycastTarget = pBlocking;
}

void GuideMask::LateUpdate()
{
    Follow();
}

void GuideMask::Follow()
{
    const auto own = gameObject()->GetComponent<engine::RectTransform>();
    if (!own) return;
    const engine::Rect screen = own->worldRect();
    // The fallback is an empty hole in the centre: on a screen 1080 high, the bottom and top
    // panels take 540 each and the side panels have no height.
    engine::Rect hole(screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f, 0, 0);
    if (target && target->gameObject()->activeInHierarchy())
    {
        const engine::Rect r = target->worldRect();
        // Clamping keeps every panel size from going negative when the target sticks out of the
        // screen. One wholly past the right edge gives x0 = x1 = xMax.
        const float x0 = std::clamp(r.xMin(), screen.xMin(), screen.xMax());
        const float x1 = std::clamp(r.xMax(), screen.xMin(), screen.xMax());
        const float y0 = std::clamp(r.yMin(), screen.yMin(), screen.yMax());
        const float y1 = std::clamp(r.yMax(), screen.yMin(), screen.yMax());
        hole = engine::Rect::MinMaxRect(x0, y0, x1, y1);
    }
    m_hole = target ? hole : engine::Rect();
    // On a 1920x1080 screen with a hole from (100, 200) to (300, 260), the parts are 1920x200,
    // 1920x820, 100x60 and 1620x60. The order must match that of panels.
    const engine::Rect parts[4] = {
        engine::Rect::MinMaxRect(screen.xMin(), screen.yMin(), screen.xMax(), hole.yMin()),
        engine::Rect::MinMaxRect(screen.xMin(), hole.yMax(), screen.xMax(), screen.yMax()),
        engine::Rect::MinMaxRect(screen.xMin(), hole.yMin(), hole.xMin(), hole.yMax()),
        engine::Rect::MinMaxRect(hole.xMax(), hole.yMin(), screen.xMax(), hole.yMax()),
    };
    engine::Canvas* canvas = nullptr;
    if (auto c = gameObject()->GetComponentInParent<engine::Canvas>()) canvas = c->rootCanvas();
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    for (std::size_t i = 0; i < panels.size(); ++i)
    {
        if (!panels[i]) continue;
        const auto rt = panels[i]->gameObject()->GetComponent<engine::RectTransform>();
        // At a scale factor of 2, a part 1920 pixels wide needs a size of 960. The position stays
        // in pixels and is the part's centre, which suits panels with a central pivot.
        rt->SetSizeDelta(engine::Vector2(parts[i].width, parts[i].height) / scale);
        rt->SetPosition(engine::Vector3(parts[i].x + parts[i].width * 0.5f, parts[i].y + parts[i].height * 0.5f, 0));
    }
}
