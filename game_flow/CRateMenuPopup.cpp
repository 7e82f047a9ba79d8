/*
 * Both answers log the dialog's close and then close the manager's current menu; rating logs the
 * trip to the store first and opens the page last.
 */
#include "game_flow/CRateMenuPopup.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "framework/menus/CMenuManager.h"
#include "framework/utils/CTolvarEngine.h"
#include "game_flow/CVennmoor.h"

void CRateMenuPopup::Update()
{
    // Only the active popup listens, so a back press made while it is inactive is not logged as an
    // answer.
    if (IsActive() && engine::Input::GetKeyDown(engine::Input::backKey)) ButtonLater();
}

void CRateMenuPopup::ButtonRate()
{
    CVennmoor& root = *CVennmoor::Instance();
    root.LogRateUsDialogGoStore(GetMenuString());
    root.LogRateUsDialogClose(GetMenuString());
    if (manager) manager->CloseCurrentMenu();
    engine::Application::OpenURL(TolvarEngine::CTolvarEngine::GetGooglePlayURL());
}

void CRateMenuPopup::ButtonLater()
{
    CVennmoor::Instance()->LogRateUsDialogClose(GetMenuString());
    if (manager) manager->CloseCurrentMenu();
}
