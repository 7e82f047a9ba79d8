#pragma once

#include <string>

#include "framework/menus/CMenuBase.h"
#include "framework/menus/CMenuConfirmDialog.h"
#include "framework/menus/CMenuPopup.h"
#include "game_flow/EGameMenuId.h"

/// A screen of the game's pausing managers, known by its id.
class CMenuBaseVN : public TolvarEngine::CMenuBase
{
public:
    EGameMenuId id = EGameMenuId::None;
    /// The menu some screens open when they close.
    EGameMenuId menuOnClose = EGameMenuId::None;

    int GetMenuId() const override { return static_cast<int>(id); }
    std::string GetMenuString() const override { return ToString(id); }

    /// The close button: closes this menu.
    void buton_CloseActualMenu() { CloseThisMenu(); }
    /// The back button: the manager closes whatever is on top.
    void CloseCurrentMenu();
};

/// The game's confirmation dialog.
class CMenuConfirmDialogVN : public TolvarEngine::CMenuConfirmDialog
{
public:
    EGameMenuId id = EGameMenuId::ConfirmDialog;

    int GetMenuId() const override { return static_cast<int>(id); }
    std::string GetMenuString() const override { return ToString(id); }
};

/// A popup of the game's pausing managers.
class CMenuPopupVN : public TolvarEngine::CMenuPopup
{
public:
    EGameMenuId Id = EGameMenuId::None;

    int GetMenuId() const override { return static_cast<int>(Id); }
    std::string GetMenuString() const override { return ToString(Id); }
};
