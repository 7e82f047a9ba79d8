/*
 * Runs the dialogue between an offer popup, the host and the pausing menu manager. ShowDialog
 * stores both actions and opens the popup by its id; a click then runs one of them and closes the
 * popup, for yes only from inside the host's video callback.
 */
#include "game_flow/RewardOfferPopup.h"

#include "engine/scene/GameObject.h"
#include "framework/menus/CMenuManager.h"
#include "game_flow/CGameController.h"
#include "game_flow/CInGameMenuManager.h"

namespace
{
engine::Ref<CGameController> Game()
{
    return CGameController::IsNull() ? nullptr : CGameController::Instance();
}

void HostState(const engine::Ref<CGameController>& pGame, int pState)
{
    if (pGame && pGame->host.changeState) pGame->host.changeState(pState);
}
} // namespace

void RewardOfferPopup::ShowDialog(Action pYes, Action pNo)
{
    const engine::Ref<CGameController> game = Game();
    HostState(game, 15);
    Action_Yes = std::move(pYes);
    Action_No = std::move(pNo);
    if (game && game->menuManager) game->menuManager->OpenPopup(GetMenuId(), false, true);
}

void RewardOfferPopup::OnClickYes()
{
    const engine::Ref<CGameController> game = Game();
    if (!game || !game->host.openVideo) return;
    // The callback can come long after the click, so it looks the controller up again and tests
    // the popup reference both before and after the action, which may itself remove the popup.
    game->host.openVideo(
        [self = engine::Ref<RewardOfferPopup>(this)]
        {
            const engine::Ref<CGameController> current = Game();
            HostState(current, 2);
            if (!self) return;
            // Taken first: the action may offer again and so replace it.
            const Action yes = self->Action_Yes;
            if (yes) yes();
            if (self && self->manager) self->manager->CloseCurrentMenu();
        });
}

void RewardOfferPopup::OnClickNo()
{
    HostState(Game(), 2);
    // Copied for the same reason as the yes action: running it may replace the stored one.
    const Action no = Action_No;
    if (no) no();
    if (manager) manager->CloseCurrentMenu();
}

void ResourceRewardPopup::ShowDialog(ResourceType pType, Action pYes, Action pNo)
{
    const std::pair<const engine::Ref<engine::GameObject>*, ResourceType> pictures[] = {
        {&BedReward, ResourceType::Bed},
        {&MeatReward, ResourceType::Meat},
        {&DiamoneReward, ResourceType::Diamond},
        {&StoneReward, ResourceType::Stone}};
    // Exactly the matching picture is switched on and the others off, which clears what an earlier
    // offer showed; pictures not set are skipped.
    for (const auto& [picture, type] : pictures)
        if (*picture) (*picture)->SetActive(type == pType);
    Type = pType;
    RewardOfferPopup::ShowDialog(std::move(pYes), std::move(pNo));
}
