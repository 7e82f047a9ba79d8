/*
 * Turns a hit into raw damage through the Enemy rule column, scales it by armour and lowers
 * health; armour set through the constructor or the armour methods is clamped, keeping the factor
 * within 25..125.
 */
#include "world/services/CDamageEnemyHandler.h"

#include <algorithm>

#include "world/services/DamageInfo.h"

namespace
{
std::int16_t ArmorIn(int pValue)
{
    return static_cast<std::int16_t>(std::clamp(pValue, 0, 100));
}
} // namespace

CDamageEnemyHandler::CDamageEnemyHandler(std::int16_t pHealth, std::int16_t pMaxHealth, std::int16_t pArmor,
                                         bool pImmortal)
    : CDamageHandlerBase(pHealth, pMaxHealth), Armor(ArmorIn(pArmor)), immortal(pImmortal)
{
}

std::string CDamageEnemyHandler::ToString() const
{
    return "HP: " + std::to_string(health) + ", Armor: " + std::to_string(Armor) +
           ", Immortal: " + (immortal ? "True" : "False");
}

void CDamageEnemyHandler::Damage(const DamageInfo& pDamageInfo)
{
    Damage(RuleDamage(ERuleColumn::Enemy, pDamageInfo));
    // Recorded even when immortality or a zero result left health unchanged.
    lastDamageSource = pDamageInfo.source;
}

void CDamageEnemyHandler::Damage(int pRawDamage)
{
    if (immortal) return;
    // Integer division drops the fraction: armour 50 and raw 10 give 750 / 125 = 6, while armour
    // 100 and raw 4 give 0.
    LowerHealth((125 - Armor) * pRawDamage / 125);
}

void CDamageEnemyHandler::UpdateArmor(int pValue)
{
    Armor = ArmorIn(pValue);
}

void CDamageEnemyHandler::GainArmor(int pValue)
{
    Armor = ArmorIn(std::min(Armor + pValue, 100));
}

void CDamageEnemyHandler::LoseArmor(int pValue)
{
    Armor = ArmorIn(std::max(Armor - pValue, 0));
}
