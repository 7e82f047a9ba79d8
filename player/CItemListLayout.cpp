/*
 * Stacks list rows under a scrolled table, sizes that table and swaps tab sprites. The functions
 * keep no state: StackRows in the header has PlaceRow called for each shown row with a running
 * index, then calls SetTableHeight once with the final count.
 */
#include "player/CItemListLayout.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void CItemListLayout::PlaceRow(const engine::Ref<engine::Transform>& pRow,
                               const engine::Ref<engine::RectTransform>& pTable, engine::Vector2 pStartPos,
                               float pSpace, int pIndex)
{
    if (!pRow || !pTable) return;
    pRow->SetParent(engine::Ref<engine::Transform>(pTable.Get()), false);
    pRow->SetLocalScale(engine::Vector3::one());
    // Rows go downwards as the index grows: start y -10 and space 50 put row 2 at -110.
    const float y = pStartPos.y - pSpace * static_cast<float>(pIndex);
    auto* rect = dynamic_cast<engine::RectTransform*>(pRow.Get());
    if (!rect)
    {
        pRow->SetLocalPosition({pStartPos.x, y, 0});
        return;
    }
    // Hung from the table's top edge, stretched across it with no right inset.
    const float height = rect->rect().height;
    // The height was read before this, since moving the anchors can change the rectangle.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, height});
    rect->SetAnchoredPosition({pStartPos.x, y});
    // Comes last: the anchored position moved both edges by start x, and this brings only the
    // right one back.
    rect->SetOffsetMax({0, rect->offsetMax().y});
}

void CItemListLayout::SetTableHeight(const engine::Ref<engine::RectTransform>& pTable, float pSpace,
                                     int pShownRows)
{
    if (!pTable) return;
    float parentY = 0;
    if (const auto* parent = dynamic_cast<const engine::RectTransform*>(pTable->parent().Get()))
        parentY = parent->rect().y;
    // Four rows of 50 under a parent with rect y -120 give a height of 80.
    pTable->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                      pSpace * static_cast<float>(pShownRows) + parentY);
}

void CItemListLayout::SwapTabLook(const std::vector<engine::Ref<engine::Image>>& pTabs,
                                  const std::vector<engine::Ref<engine::Image>>& pTabIcons,
                                  const std::array<std::shared_ptr<engine::Sprite>, 2>& pFrames,
                                  const std::vector<std::shared_ptr<engine::Sprite>>& pIconsSelected,
                                  const std::vector<std::shared_ptr<engine::Sprite>>& pIconsNonSelected,
                                  std::size_t pOld, std::size_t pNew)
{
    // Frame 0 is the unselected look, 1 the selected one. The new tab is written last, so equal
    // indices end up selected.
    if (pOld < pTabs.size() && pTabs[pOld]) pTabs[pOld]->sprite = pFrames[0];
    if (pNew < pTabs.size() && pTabs[pNew]) pTabs[pNew]->sprite = pFrames[1];
    if (pOld < pTabIcons.size() && pTabIcons[pOld] && pOld < pIconsNonSelected.size())
        pTabIcons[pOld]->sprite = pIconsNonSelected[pOld];
    if (pNew < pTabIcons.size() && pTabIcons[pNew] && pNew < pIconsSelected.size())
        pTabIcons[pNew]->sprite = pIconsSelected[pNew];
}
