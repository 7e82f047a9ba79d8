#pragma once
// Children stacked top to bottom.
#include "engine/ui/LayoutGroup.h"

namespace engine
{
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};
} // namespace engine
