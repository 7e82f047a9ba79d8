/*
 * Turns the opening and closing of menus and popups into pausing and resuming the game, and offers
 * the help pack on a timer. Awake wires the manager's events to the game controller. Start then
 * takes the host's answer, the popup and the start time, which Update relies on.
 */
#include "game_flow/CInGameMenuManager.h"

#include "engine/core/Time.h"
#include "framework/menus/CMenuPopup.h"
#include "game_flow/CGameController.h"
#include "player/hud/CUIHud.h"
#include "player/menus/CNonPauseMenuManagerVN.h"

static_assert(CUIHud::C_PAUSE_MENU_ID == static_cast<int>(EGameMenuId::InGame_Pause),
              "the HUD's pause button opens the pause menu");

void CInGameMenuManager::Awake()
{
    m_enableRateMenu = false;
    Init();
    auto pause = [](bool pPause)
    {
        // The controller is looked up at each event, so a menu closing after it is gone does
        // nothing.
        if (!CGameController::IsNull()) CGameController::Instance()->SetPause(pPause);
    };
    OnFirstMenuOpend.Subscribe([pause] { pause(true); });
    OnAllMenusClosed.Subscribe([pause] { pause(false); });
    OnFirstPopupsOpen.Subscribe([pause] { pause(true); });
    OnAllPopupsClosed.Subscribe([pause] { pause(false); });
}

void CInGameMenuManager::Start()
{
    const engine::Ref<CGameController> game =
        CGameController::IsNull() ? nullptr : CGameController::Instance();
    // An unset host call counts as no reward, which keeps Update idle for the whole scene.
    packReward = game && game->host.getReward && game->host.getReward();
    const auto found = popupsDb.find(static_cast<int>(EGameMenuId::Popup_HelpPack));
    packPopup = found != popupsDb.end() ? found->second : nullptr;
    m_packTiming = engine::Time::time();
}

void CInGameMenuManager::Update()
{
    if (!packReward || CGameController::IsNull()) return;
    const engine::Ref<CGameController> game = CGameController::Instance();
    if (!game || game->paused()) return;
    // This only holds the offer back and leaves the countdown alone: started at 10 with an
    // interval of 90, it comes on the first free frame past 100.
    if (game->NonPauseMenuManager && game->NonPauseMenuManager->IsInCrossMenu()) return;
    // Opening the popup pauses the game, so the offer is made once; its answers restart the countdown.
    if (engine::Time::time() > m_packTiming + static_cast<float>(packInterval) && CurrentPopup() != packPopup)
    {
        OpenPopup(static_cast<int>(EGameMenuId::Popup_HelpPack), false, true);
        if (game->host.changeState) game->host.changeState(15);
    }
}
