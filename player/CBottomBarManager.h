#pragma once

#include "gamecore/CSceneComponent.h"

/// The hotbar of seven item slots.
class CBottomBarManager : public CSceneComponent
{
public:
    static constexpr int C_SLOTS = 7;

    /// Puts the slot's item into the hand.
    void SelectSlot(int pSlot) { selectedSlot = pSlot; }

    int selectedSlot = 0;
};
