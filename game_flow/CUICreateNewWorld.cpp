/*
 * Proposes a free world name when the screen awakes. The start button settles the name, checks it,
 * hands mode, name and texture pack to the root object and loads the game scene. Both steps read
 * the saved names afresh through SavedNames, and a refused name leaves the screen open with
 * nothing started.
 */
#include "game_flow/CUICreateNewWorld.h"

#include <algorithm>

#include "blocks/CTexturePackManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/menus/CMenuManager.h"
#include "framework/translation/CTranslation.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CMainMenuController.h"
#include "game_flow/CUILoadingScreen.h"
#include "game_flow/CVennmoor.h"
#include "world/storage/CStorage.h"

// Only the survival toggle is read: if it is missing or off, the mode is creative.
EGameMode CUICreateNewWorld::selectedGameMode() const
{
    return toggleSurvival && toggleSurvival->isOn() ? EGameMode::SurvivalMode : EGameMode::CreativeMode;
}

// Without a storage the list is empty, so no name counts as taken.
std::vector<std::string> CUICreateNewWorld::SavedNames()
{
    std::vector<std::string> names;
    if (CStorage* storage = CVennmoor::Instance()->storage.get())
        for (const CStorage::SFileInfo& world : storage->GetSavedWorlds())
            names.push_back(world.name);
    return names;
}

std::string CUICreateNewWorld::FreeName(const std::string& pDefault, const std::vector<std::string>& pTaken)
{
    const auto taken = [&](const std::string& pName)
    { return std::find(pTaken.begin(), pTaken.end(), pName) != pTaken.end(); };
    // With "World" and "World1" taken, the loop tries both and returns "World2". The number is
    // appended to pDefault each time, not to the last try, so the result never grows to "World12"
    // by accident.
    std::string name = pDefault;
    for (int i = 1; taken(name); ++i)
        name = pDefault + std::to_string(i);
    return name;
}

std::string CUICreateNewWorld::RefusalOf(const std::string& pName, const std::vector<std::string>& pTaken)
{
    // Validity is tested first, so a name that is both invalid and taken is reported as invalid.
    // The comparison below is exact: names that differ only in case count as different.
    if (!CStorage::IsValidWorldName(pName)) return C_NAME_INVALID;
    if (std::find(pTaken.begin(), pTaken.end(), pName) != pTaken.end()) return C_NAME_EXISTS;
    return {};
}

void CUICreateNewWorld::Awake()
{
    CMenuBaseVN::Awake();
    const std::string name = FreeName(
        TolvarEngine::CTranslation::Instance()->GetText(CVennmoor::C_DEFAULT_WORLD_KEY), SavedNames());
    if (worldNamePlaceholder) worldNamePlaceholder->SetText(name);
}

void CUICreateNewWorld::OnClose(bool pCloseInterupted)
{
    if (manager) manager->OpenMenu(static_cast<int>(menuOnClose), true, true);
    CMenuBaseVN::OnClose(pCloseInterupted);
}

void CUICreateNewWorld::ButtonNewGameAction()
{
    // The typed name counts; the proposed one stands in while nothing was typed.
    const std::string typed = worldNameText ? worldNameText->text() : std::string();
    const std::string name = !typed.empty()         ? typed
                             : worldNamePlaceholder ? worldNamePlaceholder->text()
                                                    : "";
    // The proposed name is checked as well, because it was picked at Awake and the saved worlds
    // may have changed since.
    if (const std::string refusal = RefusalOf(name, SavedNames()); !refusal.empty())
    {
        if (!CMainMenuController::IsNull() && CMainMenuController::Instance()->tooltipController)
            CMainMenuController::Instance()->tooltipController->AddTooltip(refusal, C_NOTICE_TIME);
        return;
    }
    const CTexturePack* chosen = texturePackManager ? texturePackManager->GetActualTexturePack(0) : nullptr;
    const CTexturePackManager::ETexturePack pack =
        chosen ? chosen->namePack : CTexturePackManager::ETexturePack::Normal;
    engine::log::Info("ButtonNewGameAction:" + name + "," + ToString(pack));
    CVennmoor& root = *CVennmoor::Instance();
    // The choices must be on the root before LoadGameScene is called, as the load call itself
    // carries none of them.
    root.SetNewGame(selectedGameMode(), name, pack);
    if (loadingScreen) loadingScreen->Show();
    root.LoadGameScene();
}
