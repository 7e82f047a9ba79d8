#pragma once

#include <utility>
#include <vector>

#include "blocks/EBlockType.h"
#include "gamecore/EGameMode.h"
#include "world/storage/CSerializedPlayer.h"

/// The player's constants and the start inventory and hotbar of each game mode.
class CConfigPlayer
{
public:
    static constexpr int C_START_HEALTH = 100;
    static constexpr int C_START_FOOD = 80;
    static constexpr int C_START_ARMOR = 0;
    /// Reach of the hand in blocks, and of a bare hand against creatures.
    static constexpr float DEFAULT_RANGE = 9.0f;
    static constexpr float DEFAULT_NPC_RANGE = 2.0f;
    static constexpr int C_BOTTOM_BAR_ITEM_COUNT = 7;
    /// Search range for a crafting table or furnace near the player.
    static constexpr int C_CRAFT_SOURCE_RANGE = 8;
    /// Period of the day clock's food loss.
    static constexpr int C_FOOD_LOOSING_TIME = 2400;
    /// Count of every type outside survival.
    static constexpr int C_ITEM_COUNT = 99;

    using Inventory = std::vector<std::pair<EBlockType, SInventoryItem>>;

    /// One mode's start: the inventory in insertion order and the types that start in the hotbar.
    struct SModeTable
    {
        Inventory inventory;
        std::vector<EBlockType> backpackItems;
    };

    /// The mode's table; null for a mode that has none. Built once, never changed.
    static const SModeTable* ForMode(EGameMode pMode);
    static const SModeTable& SurvivalMode();
    static const SModeTable& CreativeMode();
    static const SModeTable& EditorPoi();
    static const SModeTable& EditorMap();
};
