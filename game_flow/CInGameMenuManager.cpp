#include "game_flow/CInGameMenuManager.h"

#include "engine/core/Log.h"
#include "framework/menus/CMenuBase.h"
#include "game_flow/CGameController.h"

void CInGameMenuManager::Awake()
{
    Init();
    auto pause = [](bool pPause)
    {
        if (!CGameController::IsNull()) CGameController::Instance()->SetPause(pPause);
    };
    OnFirstMenuOpend.Subscribe([pause] { pause(true); });
    OnAllMenusClosed.Subscribe([pause] { pause(false); });
    OnFirstPopupsOpen.Subscribe([pause] { pause(true); });
    OnAllPopupsClosed.Subscribe([pause] { pause(false); });
}

int CInGameMenuManager::GetActualMenuId() const
{
    if (!isInited)
        engine::log::Warning("Metoda GetActualMenuId() zde jeste neni funkcni, protoze neprobehl init");
    const engine::Ref<TolvarEngine::CMenuBase> menu = GetActualMenu();
    return menu ? menu->GetMenuId() : 0;
}
