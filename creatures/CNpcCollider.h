#pragma once

#include "gamecore/CSceneComponent.h"

/// Marks one collider of a creature; arrows that hit a head collider strike harder.
class CNpcCollider : public CSceneComponent
{
public:
    bool IsHead = false;
};
