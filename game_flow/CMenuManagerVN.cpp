/*
 * Gives the current menu's id, or 0 without one; a call before initialisation logs a warning and
 * still proceeds.
 */
#include "game_flow/CMenuManagerVN.h"

#include "engine/core/Log.h"
#include "framework/menus/CMenuBase.h"

int CMenuManagerVN::GetActualMenuId() const
{
    if (!isInited)
        engine::log::Warning("Metoda GetActualMenuId() zde jeste neni funkcni, protoze neprobehl init");
    const engine::Ref<TolvarEngine::CMenuBase> menu = GetActualMenu();
    return menu ? menu->GetMenuId() : 0;
}
