/*
 * Builds the rows of the load-game list from the storage when the screen is enabled and destroys
 * them when it is disabled, so no row outlives a showing. Each row gets a reference back to this
 * list and reports itself through SetClickedButton before its delete question opens. The
 * question's answers come back here: yes to RemoveSave, no to CloseMenu. The empty notice follows
 * the size of buttons, so it is refreshed after each change made while the screen is up.
 */
#include "game_flow/CUILoadingBlockMenu.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "framework/menus/CMenuManager.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CGameController.h"
#include "game_flow/CMainMenuController.h"
#include "game_flow/CUILoadGame.h"
#include "game_flow/CUILoadGameButton.h"
#include "game_flow/CVennmoor.h"
#include "world/CEnumComparers.h"
#include "world/storage/CStorage.h"

namespace
{
// The world scene's tooltips take precedence over the main menu's; with neither controller alive
// the result is empty and callers skip the notice.
engine::Ref<TolvarEngine::CTooltipController> Tooltips()
{
    if (!CGameController::IsNull()) return CGameController::Instance()->tooltipController;
    if (!CMainMenuController::IsNull()) return CMainMenuController::Instance()->tooltipController;
    return {};
}
} // namespace

void CUILoadingBlockMenu::OnEnable()
{
    CStorage* storage = CVennmoor::Instance()->storage.get();
    std::vector<CStorage::SFileInfo> worlds =
        storage ? storage->GetSavedWorlds() : std::vector<CStorage::SFileInfo>();
    // Stable, so worlds the comparer holds equal keep the order the storage gave them.
    std::stable_sort(worlds.begin(), worlds.end(), SFileInfoComparer());
    buttons.clear();
    // A row that could not be created is left out of buttons, yet the later ones keep their index
    // in the sorted list.
    for (std::size_t i = 0; i < worlds.size(); ++i)
        if (engine::Ref<engine::GameObject> entry =
                CreateButton(worlds[i].name, worlds[i].isSave, static_cast<int>(i)))
            buttons.push_back(entry);
    RefreshEmptyInfo();
    if (scrollBarSceneObject) scrollBarSceneObject->SetSize(0.5f);
}

void CUILoadingBlockMenu::OnDisable()
{
    for (const engine::Ref<engine::GameObject>& entry : buttons)
        if (entry) engine::Object::Destroy(entry);
    buttons.clear();
    lastClickedButton = nullptr;
}

engine::Ref<engine::GameObject> CUILoadingBlockMenu::CreateButton(const std::string& pName, bool pIsSave,
                                                                  int pIndex)
{
    if (!loadButtonTemplate || !containerTransform) return {};
    engine::Ref<engine::GameObject> entry =
        engine::Object::Instantiate(loadButtonTemplate, containerTransform.As<engine::Transform>(), false);
    if (!entry) return {};
    entry->SetName(C_ENTRY_PREFIX + pName);
    entry->SetActive(true);
    if (const engine::Ref<CUILoadGameButton> button = entry->GetComponent<CUILoadGameButton>())
    {
        button->Set(pName, engine::Ref<CUILoadingBlockMenu>(this), pIndex, pIsSave);
        button->loadGameController = loadGameController;
    }
    return entry;
}

void CUILoadingBlockMenu::RemoveSave()
{
    // A local copy, because the member is cleared further down and also by OnDisable, while the
    // row is still needed after the dialog closes.
    const engine::Ref<CUILoadGameButton> clicked = lastClickedButton;
    CStorage* storage = CVennmoor::Instance()->storage.get();
    // Without a clicked row or a storage no delete is tried, and the result counts as not removed.
    const bool removed = clicked && storage && storage->DeleteSave(clicked->worldName, clicked->isSave);
    // The question closes whether or not the delete worked.
    CloseMenu();
    if (!clicked) return;
    if (!removed)
    {
        // The world is still on disk: its entry stays, and the player learns why nothing went.
        if (const auto tooltips = Tooltips()) tooltips->AddTooltip(C_DELETE_FAILED, C_NOTICE_TIME);
        return;
    }
    const engine::Ref<engine::GameObject> entry = clicked->gameObject();
    // Taken out before RefreshEmptyInfo counts the rows: removing the only one leaves 0 and brings
    // up the notice.
    std::erase(buttons, entry);
    entry->SetActive(false);
    engine::Object::Destroy(entry);
    lastClickedButton = nullptr;
    RefreshEmptyInfo();
}

void CUILoadingBlockMenu::CloseMenu()
{
    if (loadGameController && loadGameController->manager) loadGameController->manager->CloseCurrentMenu();
}

void CUILoadingBlockMenu::RefreshEmptyInfo()
{
    if (emptyInfoBlock) emptyInfoBlock->SetActive(buttons.empty());
}
