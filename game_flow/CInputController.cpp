/*
 * Turns a press of the back key into at most one menu action, tried in a fixed order: pausing
 * menus and popups first, then the chest or cross menu, otherwise the pause menu.
 */
#include "game_flow/CInputController.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game_flow/EGameMenuId.h"
#include "framework/menus/CMenuManager.h"
#include "player/CChestMenuManager.h"
#include "player/CCrossMenuManager.h"
#include "player/CFastBuild.h"
#include "player/menus/CNonPauseMenuManagerVN.h"
#include "world/CConfigDebug.h"

void CInputController::Start()
{
    isPellmarkScene = engine::SceneManager::GetActiveScene().name() == "MainGamePM";
    const EGameMode mode = CConfigDebug::Get().gameMode;
    isInEditorMode = mode == EGameMode::EditorMap || mode == EGameMode::EditorPoi;
}

void CInputController::ProcessKeyboard()
{
    if (!engine::Input::GetKeyDown(engine::Input::backKey)) return;
    if (menuManager && (menuManager->IsActive() || menuManager->IsPopupsActive()))
    {
        menuManager->CloseCurrentMenu();
        return;
    }
    // Tested after the closing branch, so the editors can still close an open menu with the key.
    if (isInEditorMode) return;
    // A missing non-pause manager counts as having no menu open, so the key pauses.
    if (!nonPauseMenuManager || !nonPauseMenuManager->IsActive())
    {
        if (menuManager) menuManager->OpenMenu(static_cast<int>(EGameMenuId::InGame_Pause), true, true);
        return;
    }
    if (nonPauseMenuManager->IsInChestMenu())
    {
        if (chestMenu) chestMenu->ToogleMenu();
    }
    else if (crossMenu)
        crossMenu->ToogleMenu();
}
