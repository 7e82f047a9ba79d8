#pragma once

#include "world/services/CDamageHandlerBase.h"

/// Holder of a block of stone and metal: pickaxes break it, bare hands do nothing.
class CDamageHardHandler final : public CDamageHandlerBase
{
public:
    using CDamageHandlerBase::CDamageHandlerBase;
    using CDamageHandlerBase::Damage;
    void Damage(const DamageInfo& pDamageInfo) override
    {
        Damage(RuleDamage(ERuleColumn::Hard, pDamageInfo));
    }
};
