#pragma once

#include "gamecore/CSceneComponent.h"

/// The buttons of the menu scene's base screen.
class CUIBaseMenu : public CSceneComponent
{
public:
    void ButtonNewGame();
    void ButtonOptions();
    void ButtonLoadGame();
    void ButtonRate();
    void ButtonExit();
    void ButtonMoreGames() {}
};
