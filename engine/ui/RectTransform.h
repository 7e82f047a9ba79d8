#pragma once
// A layout rectangle: a transform placed by anchors in its parent's rectangle, with a pivot and a size.
#include "engine/core/Rect.h"
#include "engine/scene/Transform.h"

#include <array>

namespace engine
{
class RectTransform : public Transform
{
public:
    enum class Axis
    {
        Horizontal,
        Vertical
    };
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom
    };

    RectTransform() = default;
    RectTransform(const RectTransform& pOther);

    /// Anchors as fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right).
    Vector2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 pValue);
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 pValue);
    /// Both anchors at once.
    void SetAnchors(Vector2 pMin, Vector2 pMax);
    /// The point the rectangle turns and scales around, as a fraction of its own size.
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 pValue);
    /// Position of the pivot relative to the anchor point (the anchor rectangle at the pivot's fraction).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 pValue);
    /// Size minus the anchor rectangle's size (the size itself when both anchors coincide).
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 pValue);
    /// Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 pValue);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 pValue);

    /// The rectangle in local space, relative to the pivot.
    Rect rect() const;
    /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The same corners in world space (screen pixels under an overlay canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The axis-aligned screen rectangle around the world corners.
    Rect worldRect() const;

    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis pAxis, float pSize);
    /// Puts the rectangle at pInset from one edge of the parent with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge pEdge, float pInset, float pSize);
    /// Recomputes the placement from the parent (after the parent was changed by hand).
    void ForceUpdateRectTransforms();

protected:
    void OnParentChanged() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Takes over a position set directly on the transform as the new anchored position.
    void Sync() const;
    void ApplyPosition();
    void LayoutChildren();

    Vector2 m_anchorMin = Vector2(0.5f, 0.5f);
    Vector2 m_anchorMax = Vector2(0.5f, 0.5f);
    Vector2 m_pivot = Vector2(0.5f, 0.5f);
    Vector2 m_sizeDelta = Vector2(100.0f, 100.0f);
    mutable Vector2 m_anchored;
    mutable bool m_synced = false;
    mutable Vector2 m_appliedLocal;
};
} // namespace engine
