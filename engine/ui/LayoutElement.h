/*
 * Plain fields behind the ILayoutElement getters; changing one starts no new layout by itself and
 * counts at the next gathering of sizes.
 */
#pragma once
// Overrides the sizes a layout group sees for this object; -1 keeps what the other components say.
#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine
{
class LayoutElement : public Behaviour, public ILayoutElement
{
public:
    // Read on active, enabled elements only. The child is then left out of both the group's totals
    // and its placement.
    bool ignoreLayout = false;
    float minWidthValue = -1.0f;
    float minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f;
    float preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f;
    float flexibleHeightValue = -1.0f;
    // Compared per size among non-negative values: the highest priority wins, and equal priorities
    // give the larger value.
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};
} // namespace engine
