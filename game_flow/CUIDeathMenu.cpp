/*
 * Passes the death menu's buttons on to the game controller and the managers it holds. Both
 * respawns revive the player first and then close the pausing manager's current menu; the rewarded
 * one does so inside a grant handed to the host. Without a controller the buttons do nothing.
 */
#include "game_flow/CUIDeathMenu.h"

#include "engine/core/Log.h"
#include "game_flow/CGameController.h"
#include "game_flow/CInGameMenuManager.h"
#include "player/CPlayerManager.h"

namespace
{
engine::Ref<CGameController> Game()
{
    return CGameController::IsNull() ? nullptr : CGameController::Instance();
}
} // namespace

void CUIDeathMenu::ButtonRespawn()
{
    const engine::Ref<CGameController> game = Game();
    if (!game) return;
    if (game->playerManagerRef) game->playerManagerRef->Respawn();
    if (game->menuManager) game->menuManager->CloseCurrentMenu();
}

void CUIDeathMenu::ButtonRewardRespawn()
{
    const engine::Ref<CGameController> game = Game();
    // Without the host's video hook there is no grant, so this button revives nobody.
    if (!game || !game->host.openVideo) return;
    // The host runs the grant at most once per watched video, and not at all for an unfinished one.
    game->host.openVideo(
        []
        {
            engine::log::Info("强力重生激励");
            // The grant may run well after the press, so it looks the controller up again instead
            // of relying on the one from the press.
            const engine::Ref<CGameController> current = Game();
            if (!current) return;
            if (current->playerManagerRef) current->playerManagerRef->RewardRespawn();
            if (current->menuManager) current->menuManager->CloseCurrentMenu();
        });
}

void CUIDeathMenu::ButtonLoadGame()
{
    const engine::Ref<CGameController> game = Game();
    if (game && game->menuManager)
        game->menuManager->OpenMenu(static_cast<int>(EGameMenuId::LoadGame), false, true);
}

void CUIDeathMenu::ButtonMainMenu()
{
    if (const engine::Ref<CGameController> game = Game()) game->GoToMainMenu();
}
