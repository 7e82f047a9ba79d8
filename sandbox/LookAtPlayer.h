#pragma once
// Turns its object about the vertical axis to face the player (a boss's head, a turret), every frame
// after the others have moved.
#include "engine/scene/Behaviour.h"

class LookAtPlayer : public engine::Behaviour
{
public:
    void LateUpdate() override;
};
