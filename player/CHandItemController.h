#pragma once

#include "gamecore/CSceneComponent.h"

/// The item held in the hand, with its swing and dig animations.
class CHandItemController : public CSceneComponent
{
public:
    /// The held item's animation stops while the game is paused.
    void PauseAnimation(bool pPause) { animationPaused = pPause; }

    bool animationPaused = false;
};
