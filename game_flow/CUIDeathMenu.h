#pragma once

#include <string>

#include "framework/menus/CMenuBase.h"
#include "game_flow/EGameMenuId.h"

/// The death menu: respawn or leave; its buttons join it with the game's menus.
class CUIDeathMenu : public TolvarEngine::CMenuBase
{
public:
    int GetMenuId() const override { return static_cast<int>(EGameMenuId::InGame_Death); }
    std::string GetMenuString() const override { return "InGame_Death"; }
};
