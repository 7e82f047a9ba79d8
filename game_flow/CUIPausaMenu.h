#pragma once

#include <string>

#include "framework/menus/CMenuBase.h"
#include "game_flow/EGameMenuId.h"

/// The pause menu; its buttons join it with the game's menus.
class CUIPausaMenu : public TolvarEngine::CMenuBase
{
public:
    int GetMenuId() const override { return static_cast<int>(EGameMenuId::InGame_Pause); }
    std::string GetMenuString() const override { return "InGame_Pause"; }
};
