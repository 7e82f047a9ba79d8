#pragma once

#include <vector>

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "player/hud/CUIItemPickedComponent.h"

/// The pick-up notices: the newest shows at the rest height, the older ones step upward; the notices are
/// used in turn.
class CUIItemPickedManager : public CSceneComponent
{
public:
    /// The notices; set by the scene (three in the game).
    std::vector<engine::Ref<CUIItemPickedComponent>> uiItems;
    /// The notice to use next.
    int uiItemPointer = 0;

    void PickedItem(EBlockType pType, int pAmount);
};
