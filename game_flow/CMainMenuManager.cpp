/*
 * Opens the base menu at start and lets the back key close other menus above it.
 */
#include "game_flow/CMainMenuManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Resources.h"

void CMainMenuManager::Awake()
{
    engine::Resources::UnloadUnusedAssets();
    Init();
}

void CMainMenuManager::Start()
{
    OpenMenu(static_cast<int>(EGameMenuId::MainMenu_BaseMenu), true, true);
}

void CMainMenuManager::Update()
{
    if (!engine::Input::GetKeyDown(engine::Input::backKey)) return;
    if (!IsActive() && !IsPopupsActive()) return;
    // An id of 0 means there is no current menu to close.
    const int top = GetActualMenuId();
    if (top != 0 && top != GetBaseMenuId()) CloseCurrentMenu();
}
