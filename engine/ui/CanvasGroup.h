#pragma once
// Fades, locks or lets clicks through a whole branch of the interface.
#include "engine/scene/Behaviour.h"

namespace engine
{
class CanvasGroup : public Behaviour
{
public:
    /// Multiplies the opacity of every widget below.
    float alpha = 1.0f;
    /// Widgets below accept input.
    bool interactable = true;
    /// Widgets below can be hit by the pointer.
    bool blocksRaycasts = true;
    /// Groups above do not apply below this one.
    bool ignoreParentGroups = false;
};
} // namespace engine
