#pragma once

#include "gamecore/CSceneComponent.h"

/// The death menu's buttons; the screen itself is the pausing manager's menu InGame_Death.
class CUIDeathMenu : public CSceneComponent
{
public:
    /// Back at 50 health and food, half of the item types lost.
    void ButtonRespawn();
    /// A rewarded video; watched to the end, the player comes back whole with every item.
    void ButtonRewardRespawn();
    void ButtonLoadGame();
    /// Saves and returns to the launcher.
    void ButtonMainMenu();
};
