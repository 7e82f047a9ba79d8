#pragma once
// A paper figure: a flat fighting unit against the player with no animation; its melee blow lands the
// moment the attack starts.
#include "sandbox/SandboxFighter.h"

class SandboxPaper : public SandboxFighter
{
public:
    void Awake() override;

protected:
    void StartAttack() override;
    bool FacesTarget() const override { return false; }
};
