#pragma once
// Places the child rectangles of an object: in a row, a column or a grid, with padding, spacing and
// alignment. Sizes are gathered bottom-up (CalculateLayoutInput) and applied top-down (SetLayout).
#include "engine/scene/Behaviour.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Text.h"

#include <vector>

namespace engine
{
class RectTransform;

/// Space kept free inside a rectangle's edges.
struct RectOffset
{
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement
{
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Gathers the children's sizes into this group's own min, preferred and flexible sizes.
    virtual void CalculateLayoutInput() = 0;
    /// Places and sizes the children in the current rectangle.
    virtual void SetLayout() = 0;

    float minWidth() const override { return m_total[0][0]; }
    float preferredWidth() const override { return m_total[0][1]; }
    float flexibleWidth() const override { return m_total[0][2]; }
    float minHeight() const override { return m_total[1][0]; }
    float preferredHeight() const override { return m_total[1][1]; }
    float flexibleHeight() const override { return m_total[1][2]; }

protected:
    /// Active child rectangles that take part in the layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// Puts a child at pPos from the top-left inner corner along an axis, with pSize (sizes it when pControl).
    static void SetChildAlongAxis(RectTransform& pChild, int pAxis, float pPos, float pSize, bool pControl);
    /// 0, 0.5 or 1: how far along the free space the alignment puts content on an axis.
    float AlignmentOnAxis(int pAxis) const;
    void SetTotals(int pAxis, float pMin, float pPreferred, float pFlexible);

private:
    float m_total[2][3] = {{0, 0, 0}, {0, 0, 0}};
};

/// The shared body of the row and column groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void CalculateLayoutInput() override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool pVertical) : m_vertical(pVertical) {}

private:
    void GetChildSizes(RectTransform& pChild, int pAxis, float& pMin, float& pPreferred, float& pFlexible) const;
    bool m_vertical;
};

class GridLayoutGroup : public LayoutGroup
{
public:
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount
    };
    Vector2 cellSize = Vector2(100.0f, 100.0f);
    Vector2 spacing = Vector2(0.0f, 0.0f);
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput() override;
    void SetLayout() override;

private:
    int Columns(float pWidth, int pCount) const;
};
} // namespace engine
