#pragma once

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

class CNpcBase;

/// A marker a creature's template may carry on a helper collider; it has no behaviour.
class CTestCollider : public CSceneComponent
{
public:
    engine::Ref<CNpcBase> npc;
    int height = 0;
};
