#pragma once

#include "world/services/CDamageHandlerBase.h"
#include "world/services/DamageSource.h"

/// Holder of a creature: armour 0..100 takes off a share of every hit, whatever the game mode.
class CDamageEnemyHandler : public CDamageHandlerBase
{
public:
    std::int16_t Armor = 0;
    bool immortal = false;
    /// Who struck last; a creature turns to it.
    DamageSource lastDamageSource;

    CDamageEnemyHandler(std::int16_t pHealth, std::int16_t pMaxHealth, std::int16_t pArmor, bool pImmortal);

    std::string ToString() const override;
    void Damage(const DamageInfo& pDamageInfo) override;
    /// Health -= (125 - armour) x raw / 125; nothing while immortal.
    void Damage(int pRawDamage) override;

    /// Armour = pValue limited to 0..100.
    void UpdateArmor(int pValue);
    void GainArmor(int pValue);
    void LoseArmor(int pValue);
};
