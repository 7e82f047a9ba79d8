/*
 * Measures child rectangles and places them in a row, a column or a grid. Gather asks the layout
 * elements on one object for one kind of size on one axis (0 horizontal, 1 vertical); a group
 * combines its children's answers into m_total, which its own getters pass on to an enclosing
 * group. SetLayout refreshes the totals of its own group, then writes anchors, size and position
 * through SetChildAlongAxis. It reads the stored totals of nested groups as they are, so inner
 * groups must calculate before outer ones, and outer groups must place before inner ones.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine
{
// --- Sizes of one rectangle ------------------------------------------------------------------------------

namespace LayoutUtility
{
namespace
{
// pKind 0 asks for the minimum, 1 for the preferred and 2 for the flexible size. A value of 50 at
// priority 0 and one of 30 at priority 1 give 30; a further 40 at priority 1 gives 40. pDefault
// comes back when no element has a usable value.
float Gather(const RectTransform& pRect, int pAxis, int pKind, float pDefault)
{
    float best = pDefault;
    // A floor below ordinary priorities, so the first usable value replaces the default instead of
    // being compared with it.
    int bestPriority = -1000000;
    for (const Ref<ILayoutElement>& e : pRect.gameObject()->GetComponents<ILayoutElement>())
    {
        // An element that is not a Behaviour has no enabled state to test and takes part
        // regardless.
        const auto* b = dynamic_cast<const Behaviour*>(e.Get());
        if (b && !b->isActiveAndEnabled())
            continue;
        const float v = pAxis == 0 ? (pKind == 0 ? e->minWidth() : pKind == 1 ? e->preferredWidth() : e->flexibleWidth())
                                   : (pKind == 0 ? e->minHeight() : pKind == 1 ? e->preferredHeight() : e->flexibleHeight());
        // Skipped before the priority is looked at, so a high-priority element without a value
        // does not hide a lower one that has a value.
        if (v < 0.0f)
            continue;
        const int p = e->layoutPriority();
        if (p > bestPriority)
        {
            bestPriority = p;
            best = v;
        }
        else if (p == bestPriority)
            best = std::max(best, v);
    }
    return best;
}
} // namespace

float GetMinSize(const RectTransform& pRect, int pAxis) { return Gather(pRect, pAxis, 0, 0.0f); }
float GetPreferredSize(const RectTransform& pRect, int pAxis)
{
    // Raised to the minimum: minimum 80 and preferred 50 give 80. The row and column placement
    // interpolates from minimum to preferred and needs them in this order.
    return std::max(GetMinSize(pRect, pAxis), Gather(pRect, pAxis, 1, 0.0f));
}
float GetFlexibleSize(const RectTransform& pRect, int pAxis) { return Gather(pRect, pAxis, 2, 0.0f); }

bool IgnoresLayout(const RectTransform& pRect)
{
    // One element that asks for it is enough; priorities play no part.
    for (const Ref<LayoutElement>& e : pRect.gameObject()->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout)
            return true;
    return false;
}
} // namespace LayoutUtility

// --- Size fitter ----------------------------------------------------------------------------------------

void ContentSizeFitter::SetLayout()
{
    const Ref<RectTransform> rt = transform().As<RectTransform>();
    if (!rt)
        return;
    const FitMode fits[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (fits[axis] == FitMode::Unconstrained)
            continue;
        // The size comes from the elements on this same object, so a layout group beside the
        // fitter must have calculated its totals before this runs.
        const float size = fits[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                          : LayoutUtility::GetPreferredSize(*rt, axis);
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

// --- Base -------------------------------------------------------------------------------------------------

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    // The pointers are borrowed from the hierarchy, so the list must not be kept across changes to
    // the children.
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->childrenView())
        if (auto* rt = dynamic_cast<RectTransform*>(child))
            if (rt->gameObject()->activeSelf() && !LayoutUtility::IgnoresLayout(*rt))
                out.push_back(rt);
    return out;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& pChild, int pAxis, float pPos, float pSize, bool pControl)
{
    // Only the anchors of pAxis are replaced; the other axis keeps its own until it is placed in
    // turn.
    Vector2 lo = pChild.anchorMin(), hi = pChild.anchorMax();
    // Children hang from the top-left corner of the group.
    lo[pAxis] = hi[pAxis] = pAxis == 0 ? 0.0f : 1.0f;
    pChild.SetAnchors(lo, hi);
    // With both anchors equal on this axis the size delta is the size itself. Without control the
    // child's own size replaces pSize, so the pivot shift below fits the real rectangle.
    Vector2 size = pChild.sizeDelta();
    if (pControl)
        size[pAxis] = pSize;
    else
        pSize = size[pAxis];
    pChild.SetSizeDelta(size);
    Vector2 at = pChild.anchoredPosition();
    // Turns a distance from the top-left corner into a pivot position. With pPos 10, pSize 100 and
    // a centred pivot, x becomes 10 + 50 = 60 and y becomes -10 - 50 = -60, since y grows upwards.
    at[pAxis] = pAxis == 0 ? pPos + pSize * pChild.pivot().x : -pPos - pSize * (1.0f - pChild.pivot().y);
    pChild.SetAnchoredPosition(at);
}

float LayoutGroup::AlignmentOnAxis(int pAxis) const
{
    // Relies on the anchors being numbered row by row, three to a row, from the upper left: 5
    // gives 2 * 0.5 = 1 across and 1 * 0.5 = 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return pAxis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::SetTotals(int pAxis, float pMin, float pPreferred, float pFlexible)
{
    m_total[pAxis][0] = pMin;
    m_total[pAxis][1] = std::max(pMin, pPreferred);
    m_total[pAxis][2] = pFlexible;
}

// --- Row and column -------------------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& pChild, int pAxis, float& pMin, float& pPreferred,
                                                    float& pFlexible) const
{
    const bool control = pAxis == 0 ? childControlWidth : childControlHeight;
    const bool expand = pAxis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control)
    {
        pMin = LayoutUtility::GetMinSize(pChild, pAxis);
        pPreferred = LayoutUtility::GetPreferredSize(pChild, pAxis);
        pFlexible = LayoutUtility::GetFlexibleSize(pChild, pAxis);
    }
    else
    {
        // An uncontrolled child counts with its present size as both minimum and preferred, so the
        // totals reserve exactly that room.
        pMin = pPreferred = pChild.sizeDelta()[pAxis];
        pFlexible = 0.0f;
    }
    // Raises the weight to at least 1, while a child that asks for 3 keeps 3. A positive total
    // weight also turns off main-axis alignment in SetLayout.
    if (expand)
        pFlexible = std::max(pFlexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput()
{
    const std::vector<RectTransform*> children = LayoutChildren();
    const int main = m_vertical ? 1 : 0;
    // Sizes add up along the main axis, while the largest child decides across it. With 20 of
    // padding, spacing 5 and children of 30 and 40, the main axis needs 20 + 30 + 45 = 95 and the
    // cross axis 20 + 40 = 60.
    for (int axis = 0; axis < 2; ++axis)
    {
        const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        // Starting from the padding lets a group without children still ask for its padding.
        float totalMin = pad, totalPref = pad, totalFlex = 0.0f;
        for (std::size_t i = 0; i < children.size(); ++i)
        {
            float mn, pr, fl;
            GetChildSizes(*children[i], axis, mn, pr, fl);
            if (axis == main)
            {
                const float gap = i > 0 ? spacing : 0.0f;
                totalMin += mn + gap;
                totalPref += pr + gap;
                totalFlex += fl;
            }
            else
            {
                totalMin = std::max(totalMin, mn + pad);
                totalPref = std::max(totalPref, pr + pad);
                totalFlex = std::max(totalFlex, fl);
            }
        }
        SetTotals(axis, totalMin, totalPref, totalFlex);
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout()
{
    const Ref<RectTransform> rt = transform().As<RectTransform>();
    if (!rt)
        return;
    // The main axis below reads this group's own totals through its getters, so they must match
    // the current children first.
    CalculateLayoutInput();
    const std::vector<RectTransform*> children = LayoutChildren();
    const Rect r = rt->rect();
    const int main = m_vertical ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis)
    {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
        const float inner = r.size()[axis] - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        if (axis != main)
        {
            for (RectTransform* child : children)
            {
                float mn, pr, fl;
                GetChildSizes(*child, axis, mn, pr, fl);
                const float size = control ? std::clamp(inner, mn, fl > 0.0f ? inner : pr) : child->sizeDelta()[axis];
                // Free cross-axis space goes before the child by alignment: an inner span of 200,
                // a size of 80 and centred alignment shift it by 60.
                SetChildAlongAxis(*child, axis, start + (inner - size) * AlignmentOnAxis(axis), size, control);
            }
            continue;
        }
        // The full size, padding included, because the totals it is compared with include padding
        // as well.
        const float total = r.size()[axis];
        const float totalMin = axis == 0 ? minWidth() : minHeight();
        const float totalPref = axis == 0 ? preferredWidth() : preferredHeight();
        const float totalFlex = axis == 0 ? flexibleWidth() : flexibleHeight();
        float pos = start;
        // Alignment matters only when no child can flex; otherwise the surplus goes into the
        // children and none is left to shift them.
        if (totalFlex <= 0.0f && total > totalPref)
            pos += (total - totalPref) * AlignmentOnAxis(axis);
        // The share of the way from minimum to preferred that fits: totals of 100 and 200 in a
        // space of 150 give 0.5, so a child of 20 to 60 gets 40. Below the minimum the children
        // keep their minimum and overflow. Equal totals give 1 and avoid a division by zero.
        const float squeeze = totalPref > totalMin ? std::clamp((total - totalMin) / (totalPref - totalMin), 0.0f, 1.0f) : 1.0f;
        const float extra = std::max(0.0f, total - totalPref);
        for (RectTransform* child : children)
        {
            float mn, pr, fl;
            GetChildSizes(*child, axis, mn, pr, fl);
            float size = mn + (pr - mn) * squeeze;
            // The surplus is split by weight: 100 extra with weights 1 and 3 adds 25 and 75.
            if (totalFlex > 0.0f)
                size += extra * fl / totalFlex;
            SetChildAlongAxis(*child, axis, pos, size, control);
            // An uncontrolled child kept its own size, so the next one must start after that size
            // and not the computed one.
            pos += (control ? size : child->sizeDelta()[axis]) + spacing;
        }
    }
}

// --- Grid -----------------------------------------------------------------------------------------------

int GridLayoutGroup::Columns(float pWidth, int pCount) const
{
    if (constraint == Constraint::FixedColumnCount)
        return std::max(1, constraintCount);
    // Rounds up so that the children fit in the given rows: 7 children in 3 rows need (7 + 2) / 3
    // = 3 columns.
    if (constraint == Constraint::FixedRowCount)
        return std::max(1, (pCount + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    // One spacing is added because n cells have only n - 1 gaps: width 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3. The small term keeps rounding from losing a column that fits
    // exactly.
    const float inner = pWidth - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f;
    return std::max(1, static_cast<int>(std::floor(inner / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::CalculateLayoutInput()
{
    const int n = static_cast<int>(LayoutChildren().size());
    const Ref<RectTransform> rt = transform().As<RectTransform>();
    const float width = rt ? rt->rect().width : 0.0f;
    // The column count, and with it the height, follows from the current width, so the width must
    // be settled before the height is meaningful. A flexible grid asks for no more columns than it
    // has children.
    const int cols = constraint == Constraint::Flexible ? std::max(1, std::min(n, Columns(width, n))) : Columns(width, n);
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const float w = static_cast<float>(padding.horizontal()) + cellSize.x * cols + spacing.x * std::max(0, cols - 1);
    const float h = static_cast<float>(padding.vertical()) + cellSize.y * rows + spacing.y * std::max(0, rows - 1);
    // A flexible grid can wrap down to a single column, so its minimum is one cell plus padding; a
    // fixed one cannot shrink below its preferred width.
    SetTotals(0, constraint == Constraint::Flexible ? static_cast<float>(padding.horizontal()) + cellSize.x : w, w, 0.0f);
    SetTotals(1, h, h, 0.0f);
}

void GridLayoutGroup::SetLayout()
{
    const Ref<RectTransform> rt = transform().As<RectTransform>();
    if (!rt)
        return;
    CalculateLayoutInput();
    const std::vector<RectTransform*> children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    const Rect r = rt->rect();
    // Capped by the child count so that alignment works on the cells really filled.
    const int cols = std::max(1, std::min(n, Columns(r.width, n)));
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const float usedW = cellSize.x * cols + spacing.x * std::max(0, cols - 1);
    const float usedH = cellSize.y * rows + spacing.y * std::max(0, rows - 1);
    // When the cells are wider than the space, the free amount turns negative and centred content
    // sticks out equally on both sides.
    const float x0 = static_cast<float>(padding.left) +
                     (r.width - static_cast<float>(padding.horizontal()) - usedW) * AlignmentOnAxis(0);
    const float y0 = static_cast<float>(padding.top) +
                     (r.height - static_cast<float>(padding.vertical()) - usedH) * AlignmentOnAxis(1);
    for (int i = 0; i < n; ++i)
    {
        // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1.
        const int col = i % cols;
        const int row = i / cols;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, x0 + (cellSize.x + spacing.x) * col, cellSize.x, true);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, y0 + (cellSize.y + spacing.y) * row, cellSize.y, true);
    }
}
} // namespace engine
