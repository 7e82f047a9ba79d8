/*
 * Routes the pause menu's buttons to the menu manager, the game controller and the sound switch.
 * The sound state is not kept here: it is read through getSound and written through setSound, both
 * of which may be unset.
 */
#include "game_flow/CUIPausaMenu.h"

#include "engine/ui/Text.h"
#include "framework/menus/CMenuManager.h"
#include "game_flow/CGameController.h"

void CUIPausaMenu::OnOpen()
{
    RefreshSoundText();
    CMenuBaseVN::OnOpen();
}

void CUIPausaMenu::RefreshSoundText()
{
    // With no reader set, the label shows the sound as off.
    if (soundText) soundText->SetText(getSound && getSound() ? C_SOUND_ON : C_SOUND_OFF);
}

void CUIPausaMenu::ButtonBackToGame()
{
    // The host hook is optional; the menu closes even when there is no game or no hook to tell.
    if (!CGameController::IsNull())
        if (const engine::Ref<CGameController> game = CGameController::Instance();
            game && game->host.changeState)
            game->host.changeState(2);
    // The last menu to close resumes the game.
    CloseCurrentMenu();
}

void CUIPausaMenu::ButtonOptions()
{
    if (manager) manager->OpenMenu(static_cast<int>(EGameMenuId::Options), false, true);
}

void CUIPausaMenu::ButtonLoadGame()
{
    if (manager) manager->OpenMenu(static_cast<int>(EGameMenuId::LoadGame), false, true);
}

void CUIPausaMenu::ButtonRename()
{
    if (manager) manager->OpenMenu(static_cast<int>(EGameMenuId::InGame_SaveRename), false, true);
}

void CUIPausaMenu::ButtonMainMenu()
{
    if (!CGameController::IsNull())
        if (const engine::Ref<CGameController> game = CGameController::Instance()) game->GoToMainMenu();
}

void CUIPausaMenu::ButtonSound()
{
    if (setSound) setSound(!(getSound && getSound()));
    // The label is read back from the switch rather than assumed from the press, so it shows the
    // state the switch really has.
    RefreshSoundText();
}
