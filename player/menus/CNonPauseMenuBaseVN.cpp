/*
 * Hides the HUD before the cross menu opens, and reloads its state before the menu closes.
 */
#include "player/menus/CNonPauseMenuBaseVN.h"

#include "player/hud/CUIHud.h"

void CMenuCrossmenuVN::OnOpen()
{
    if (hud) hud->HideHud();
    CNonPauseMenuBaseVN::OnOpen();
}

void CMenuCrossmenuVN::OnClose(bool pCloseInterupted)
{
    if (hud) hud->LoadHudState(true);
    CNonPauseMenuBaseVN::OnClose(pCloseInterupted);
}
