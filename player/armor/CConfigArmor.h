#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "blocks/EBlockType.h"
#include "player/armor/EArmorType.h"

/// The armour pieces: the body part each covers and the armour it gives. Built in code on first use, in
/// their listed order.
class CConfigArmor
{
public:
    CConfigArmor() = delete;

    static constexpr int C_SLOTS = 4;

    static const std::vector<std::pair<EBlockType, EArmorType>>& armorCategory();
    static const std::vector<std::pair<EBlockType, int>>& armorPower();

    /// The piece's body part; none for a type that is no armour piece.
    static std::optional<EArmorType> GetArmorType(EBlockType pType);
    /// Armour the piece gives; 0 for a type that is no armour piece.
    static int GetArmorPower(EBlockType pType);
};
