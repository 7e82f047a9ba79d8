/*
 * Ties the player's movement to this manager's menus: the first one opened stops movement through
 * the game controller, and closing the last one frees it again.
 */
#include "game_flow/CNonPauseMenuManagerVN.h"

#include "engine/core/Log.h"
#include "framework/menus/CMenuBase.h"
#include "game_flow/CGameController.h"

void CNonPauseMenuManagerVN::Awake()
{
    Init();
    auto movement = [](bool pPause)
    {
        // The controller is looked up at each event, so an event without one does nothing.
        if (!CGameController::IsNull()) CGameController::Instance()->SetPauseMovement(pPause);
    };
    OnFirstMenuOpend.Subscribe([movement] { movement(true); });
    OnAllMenusClosed.Subscribe([movement] { movement(false); });
}

int CNonPauseMenuManagerVN::GetActualMenuId() const
{
    if (!isInited)
        engine::log::Warning("Metoda GetActualMenuId() zde jeste neni funkcni, protoze neprobehl init");
    const engine::Ref<TolvarEngine::CMenuBase> menu = GetActualMenu();
    return menu ? menu->GetMenuId() : 0;
}
