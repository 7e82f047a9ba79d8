/*
 * Ends the load-game screen by reopening the manager's base menu, and lays yes/no questions over
 * it with the shared confirm dialog.
 */
#include "game_flow/CUILoadGame.h"

#include "framework/translation/CTranslation.h"
#include "game_flow/CMenuManagerVN.h"

void CUILoadGame::OnClose(bool pCloseInterupted)
{
    const engine::Ref<CMenuManagerVN> menus = manager.As<CMenuManagerVN>();
    // A base menu id of 0 means there is nothing to go back to; only the base close then runs.
    if (menus && menus->GetBaseMenuId() != 0) menus->OpenMenu(menus->GetBaseMenuId(), true, true);
    CMenuBaseVN::OnClose(pCloseInterupted);
}

void CUILoadGame::ShowDialog(const std::string& pTextKey, Action pYes, Action pNo)
{
    ShowDialog(std::move(pYes), std::move(pNo), TolvarEngine::CTranslation::Instance()->GetText(pTextKey));
}

// Callbacks first selects the literal message, key first the translated one; without a manager no
// question appears and neither callback runs.
void CUILoadGame::ShowDialog(Action pYes, Action pNo, const std::string& pMessage)
{
    if (!manager) return;
    const engine::Ref<TolvarEngine::CMenuConfirmDialog> dialog =
        manager->OpenMenu(static_cast<int>(EGameMenuId::ConfirmDialog), false, true)
            .As<TolvarEngine::CMenuConfirmDialog>();
    if (dialog) dialog->InitAsConfirm(pMessage, std::move(pYes), std::move(pNo));
}
