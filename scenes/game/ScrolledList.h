#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class RectTransform;
class Scrollbar;
} // namespace engine

/// A list that scrolls by its scroll bar: the content hangs from the viewport's top, moved up by the bar,
/// and rows outside the viewport are faded out and take no touches (each row carries a canvas group).
class ScrolledList : public engine::Behaviour
{
public:
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::RectTransform> content;
    /// 1 shows the top of the list, 0 its end.
    engine::Ref<engine::Scrollbar> scrollbar;

    void LateUpdate() override;
};
