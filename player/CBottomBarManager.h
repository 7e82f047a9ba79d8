#pragma once

#include <array>
#include <vector>

#include "blocks/EBlockType.h"
#include "gamecore/CSceneComponent.h"

/// The hotbar of seven item slots.
class CBottomBarManager : public CSceneComponent
{
public:
    static constexpr int C_SLOTS = 7;

    /// Fills the slots from the list in order (the first seven; the rest is logged and dropped) and
    /// selects pSelected (slot 0 when out of range).
    void Init(const std::vector<EBlockType>& pItems, int pSelected);
    /// Puts the slot's item into the hand.
    void SelectSlot(int pSlot) { selectedSlot = pSlot; }
    /// The item type in the slot, None when empty or out of range.
    EBlockType ItemInSlot(int pSlot) const;

    std::array<EBlockType, C_SLOTS> items{};
    int selectedSlot = 0;
};
