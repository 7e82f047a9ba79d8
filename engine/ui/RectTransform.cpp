/*
 * Keeps an anchored rectangle and its transform's local position in step. The two positions differ
 * by AnchorReference, and m_appliedLocal remembers the local position last accounted for, which
 * lets Sync notice a move made directly on the transform. Setters therefore sync first, change
 * their fields, then call ApplyPosition. Changes that can alter the rectangle are also passed down
 * to child rectangles through LayoutChildren.
 */
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
Vector2 Mul(Vector2 pA, Vector2 pB) { return {pA.x * pB.x, pA.y * pB.y}; }
} // namespace

// The copy starts unsynced, so its first Sync derives the anchored position from its own local
// position and parent.
RectTransform::RectTransform(const RectTransform& pOther)
    : Transform(pOther), m_anchorMin(pOther.m_anchorMin), m_anchorMax(pOther.m_anchorMax), m_pivot(pOther.m_pivot),
      m_sizeDelta(pOther.m_sizeDelta), m_anchored(pOther.anchoredPosition()), m_synced(false)
{
}

Rect RectTransform::ParentRect() const
{
    const Transform* parent = parentRaw();
    if (const auto* rt = dynamic_cast<const RectTransform*>(parent))
        return rt->rect();
    return Rect();
}

// The anchor point in the parent's local space. For a parent 200 wide with a centred pivot,
// anchors 0 and 1 and an own pivot of 0.25 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const
{
    const Rect parent = ParentRect();
    const Vector2 anchor = m_anchorMin + Mul(m_anchorMax - m_anchorMin, m_pivot);
    return parent.position() + Mul(parent.size(), anchor);
}

// Const with mutable fields so that getters can call it too.
void RectTransform::Sync() const
{
    const Vector3 local = localPosition();
    if (!m_synced)
    {
        m_anchored = Vector2(local.x, local.y) - AnchorReference();
        m_appliedLocal = Vector2(local.x, local.y);
        m_synced = true;
    }
    else if (local.x != m_appliedLocal.x || local.y != m_appliedLocal.y)
    {
        // Only the difference is added: a move from 10 to 15 adds 5. Recomputing from the anchor
        // reference would mix a resize of the parent into the anchored position.
        m_anchored += Vector2(local.x, local.y) - m_appliedLocal;
        m_appliedLocal = Vector2(local.x, local.y);
    }
}

void RectTransform::ApplyPosition()
{
    const Vector2 at = AnchorReference() + m_anchored;
    // Recorded before the transform is written, so a Sync during that write would not take it for
    // an outside move.
    m_appliedLocal = at;
    m_synced = true;
    const Vector3 local = localPosition();
    if (local.x != at.x || local.y != at.y)
        SetLocalPosition(Vector3(at.x, at.y, local.z));
}

void RectTransform::LayoutChildren()
{
    // Recurses through ForceUpdateRectTransforms; a child that is not a rectangle ends the descent
    // on its branch.
    for (Transform* child : childrenView())
        if (auto* rt = dynamic_cast<RectTransform*>(child))
            rt->ForceUpdateRectTransforms();
}

void RectTransform::ForceUpdateRectTransforms()
{
    // Must come before ApplyPosition, which would otherwise overwrite a position set directly on
    // the transform.
    Sync();
    ApplyPosition();
    LayoutChildren();
}

void RectTransform::OnParentChanged()
{
    // A new parent keeps the local pose: what was the local position is the anchored position now.
    m_synced = false;
    Sync();
    LayoutChildren();
}

Vector2 RectTransform::anchoredPosition() const
{
    Sync();
    return m_anchored;
}

void RectTransform::SetAnchoredPosition(Vector2 pValue)
{
    Sync();
    m_anchored = pValue;
    ApplyPosition();
}

void RectTransform::SetAnchorMin(Vector2 pValue) { SetAnchors(pValue, m_anchorMax); }
void RectTransform::SetAnchorMax(Vector2 pValue) { SetAnchors(m_anchorMin, pValue); }

// The anchored position and size delta are kept, so the rectangle moves with its anchors and
// resizes when their distance changes.
void RectTransform::SetAnchors(Vector2 pMin, Vector2 pMax)
{
    Sync();
    m_anchorMin = pMin;
    m_anchorMax = pMax;
    ApplyPosition();
    LayoutChildren();
}

void RectTransform::SetPivot(Vector2 pValue)
{
    Sync();
    // The anchored position stays, so the rectangle itself shifts: with coinciding anchors and
    // width 100, a pivot going from 0.5 to 0 moves it 50 to the right.
    m_pivot = pValue;
    ApplyPosition();
    LayoutChildren();
}

void RectTransform::SetSizeDelta(Vector2 pValue)
{
    Sync();
    m_sizeDelta = pValue;
    ApplyPosition();
    LayoutChildren();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(m_sizeDelta, m_pivot); }

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Mul(m_sizeDelta, Vector2(1.0f - m_pivot.x, 1.0f - m_pivot.y));
}

void RectTransform::SetOffsetMin(Vector2 pValue)
{
    // offsetMin() also syncs, so m_anchored is current below. The upper-right corner stays put:
    // width 100, centred pivot and anchored 30, moved from -20 to 0, give width 80 and anchored
    // 40, with the upper offset still 80.
    const Vector2 shift = pValue - offsetMin();
    m_sizeDelta = m_sizeDelta - shift;
    m_anchored = m_anchored + Mul(shift, Vector2(1.0f - m_pivot.x, 1.0f - m_pivot.y));
    ApplyPosition();
    LayoutChildren();
}

void RectTransform::SetOffsetMax(Vector2 pValue)
{
    // The mirror case: the size grows by the shift, the pivot follows by its own fraction, and the
    // lower-left corner stays.
    const Vector2 shift = pValue - offsetMax();
    m_sizeDelta = m_sizeDelta + shift;
    m_anchored = m_anchored + Mul(shift, m_pivot);
    ApplyPosition();
    LayoutChildren();
}

Rect RectTransform::rect() const
{
    // Walks up through the parents on each call. A parent width of 200, anchors 0 and 1 and a size
    // delta of -20 give 180.
    const Vector2 size = Mul(ParentRect().size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    return Rect(-Mul(size, m_pivot), size);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners)
        c = TransformPoint(c);
    return corners;
}

Rect RectTransform::worldRect() const
{
    const auto c = GetWorldCorners();
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (const Vector3& v : c)
    {
        xMin = std::min(xMin, v.x);
        xMax = std::max(xMax, v.x);
        yMin = std::min(yMin, v.y);
        yMax = std::max(yMax, v.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis pAxis, float pSize)
{
    Sync();
    const int i = pAxis == Axis::Horizontal ? 0 : 1;
    const float parentSize = ParentRect().size()[i];
    // Takes off what the anchors already span: 150 wanted in a parent of 200 with anchors 0 and 1
    // stores -50.
    m_sizeDelta[i] = pSize - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    ApplyPosition();
    LayoutChildren();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge pEdge, float pInset, float pSize)
{
    Sync();
    const int i = (pEdge == Edge::Left || pEdge == Edge::Right) ? 0 : 1;
    const bool fromMax = pEdge == Edge::Right || pEdge == Edge::Top;
    const float anchor = fromMax ? 1.0f : 0.0f;
    // Both anchors collapse onto the chosen edge, so pSize can be stored directly as the size
    // delta.
    m_anchorMin[i] = anchor;
    m_anchorMax[i] = anchor;
    m_sizeDelta[i] = pSize;
    // Right edge, inset 10, size 100 and a centred pivot give -10 - 50 = -60; the left edge gives
    // 60.
    m_anchored[i] = fromMax ? -pInset - pSize * (1.0f - m_pivot[i]) : pInset + pSize * m_pivot[i];
    ApplyPosition();
    LayoutChildren();
}
} // namespace engine
