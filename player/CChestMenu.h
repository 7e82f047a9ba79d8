#pragma once

#include "framework/menus/CMenuBase.h"
#include "player/CChestMenuManager.h"

/// The chest menu's screen on the non-pausing menu manager.
class CChestMenu : public TolvarEngine::CMenuBase
{
public:
    int GetMenuId() const override { return CChestMenuManager::C_MENU_ID; }
    std::string GetMenuString() const override { return "ChestMenu"; }
};
