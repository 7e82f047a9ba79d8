#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "framework/menus/CMenuBase.h"
#include "player/menus/ENonpauseMenu.h"

class CUIHud;

/// A menu of the non-pausing manager (the cross menu, the chest menu).
class CNonPauseMenuBaseVN : public TolvarEngine::CMenuBase
{
public:
    ENonpauseMenu id = ENonpauseMenu::None;
    ENonpauseMenu menuOnClose = ENonpauseMenu::None;

    int GetMenuId() const override { return static_cast<int>(id); }
    std::string GetMenuString() const override { return ToString(id); }

    /// The close button: closes this menu.
    void buton_CloseActualMenu() { CloseThisMenu(); }
};

/// The cross menu's screen: the HUD steps aside while it shows and comes back as it was.
class CMenuCrossmenuVN : public CNonPauseMenuBaseVN
{
public:
    /// Set by the scene.
    engine::Ref<CUIHud> hud;

    CMenuCrossmenuVN() { id = ENonpauseMenu::Crossmenu; }

    void OnOpen() override;
    void OnClose(bool pCloseInterupted) override;
};
