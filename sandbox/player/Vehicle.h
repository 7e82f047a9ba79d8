#pragma once
// The base of the drivable vehicles as the player sees it: the player gets in and out.
#include "engine/scene/Behaviour.h"

class Vehicle : public engine::Behaviour
{
public:
    /// The player took the wheel.
    virtual void Enter() {}
    /// The player got out.
    virtual void Leave() {}
};
