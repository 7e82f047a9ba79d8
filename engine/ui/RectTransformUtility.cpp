/*
 * Tests points by undoing the rectangle's transform, so the comparison runs against its unrotated
 * local rect.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::RectTransformUtility
{
bool ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& pRect, Vector2 pScreenPoint, Vector2& pLocalPoint)
{
    if (!pRect)
        return false;
    // Uses the rectangle's own depth, since a screen point has none.
    const Vector3 local = pRect->InverseTransformPoint(Vector3(pScreenPoint.x, pScreenPoint.y, pRect->position().z));
    // A transform that cannot be inverted, such as one scaled to zero, may give infinite or NaN
    // coordinates; pLocalPoint then stays unchanged.
    if (!std::isfinite(local.x) || !std::isfinite(local.y))
        return false;
    pLocalPoint = Vector2(local.x, local.y);
    return true;
}

bool RectangleContainsScreenPoint(const Ref<RectTransform>& pRect, Vector2 pScreenPoint)
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(pRect, pScreenPoint, local))
        return false;
    const Rect r = pRect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 WorldToScreenPoint(Vector3 pWorldPoint) { return Vector2(pWorldPoint.x, pWorldPoint.y); }
} // namespace engine::RectTransformUtility
