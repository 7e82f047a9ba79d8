/*
 * Places the content from the scroll bar's value, sizes the bar's handle to the visible share, and
 * then hides the rows that do not fit whole inside the viewport.
 */
#include "scenes/game/ScrolledList.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

void ScrolledList::LateUpdate()
{
    if (!viewport || !content) return;
    const float visible = viewport->rect().height;
    const float overflow = std::max(0.0f, content->rect().height - visible);
    const float value = scrollbar ? scrollbar->value() : 1.0f;
    // With 424 of content in a viewport of 364 the overflow is 60: value 1 gives offset 0, 0.5
    // gives 30 and 0 gives 60.
    content->SetAnchoredPosition({content->anchoredPosition().x, (1.0f - value) * overflow});
    if (scrollbar)
        scrollbar->SetSize(content->rect().height > 0 ? std::min(1.0f, visible / content->rect().height)
                                                      : 1.0f);

    const engine::Rect view = viewport->worldRect();
    for (int i = 0; i < content->childCount(); ++i)
    {
        auto* row = dynamic_cast<engine::RectTransform*>(content->GetChild(i).Get());
        if (!row) continue;
        engine::Ref<engine::CanvasGroup> group = row->gameObject()->GetComponent<engine::CanvasGroup>();
        if (!group) continue;
        const engine::Rect r = row->worldRect();
        // Half a unit of slack keeps rounding from hiding a row that ends exactly on the edge.
        const bool inside = r.yMin() >= view.yMin() - 0.5f && r.yMax() <= view.yMax() + 0.5f;
        group->alpha = inside ? 1.0f : 0.0f;
        group->blocksRaycasts = inside;
        group->interactable = inside;
    }
}
