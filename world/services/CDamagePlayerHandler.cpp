/*
 * Adds a food value to the creature holder and appends it to the text; hits and armour run through
 * the inherited code unchanged.
 */
#include "world/services/CDamagePlayerHandler.h"

#include <algorithm>

// The clamp names int explicitly because a 16-bit pFood and int limits would give conflicting
// template deductions.
CDamagePlayerHandler::CDamagePlayerHandler(std::int16_t pFood, std::int16_t pHealth, std::int16_t pMaxHealth,
                                           std::int16_t pArmor, bool pImmortal)
    : CDamageEnemyHandler(pHealth, pMaxHealth, pArmor, pImmortal),
      Food(static_cast<std::int16_t>(std::clamp<int>(pFood, 0, 100)))
{
}

std::string CDamagePlayerHandler::ToString() const
{
    return CDamageEnemyHandler::ToString() + ", Food: " + std::to_string(Food);
}

void CDamagePlayerHandler::UpdateFood(int pValue)
{
    Food = static_cast<std::int16_t>(std::clamp(pValue, 0, 100));
}
