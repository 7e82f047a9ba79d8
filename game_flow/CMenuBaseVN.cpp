/*
 * Hands the back button to the manager; without one, nothing happens.
 */
#include "game_flow/CMenuBaseVN.h"

#include "framework/menus/CMenuManager.h"

void CMenuBaseVN::CloseCurrentMenu()
{
    if (manager) manager->CloseCurrentMenu();
}
