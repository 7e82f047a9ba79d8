#pragma once

#include "creatures/CNpcBase.h"

/// A passive animal: stands, wanders and turns away from walls and drops; runs from what hit it.
class CFriendlyNpc : public CNpcBase
{
public:
    bool GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill) override;
    void UpdateBehavior() override;
    void ResetAnimations() override;
    void ProcessMovingForward() override;
    void MakeRandomDecision(bool pForced) override;
};
