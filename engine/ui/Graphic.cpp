/*
 * Works out a widget's opacity and pointer hits by walking from its own object up through its
 * parents and reading the enabled canvas groups on each. Both walks end at the root or after the
 * first object where such a group sets ignoreParentGroups.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine
{
Ref<RectTransform> Graphic::rectTransform() const { return transform().As<RectTransform>(); }

Ref<Canvas> Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

float Graphic::effectiveAlpha() const
{
    float alpha = color.a;
    for (const Transform* t = transform().Get(); t; t = t->parentRaw())
    {
        bool stop = false;
        for (const Ref<CanvasGroup>& g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled())
            {
                // With color.a 0.8 and two nested groups at 0.5 the result is 0.2; if the nearer
                // group ignores its parents it is 0.4.
                alpha *= g->alpha;
                stop = stop || g->ignoreParentGroups;
            }
        if (stop)
            break;
    }
    return alpha;
}

bool Graphic::Raycast(Vector2 pScreenPoint) const
{
    for (const Transform* t = transform().Get(); t; t = t->parentRaw())
    {
        bool stop = false;
        for (const Ref<CanvasGroup>& g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled())
            {
                // A non-blocking group rejects the hit at once, even if it also ignores its parent
                // groups.
                if (!g->blocksRaycasts)
                    return false;
                stop = stop || g->ignoreParentGroups;
            }
        if (stop)
            break;
    }
    const Ref<RectTransform> rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, pScreenPoint);
}
} // namespace engine
