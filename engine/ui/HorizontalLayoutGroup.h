#pragma once
// Children side by side, left to right.
#include "engine/ui/LayoutGroup.h"

namespace engine
{
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
} // namespace engine
