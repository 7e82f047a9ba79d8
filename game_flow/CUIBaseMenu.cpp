/*
 * Routes the base screen's buttons: new game, options and load game open a screen by its id on the
 * main menu controller's manager, while rate and exit go straight to the application.
 */
#include "game_flow/CUIBaseMenu.h"

#include "engine/platform/Application.h"
#include "framework/menus/CMenuManager.h"
#include "framework/utils/CTolvarEngine.h"
#include "game_flow/CMainMenuController.h"
#include "game_flow/EGameMenuId.h"

namespace
{
// Without a controller or a menu manager the press does nothing.
void Open(EGameMenuId pId)
{
    if (CMainMenuController::IsNull()) return;
    if (const auto menus = CMainMenuController::Instance()->menuManager)
        menus->OpenMenu(static_cast<int>(pId), true, true);
}
} // namespace

void CUIBaseMenu::ButtonNewGame()
{
    Open(EGameMenuId::MainMenu_NewGame);
}

void CUIBaseMenu::ButtonOptions()
{
    Open(EGameMenuId::Options);
}

void CUIBaseMenu::ButtonLoadGame()
{
    Open(EGameMenuId::LoadGame);
}

void CUIBaseMenu::ButtonRate()
{
    engine::Application::OpenURL(TolvarEngine::CTolvarEngine::GetGooglePlayURL());
}

void CUIBaseMenu::ButtonExit()
{
    engine::Application::Quit();
}
