#pragma once

#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"

/// The chest menu: the chest's items next to the player's.
class CChestMenuManager : public CSceneComponent
{
public:
    /// Warms the menu up while the world loads, one step per frame.
    engine::Routine CacheMenu();
    void CloseMenu() { ++closes; }

    bool cached = false;
    int closes = 0;
};
