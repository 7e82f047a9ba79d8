#pragma once

#include "gamecore/CSceneComponent.h"

/// The HUD icons of health, armour and food that pulse when their value changes.
class CInfoPlayerManager : public CSceneComponent
{
public:
    void PulseHealth() { ++healthPulses; }
    void PulseArmor() { ++armorPulses; }
    void PulseFood() { ++foodPulses; }

    int healthPulses = 0;
    int armorPulses = 0;
    int foodPulses = 0;
};
