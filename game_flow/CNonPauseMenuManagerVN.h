#pragma once

#include "framework/menus/CMenuManager.h"
#include "game_flow/EGameMenuId.h"

/// The manager of the cross menu and the chest menu: while one is open the player stands still, but
/// the game goes on.
class CNonPauseMenuManagerVN : public TolvarEngine::CMenuManager
{
public:
    ENonpauseMenu baseMenuId = ENonpauseMenu::None;

    void Awake() override;

    int GetActualMenuId() const;
    bool IsInCrossMenu() const { return GetActualMenuId() == static_cast<int>(ENonpauseMenu::Crossmenu); }
    bool IsInChestMenu() const { return GetActualMenuId() == static_cast<int>(ENonpauseMenu::ChestMenu); }
    bool IsInNotPausedMenu() const { return IsInCrossMenu() || IsInChestMenu(); }
};
