#pragma once

#include "world/services/CDamageEnemyHandler.h"

/// Holder of the player: the creature rules plus food 0..100.
class CDamagePlayerHandler final : public CDamageEnemyHandler
{
public:
    std::int16_t Food = 0;

    CDamagePlayerHandler(std::int16_t pFood, std::int16_t pHealth, std::int16_t pMaxHealth,
                         std::int16_t pArmor, bool pImmortal);

    std::string ToString() const override;
    /// Food = pValue limited to 0..100.
    void UpdateFood(int pValue);
};
