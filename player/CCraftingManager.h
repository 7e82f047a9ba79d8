#pragma once

#include "gamecore/CSceneComponent.h"

/// The crafting page's production queue of six slots.
class CCraftingManager : public CSceneComponent
{
public:
    /// The player died: the resources of the whole queue go back to the inventory.
    void ResetCraftingItems() { ++resets; }
    /// The front slot's production stops while the game is paused.
    void PauseCrafting() { paused = true; }
    void ResumeCrafting() { paused = false; }

    bool paused = false;
    int resets = 0;
};
