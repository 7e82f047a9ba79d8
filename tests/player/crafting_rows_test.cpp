/*
 * Checks how the rows of the crafting page look and where they stand, and what changes when a tab
 * is chosen. The rig builds a row template with its widgets and hands it to the crafting manager,
 * whose Init makes the rows from it; clicking a tab then selects, orders and lays out the rows
 * that belong there. What a row shows comes from the recipe, block, food and weapon data, so most
 * expected values are read from the same tables. Sprites are blank and are compared by pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "blocks/CBlockDataBase.h"
#include "blocks/CConfigBlocks.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/translation/CTextTranslation.h"
#include "player/CCraftingManager.h"
#include "player/CInventoryManager.h"
#include "world/CBlock.h"

using C = ECraftingCombo;
using T = EBlockType;

namespace
{
// Returns a new sprite on each call. The pictures are all the same single pixel, so a check can
// tell two sprites apart by their pointers alone.
std::shared_ptr<engine::Sprite> NamedSprite()
{
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1), engine::Rect(0, 0, 1, 1),
                                  {0.5f, 0.5f});
}

// Makes an object with a RectTransform under the given parent. An empty parent leaves it at the
// root, as for the row template.
engine::Ref<engine::RectTransform> Rect(const std::string& pName,
                                        const engine::Ref<engine::Transform>& pParent)
{
    auto object = engine::GameObject::Create(pName, pParent);
    return object->AddComponent<engine::RectTransform>();
}

// A crafting page whose rows come from a template with every widget of a row, in a 600 x 400 list whose
// viewport has its pivot at the bottom, so the list's height is the rows' height.
struct RowRig
{
    engine::TestRunner runner{0.25f};
    engine::Ref<CInventoryManager> inventory;
    engine::Ref<CCraftingManager> crafting;
    // These sprites are initialised before the constructor's body runs, which matters because
    // Template, called from there, copies them into the row.
    std::array<std::shared_ptr<engine::Sprite>, 4> abilities{NamedSprite(), NamedSprite(), NamedSprite(),
                                                             NamedSprite()};
    std::array<std::shared_ptr<engine::Sprite>, 2> sources{NamedSprite(), NamedSprite()};
    std::vector<std::shared_ptr<engine::Sprite>> tabIcons, tabIconsOff;
    std::shared_ptr<engine::Sprite> active = NamedSprite(), inactive = NamedSprite();

    RowRig()
    {
        auto page = engine::GameObject::Create("CraftingPage");
        page->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
        inventory = page->AddComponent<CInventoryManager>();
        crafting = page->AddComponent<CCraftingManager>();
        crafting->blockManager = inventory;
        crafting->IsNearCraftingTable = true;
        engine::Ref<engine::RectTransform> viewport = Rect("Viewport", page->transform());
        viewport->SetSizeDelta({600, 400});
        viewport->SetPivot({0.5f, 0});
        crafting->craftTableTransform = Rect("Table", viewport);
        // The anchors span the full width of the viewport at its top edge, so with a size delta of
        // 0 the list is 600 wide and starts with no height. The pivot at the top makes it grow
        // downwards as rows are added.
        crafting->craftTableTransform->SetAnchors({0, 1}, {1, 1});
        crafting->craftTableTransform->SetPivot({0.5f, 1});
        crafting->craftTableTransform->SetSizeDelta({0, 0});
        crafting->itemActive = active;
        crafting->itemInActive = inactive;
        crafting->scrollbar =
            Rect("Scrollbar", page->transform())->gameObject()->AddComponent<engine::Scrollbar>();
        // One frame image and one icon image for each of the six tabs, along with a separate
        // sprite for the selected and the unselected icon, so that a mix-up of index or state
        // shows.
        for (int i = 0; i < 6; ++i)
        {
            tabIcons.push_back(NamedSprite());
            tabIconsOff.push_back(NamedSprite());
            crafting->tabs.push_back(
                Rect("Tab", page->transform())->gameObject()->AddComponent<engine::Image>());
            crafting->tabsIcon.push_back(
                Rect("TabIcon", page->transform())->gameObject()->AddComponent<engine::Image>());
        }
        // Index 0 is the frame of an unselected tab and index 1 that of the selected one.
        crafting->tabsFrame = {NamedSprite(), NamedSprite()};
        crafting->tabsIconSelected = tabIcons;
        crafting->tabsIconNonSelected = tabIconsOff;
        crafting->favoriteImage =
            Rect("Favorite", page->transform())->gameObject()->AddComponent<engine::Image>();
        // The template must be in place before Init, which creates the rows from it.
        crafting->craftItemTemplate = Template();
        crafting->Init();
    }

    // Builds one row with icon, name, ability, source and time, and points the row component at
    // those widgets.
    engine::Ref<engine::GameObject> Template()
    {
        engine::Ref<engine::RectTransform> root = Rect("RowTemplate", {});
        // The height of 80 determines the spacing in the list: with a gap of 10, rows stand 90
        // apart.
        root->SetSizeDelta({600, 80});
        auto row = root->gameObject()->AddComponent<CCraftingItemComponent>();
        row->image = root->gameObject()->AddComponent<engine::Image>();
        row->itemImage = Rect("Icon", root)->gameObject()->AddComponent<engine::Image>();
        auto name = Rect("Name", root)->gameObject();
        name->AddComponent<engine::Text>();
        row->itemName = name->AddComponent<TolvarEngine::CTextTranslation>();
        row->abilityIcon = Rect("Ability", root)->gameObject()->AddComponent<engine::Image>();
        row->abilityNum = Rect("AbilityNum", root)->gameObject()->AddComponent<engine::Text>();
        row->sourceIcon = Rect("Source", root)->gameObject()->AddComponent<engine::Image>();
        auto time = Rect("Time", root);
        // The height of -10 is where the time stands below a source icon. A row without that icon
        // moves it to 10.
        time->SetAnchoredPosition({200, -10});
        row->timeTransform = time;
        row->productTime = time->gameObject()->AddComponent<engine::Text>();
        row->abilityIcons = abilities;
        row->sourceIcons = sources;
        // The template is switched off, so it does not appear as a row itself.
        root->gameObject()->SetActive(false);
        return root->gameObject();
    }
    // Searches the rows of all tabs, including those not shown at the moment, and returns an empty
    // reference if the recipe has none.
    engine::Ref<CCraftingItemComponent> row(C pCombo) const
    {
        for (const auto& item : crafting->craftingItemList)
            if (item->CraftCombo == pCombo) return item;
        return {};
    }
    void Tab(ECraftingTab pTab) { crafting->CraftingMenuClick(static_cast<int>(pTab)); }
};
} // namespace

TEST(CCraftingItemComponent, RowsShowNameIconAbilitySourceAndTime)
{
    auto& services = CBlock::services();
    const auto savedWeapons = services.GetWeaponInfo;
    // Replaced before the rig is built, because the rows read the damage while Init creates them.
    // A shovel gets 7 and anything else 1, so the expected "7" can come from here alone.
    services.GetWeaponInfo = [](T pType)
    {
        WeaponInfo info;
        info.damage = pType == T::StoneShovel ? 7 : 1;
        return info;
    };
    RowRig rig;
    // Health as the row prints it, with "0" for a block that has no data.
    const auto health = [](T pType)
    {
        const CBlockDataBase* data = CConfigBlocks::GetBlockData(pType);
        return data ? std::to_string(data->maxHealth) : std::string("0");
    };
    // One recipe for each kind of ability icon, plus a second block. The icon index is 0 for plain
    // blocks, 1 for food, 2 for armour and 3 for weapons; helmets have an icon of their own but
    // still show their health. An empty time means that no fixed text is expected.
    const struct
    {
        C combo;
        const char* name;
        int ability; // index into the ability icons
        std::string abilityText;
        int source; // index into the source icons, -1 for none
        const char* time;
    } rows[] = {
        {C::StoneShovel01, "CrossMenu.CraftItem.StoneShovel", 3, "7", 0, "10:00"},
        {C::PlankWood01, "CrossMenu.CraftItem.PlankWood", 0, health(T::PlankWood), -1, "03:00"},
        {C::ObliqueStone, "CrossMenu.CraftItem.ObliqueStone", 0, health(T::ObliqueStone), 1, "05:00"},
        {C::BowlMushroom, "CrossMenu.CraftItem.BowlMushroom", 1,
         std::to_string(CConfigBlocks::GetFoodData(T::BowlMushroom)), -1, ""},
        {C::Helmet, "CrossMenu.CraftItem.Helmet", 2, health(T::Helmet), -1, ""},
    };
    for (const auto& r : rows)
    {
        const auto row = rig.row(r.combo);
        ASSERT_TRUE(row) << r.name;
        // The object is named after the product and not the recipe, so recipes with the same
        // product give objects of the same name.
        EXPECT_EQ(row->gameObject()->name(),
                  "Item" + ToString(CConfigCrafting::GetProduct(r.combo).product.blockType));
        EXPECT_EQ(row->itemName->key, r.name);
        EXPECT_EQ(row->itemImage->sprite, CConfigBlocks::GetBlockSprite(row->Type)) << r.name;
        EXPECT_EQ(row->abilityIcon->sprite, rig.abilities[static_cast<std::size_t>(r.ability)]) << r.name;
        EXPECT_EQ(row->abilityLabel(), r.abilityText) << r.name;
        if (*r.time)
        {
            EXPECT_EQ(row->timeLabel(), r.time) << r.name;
        }
        // Holds for every row in the table, including those without a fixed text: the label must
        // match the row's own ProductTime.
        EXPECT_EQ(row->timeLabel(), CItemWaiting::TimeLabel(row->ProductTime)) << r.name;
        EXPECT_EQ(row->sourceIcon->gameObject()->activeSelf(), r.source >= 0) << r.name;
        if (r.source >= 0)
        {
            EXPECT_EQ(row->sourceIcon->sprite, rig.sources[static_cast<std::size_t>(r.source)]) << r.name;
            EXPECT_EQ(row->timeTransform->localPosition().y, -10) << r.name;
        }
        else
        {
            EXPECT_EQ(row->timeTransform->localPosition().y, 10) << "moved up in place of the source icon";
        }
    }
    services.GetWeaponInfo = savedWeapons;
}

TEST(CCraftingManager, TheListStacksCraftableRowsFirstAndTakesTheirHeight)
{
    RowRig rig;
    // One oak pays for PlankWood04, and the coal with the plank pays for the torch. Recipes on
    // this tab that need more stay greyed, so both kinds of row are present.
    rig.inventory->AddItem(T::Oak, 1);
    rig.inventory->AddItem(T::PureCoal, 1);
    rig.inventory->AddItem(T::PlankWood, 1);
    rig.Tab(ECraftingTab::Block);
    std::vector<engine::Ref<CCraftingItemComponent>> shown;
    for (const auto& item : rig.crafting->craftingItemList)
        if (item->gameObject()->activeSelf()) shown.push_back(item);
    // Sorted from top to bottom by position, because the order of craftingItemList need not be the
    // order on screen. The rows share one parent, so their local heights can be compared.
    std::sort(shown.begin(), shown.end(),
              [](const auto& a, const auto& b)
              { return a->transform()->localPosition().y > b->transform()->localPosition().y; });
    // With too few rows the checks on order and spacing would prove little.
    ASSERT_GT(shown.size(), 3u);
    const auto table = rig.crafting->craftTableTransform;
    bool greyedSeen = false;
    for (std::size_t k = 0; k < shown.size(); ++k)
    {
        const auto& row = shown[k];
        auto* rect = dynamic_cast<engine::RectTransform*>(row->transform().Get());
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->parent().Get(), table.Get());
        // The first row sits at 0, the second at -90 and the third at -180, measured from the top
        // of the list.
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -90.0f * static_cast<float>(k)) << k;
        EXPECT_FLOAT_EQ(rect->rect().width, table->rect().width) << "rows are as wide as the list";
        EXPECT_EQ(row->image->sprite, row->IsActive ? rig.active : rig.inactive);
        if (!row->IsActive) greyedSeen = true;
        // Once a greyed row has been seen, an active one further down breaks the order.
        EXPECT_FALSE(greyedSeen && row->IsActive) << "a craftable row below a greyed one at " << k;
        EXPECT_FLOAT_EQ(row->image->color.a, row->IsActive ? 1.0f : 0.3f);
    }
    EXPECT_TRUE(rig.row(C::PlankWood04)->IsActive);
    EXPECT_TRUE(rig.row(C::Torch)->IsActive);
    // The list is as high as its rows together, for example 360 for four of them. The scroll range
    // depends on this height.
    EXPECT_FLOAT_EQ(table->rect().height, 90.0f * static_cast<float>(shown.size()));
}

TEST(CCraftingManager, ChangingTabSwapsFramesAndIconsAndScrollsToTheTop)
{
    RowRig rig;
    // Moved away from the top first, so that the value of 1 below can only come from the change of
    // tab.
    rig.crafting->scrollbar->SetValue(0.25f);
    rig.Tab(ECraftingTab::Weapon);
    const auto fav = static_cast<std::size_t>(ECraftingTab::Favorite);
    const auto weapon = static_cast<std::size_t>(ECraftingTab::Weapon);
    EXPECT_EQ(rig.crafting->tabs[fav]->sprite, rig.crafting->tabsFrame[0]);
    EXPECT_EQ(rig.crafting->tabs[weapon]->sprite, rig.crafting->tabsFrame[1]);
    EXPECT_EQ(rig.crafting->tabsIcon[fav]->sprite, rig.tabIconsOff[fav]);
    EXPECT_EQ(rig.crafting->tabsIcon[weapon]->sprite, rig.tabIcons[weapon]);
    // The star button has no icon of its own and borrows the first tab's pair: the selected sprite
    // on other tabs, the unselected one on the favourites tab.
    EXPECT_EQ(rig.crafting->favoriteImage->sprite, rig.tabIcons[0]) << "the star adds a favourite";
    EXPECT_FLOAT_EQ(rig.crafting->scrollbar->value(), 1);
    rig.Tab(ECraftingTab::Favorite);
    EXPECT_EQ(rig.crafting->favoriteImage->sprite, rig.tabIconsOff[0]) << "the star removes one";
    // The tab that was left must return to the plain frame, or two tabs would look selected.
    EXPECT_EQ(rig.crafting->tabs[weapon]->sprite, rig.crafting->tabsFrame[0]);
}
