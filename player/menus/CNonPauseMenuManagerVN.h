#pragma once

#include "framework/menus/CMenuManager.h"
#include "player/menus/ENonpauseMenu.h"

/// The manager of the cross menu and the chest menu: while one is open the player stands still, but
/// the game goes on.
class CNonPauseMenuManagerVN : public TolvarEngine::CMenuManager
{
public:
    /// The menu the manager's screens return to; set by the scene.
    ENonpauseMenu baseMenuId = ENonpauseMenu::None;

    void Awake() override;

    /// The id of the top opened menu, 0 when none (logged when asked before Init).
    int GetActualMenuId() const;
    int GetBaseMenuId() const { return static_cast<int>(baseMenuId); }
    bool IsInCrossMenu() const { return GetActualMenuId() == static_cast<int>(ENonpauseMenu::Crossmenu); }
    bool IsInChestMenu() const { return GetActualMenuId() == static_cast<int>(ENonpauseMenu::ChestMenu); }
    bool IsInNotPausedMenu() const { return IsInCrossMenu() || IsInChestMenu(); }
};
