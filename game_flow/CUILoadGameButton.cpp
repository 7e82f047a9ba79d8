/*
 * Turns one row of the load-game list into a world load or a delete question. Set fills the row; a
 * click then raises the overlay of whichever scene is running and starts a routine that waits,
 * lets the storage finish writing, and hands the world's name to the root before changing scene.
 * The delete path only marks this row as clicked in the parent list and leaves the removal to it.
 */
#include "game_flow/CUILoadGameButton.h"

#include "engine/ui/Text.h"
#include "framework/menus/CMenuManager.h"
#include "game_flow/CGameController.h"
#include "game_flow/CMainMenuController.h"
#include "game_flow/CUILoadGame.h"
#include "game_flow/CUILoadingBlockMenu.h"
#include "game_flow/CUILoadingScreen.h"
#include "game_flow/CVennmoor.h"
#include "world/storage/CStorage.h"

namespace
{
/// Bytes of the first pCount characters of UTF-8 text (names may be Chinese).
std::size_t PrefixBytes(const std::string& pText, std::size_t pCount, std::size_t& pCharacters)
{
    // The count is tested before each step, so the cut falls between characters. For "世界ab" and a
    // count of 3, bytes goes 0, 3, 6, 7 and 7 is returned. A stray continuation byte counts as one
    // character, so the loop keeps advancing.
    std::size_t bytes = 0;
    pCharacters = 0;
    while (bytes < pText.size())
    {
        if (pCharacters == pCount) return bytes;
        const auto lead = static_cast<unsigned char>(pText[bytes]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 1;
        // A sequence cut off at the end of the text would otherwise step past its size.
        bytes = std::min(bytes + length, pText.size());
        ++pCharacters;
    }
    return bytes;
}
} // namespace

std::string CUILoadGameButton::ShownName(const std::string& pName)
{
    std::size_t characters = 0;
    const std::size_t bytes = PrefixBytes(pName, C_MAX_NAME_SHOWN, characters);
    // Exactly 10 characters reach the end of the text and stay whole; with 11 the prefix is
    // shorter than the name and gets the dots.
    if (bytes >= pName.size()) return pName;
    return pName.substr(0, bytes) + "...";
}

void CUILoadGameButton::Set(const std::string& pName, const engine::Ref<CUILoadingBlockMenu>& pParent,
                            int pIndex, bool pIsSave)
{
    worldName = pName;
    parentUI = pParent;
    ButtonIndex = pIndex;
    isSave = pIsSave;
    if (worldNameText) worldNameText->SetText(ShownName(pName));
}

void CUILoadGameButton::ButtonClick()
{
    if (!CGameController::IsNull())
    {
        const engine::Ref<CGameController> game = CGameController::Instance();
        if (game->loadingScreenRef) game->loadingScreenRef->Show();
        // The running world is left: what changed since its last autosave is kept.
        game->OnWorldEnding();
    }
    else if (!CMainMenuController::IsNull())
    {
        const engine::Ref<CMainMenuController> menu = CMainMenuController::Instance();
        if (menu->loadingScreen) menu->loadingScreen->Show();
    }
    StartRoutine(LoadRoutine());
}

engine::Routine CUILoadGameButton::LoadRoutine()
{
    // Real time: the world scene is paused under its menus.
    co_await engine::RealSeconds{C_LOAD_DELAY};
    CVennmoor& root = *CVennmoor::Instance();
    // The world may be the one just saved; it is read only once its files are written.
    if (root.storage) root.storage->WaitForWrites();
    root.LoadGame(worldName);
    root.LoadGameScene();
}

void CUILoadGameButton::ShowDialog()
{
    if (!parentUI || !loadGameController) return;
    // Must come before the question: RemoveSave deletes whatever row was marked last. The
    // callbacks hold the list rather than this row, because a confirmed delete destroys the row.
    parentUI->SetClickedButton(engine::Ref<CUILoadGameButton>(this));
    loadGameController->ShowDialog(
        [parent = parentUI]
        {
            if (parent) parent->RemoveSave();
        },
        [parent = parentUI]
        {
            if (parent) parent->CloseMenu();
        },
        C_DELETE_QUESTION);
}
