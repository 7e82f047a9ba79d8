#pragma once

#include "gamecore/CSceneComponent.h"

/// On the player's trigger: an enemy that touches it turns to look at the player.
class CPlayerCollisionController : public CSceneComponent
{
public:
    void OnTriggerEnter(engine::Collider& pOther) override;
};
