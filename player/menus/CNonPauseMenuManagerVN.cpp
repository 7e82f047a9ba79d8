/*
 * Ties the player's movement to the menu stack through two events subscribed in Awake, and answers
 * id queries from the top menu.
 */
#include "player/menus/CNonPauseMenuManagerVN.h"

#include "engine/core/Log.h"
#include "framework/menus/CMenuBase.h"
#include "gamecore/IGameController.h"

void CNonPauseMenuManagerVN::Awake()
{
    Init();
    auto movement = [](bool pPause)
    {
        // The controller is looked up at each event; without one the event does nothing.
        if (IGameController* game = IGameController::Current()) game->SetPauseMovement(pPause);
    };
    OnFirstMenuOpend.Subscribe([movement] { movement(true); });
    OnAllMenusClosed.Subscribe([movement] { movement(false); });
}

int CNonPauseMenuManagerVN::GetActualMenuId() const
{
    // This only warns; the lookup still runs and gives 0 without a menu.
    if (!isInited)
        engine::log::Warning("Metoda GetActualMenuId() zde jeste neni funkcni, protoze neprobehl init");
    const engine::Ref<TolvarEngine::CMenuBase> menu = GetActualMenu();
    return menu ? menu->GetMenuId() : 0;
}
