/*
 * Draws the pack's content each time the component is enabled and gives it out through the host's
 * video. FillSlots writes each drawn type and amount both to items and to the slot's icon and
 * label; the grant in OkButton later reads items, so the player gets what was shown. Declining and
 * receiving the grant both report state 2 to the host and restart the countdown.
 */
#include "game_flow/CUIHelpPack.h"

#include <algorithm>
#include <string>

#include "blocks/CConfigBlocks.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CGameController.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/RewardController.h"
#include "player/CPlayerManager.h"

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

// The scene's lists may be shorter than the icon list; a missing entry reads as the default, so a
// slot without amounts gives exactly 1 item.
template <class T> T At(const std::vector<T>& pList, std::size_t pIndex, T pDefault)
{
    return pIndex < pList.size() ? pList[pIndex] : pDefault;
}
} // namespace

void CUIHelpPack::Awake()
{
    items.assign(itemsImage.size(), SResource());
}

void CUIHelpPack::OnEnable()
{
    FillSlots();
}

int CUIHelpPack::Amount(float pU, int pMin, int pMax)
{
    // For 2 to 5, a pU of 0.5 gives 3.5 and so 3, while 5 needs a pU at or right next to 1. A pMax
    // below pMin gives pMin.
    const int drawn = static_cast<int>(pU * static_cast<float>(pMax - pMin) + static_cast<float>(pMin));
    return std::max(drawn, pMin);
}

void CUIHelpPack::FillSlots()
{
    // The icon list sets the number of slots; resizing first keeps items and itemsImage valid for
    // the same index.
    items.resize(itemsImage.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        EBlockType type = At(itemsBlockType, i, EBlockType::None);
        if (type == EBlockType::None)
            type = CConfigBlocks::GetRandomBlock(At(itemsBlockCategory, i, EBlockCategory::None));
        const int amount =
            Amount(engine::Random::value(), At(itemsMinAmount, i, 1), At(itemsMaxAmount, i, 1));
        items[i] = SResource(type, amount);
        if (itemsImage[i]) itemsImage[i]->sprite = CConfigBlocks::GetBlockSprite(type);
        if (i < itemsAmount.size() && itemsAmount[i]) itemsAmount[i]->SetText(std::to_string(amount) + "x");
    }
}

void CUIHelpPack::RestartCountdown() const
{
    const engine::Ref<CGameController> game = Game();
    if (game && game->menuManager)
    {
        // Closing acts on whichever menu is current in the pausing manager, so this must run while
        // the popup is still on top.
        game->menuManager->CloseCurrentMenu();
        game->menuManager->PackTiming(engine::Time::time());
    }
}

void CUIHelpPack::NoButton()
{
    HostState(Game(), 2);
    RestartCountdown();
}

void CUIHelpPack::OkButton()
{
    const engine::Ref<CGameController> game = Game();
    if (!game || !game->host.openVideo) return;
    // The grant holds a Ref to this component and tests it when it runs, since the popup may be
    // gone by then. The host gets its state change even in that case, but no items are added.
    game->host.openVideo(
        [self = engine::Ref<CUIHelpPack>(this)]
        {
            const engine::Ref<CGameController> current = Game();
            HostState(current, 2);
            if (!self || !current) return;
            if (current->playerManagerRef)
                for (const SResource& item : self->items)
                    if (item.blockType != EBlockType::None)
                        current->playerManagerRef->AddItem(item.blockType, item.amount, true);
            self->RestartCountdown();
            // Outside survival the inventory takes nothing; the tooltip must not claim otherwise.
            const bool added = current->gameMode() == EGameMode::SurvivalMode;
            if (current->tooltipController)
                current->tooltipController->AddTooltip(added ? C_TOOLTIP : RewardController::C_NOTHING_ADDED,
                                                       C_TOOLTIP_TIME);
        });
}
