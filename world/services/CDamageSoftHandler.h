#pragma once

#include "world/services/CDamageHandlerBase.h"

/// Holder of a block of soft material (earth, sand, leaves): shovels dig it, hands chip it.
class CDamageSoftHandler final : public CDamageHandlerBase
{
public:
    using CDamageHandlerBase::CDamageHandlerBase;
    using CDamageHandlerBase::Damage;
    void Damage(const DamageInfo& pDamageInfo) override
    {
        Damage(RuleDamage(ERuleColumn::Soft, pDamageInfo));
    }
};
