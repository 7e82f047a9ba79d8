#pragma once

#include "world/services/CDamageHandlerBase.h"

/// Holder of a block of wood: axes cut it whole, hands chip it.
class CDamageWoodHandler final : public CDamageHandlerBase
{
public:
    using CDamageHandlerBase::CDamageHandlerBase;
    using CDamageHandlerBase::Damage;
    void Damage(const DamageInfo& pDamageInfo) override
    {
        Damage(RuleDamage(ERuleColumn::Wood, pDamageInfo));
    }
};
