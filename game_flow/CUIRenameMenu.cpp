/*
 * Renames the running world from the text of an input field. Enabling the screen fills in the
 * current name; ButtonRename passes the entered one through RefusalOf and, if it is accepted,
 * changes the name in the world, the root and the storage. A refusal shows a notice and leaves all
 * three alone.
 */
#include "game_flow/CUIRenameMenu.h"

#include "engine/ui/InputField.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CGameController.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/CVennmoor.h"
#include "world/CWorld.h"
#include "world/storage/CStorage.h"

namespace
{
engine::Ref<CGameController> Game()
{
    return CGameController::IsNull() ? nullptr : CGameController::Instance();
}
} // namespace

void CUIRenameMenu::OnEnable()
{
    const engine::Ref<CGameController> game = Game();
    // Filled without notifying, so listeners do not take it for typing.
    if (inputField && game && game->worldRef) inputField->SetTextWithoutNotify(game->worldRef->worldName);
}

std::string CUIRenameMenu::RefusalOf(const std::string& pName)
{
    // Validity is tested first, so an invalid name never reaches the disk lookup. The current name
    // skips that lookup, since the world's own save would make it look taken.
    if (!CStorage::IsValidWorldName(pName)) return C_NAME_INVALID;
    const engine::Ref<CGameController> game = Game();
    const std::string current = game && game->worldRef ? game->worldRef->worldName : std::string();
    // Moving the folder onto another save would lose one of the two worlds.
    if (pName != current && game && game->storage() && game->storage()->WorldExistOnDisk(pName, true))
        return C_NAME_EXISTS;
    return {};
}

void CUIRenameMenu::ButtonRename()
{
    const engine::Ref<CGameController> game = Game();
    if (!game || !inputField) return;
    const std::string name = inputField->text();
    if (const std::string refusal = RefusalOf(name); !refusal.empty())
    {
        if (game->tooltipController) game->tooltipController->AddTooltip(refusal, C_NOTICE_TIME);
        return;
    }
    // An unchanged name moves nothing and simply closes the screen.
    if (game->worldRef && name != game->worldRef->worldName)
    {
        game->worldRef->worldName = name;
        // The root keeps its own copy of the name, which has to follow the world's.
        if (!CVennmoor::IsNull()) CVennmoor::Instance()->worldName = name;
        if (game->storage()) game->storage()->SetNewWorldName(name);
    }
    if (game->menuManager) game->menuManager->CloseCurrentMenu();
}

void CUIRenameMenu::ButtonBack()
{
    if (const engine::Ref<CGameController> game = Game(); game && game->menuManager)
        game->menuManager->CloseCurrentMenu();
}
