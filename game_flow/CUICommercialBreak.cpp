/*
 * Shows a countdown overlay and keeps the game paused with it. Showing and hiding do nothing
 * without a game controller, so the overlay is not switched without the pause being considered.
 */
#include "game_flow/CUICommercialBreak.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game_flow/CGameController.h"
#include "game_flow/CInGameMenuManager.h"

void CUICommercialBreak::Show()
{
    if (CGameController::IsNull()) return;
    CGameController::Instance()->SetPause(true);
    gameObject()->SetActive(true);
}

void CUICommercialBreak::SetText(int pNumber)
{
    if (numberText) numberText->SetText(std::to_string(pNumber));
}

void CUICommercialBreak::Hide()
{
    if (CGameController::IsNull()) return;
    const engine::Ref<CGameController> game = CGameController::Instance();
    gameObject()->SetActive(false);
    // An open menu needs the same pause, so lifting it here would let the world run behind that
    // menu.
    if (!game->menuManager || !game->menuManager->IsInAnyMenu()) game->SetPause(false);
}
