#pragma once
// The item pages of "MainGame" laid out on the game's 1024 x 768 canvas: the crafting page's recipe list
// with its tabs, the furnace page, the armour page, the inventory page and the chest menu.
#include <cstdint>

#include "engine/scene/Ref.h"

class CArmorManager;
class CCrossMenuManager;
enum class ECrossmenuTab : std::int32_t;
class CChestMenuManager;
class CCraftingManager;
class CInventoryMenuScript;
class CMeltingManager;

namespace engine
{
class RectTransform;
}

/// The recipe row template, the six tab buttons and the scrolled list in the left part of the page.
void BuildCraftingList(const engine::Ref<engine::RectTransform>& pPage,
                       const engine::Ref<CCraftingManager>& pCrafting);

/// The furnace page: its two tabs and list, the ore, fuel and product slots, the energy text, the melt
/// button and the six queue slots.
void BuildFurnacePage(const engine::Ref<engine::RectTransform>& pPage,
                      const engine::Ref<CMeltingManager>& pMelting);

/// The armour page: four equipment slots, the total and the table of pieces not worn.
void BuildArmorPage(const engine::Ref<engine::RectTransform>& pPage,
                    const engine::Ref<CArmorManager>& pArmor);

/// The inventory page: the scrolled grid of the item cells not in the hotbar, above the hotbar's strip.
void BuildInventoryPage(const engine::Ref<engine::RectTransform>& pPage,
                        const engine::Ref<CInventoryMenuScript>& pGrid);

/// The chest menu's screen: the chest's stacks on the left, the player's items on the right, a back button.
void BuildChestMenu(const engine::Ref<engine::RectTransform>& pScreen,
                    const engine::Ref<CChestMenuManager>& pChest);

/// Puts the page in the tab's place of the cross menu, in place of the frame's empty page.
void PlaceCrossMenuPage(const engine::Ref<CCrossMenuManager>& pCrossMenu, ECrossmenuTab pTab,
                        const engine::Ref<engine::RectTransform>& pPage);
