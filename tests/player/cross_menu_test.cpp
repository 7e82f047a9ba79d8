// The cross menu: its tabs decide whether the hotbar shows, it remembers its tab between openings, the
// HUD steps aside while it shows, closing reports play to the host, and a changed armour pulses its icon
// as it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/menus/CBookmarks.h"
#include "player/CCrossMenuManager.h"
#include "player/CInfoPlayerManager.h"
#include "player/hud/CUIHud.h"
#include "player/menus/CNonPauseMenuBaseVN.h"
#include "player/menus/CNonPauseMenuManagerVN.h"

using engine::GameObject;
using engine::Ref;
using S = CUIHud::EVisibleState;

namespace
{
// Builds the smallest scene the cross menu works in: a canvas with a HUD of two parts, and a
// non-pause menu manager whose one screen carries the tabs and the CCrossMenuManager. Tests call
// the manager as the buttons would and read the results from the objects kept here.
struct CrossFixture
{
    // Each frame lasts 0.1 s of game time.
    engine::TestRunner runner{0.1f};
    Ref<CUIHud> hud;
    Ref<GameObject> bar;
    Ref<GameObject> info;
    Ref<CNonPauseMenuManagerVN> nonPause;
    Ref<CCrossMenuManager> cross;
    Ref<CInfoPlayerManager> icons;
    std::vector<Ref<GameObject>> pages;
    // The state numbers given to the host, in the order they arrive, so a test can check their
    // sequence as well as their number.
    std::vector<int> hostStates;

    CrossFixture()
    {
        // The hook is reached through a static function and captures this fixture, so it must not
        // stay set after the fixture is gone.
        TolvarEngine::CMenuManager::hostScreenState() = [this](int pState) { hostStates.push_back(pState); };
        Ref<GameObject> scene = GameObject::Create("Canvas");
        // The tree stays inactive while components are added, so they come to life at the
        // activation below with their references already set.
        scene->SetActive(false);
        Ref<GameObject> hudObject = GameObject::Create("HUD", scene->transform());
        bar = GameObject::Create("BottomBar", hudObject->transform());
        info = GameObject::Create("Info", hudObject->transform());
        hud = hudObject->AddComponent<CUIHud>();
        // Both parts are listed with the HUD, so it can hide them when the menu opens and show
        // them again when it closes.
        hud->hudObjects = {bar, info};
        icons = info->AddComponent<CInfoPlayerManager>();

        Ref<GameObject> menus = GameObject::Create("NonPause", scene->transform());
        nonPause = menus->AddComponent<CNonPauseMenuManagerVN>();
        Ref<GameObject> crossObject = GameObject::Create("Cross", menus->transform());
        Ref<CMenuCrossmenuVN> screen = crossObject->AddComponent<CMenuCrossmenuVN>();
        screen->hud = hud;
        nonPause->menus.push_back(screen);
        Ref<TolvarEngine::CBookmarks> tabs = crossObject->AddComponent<TolvarEngine::CBookmarks>();
        // The order has to follow ECrossmenuTab, because the pages are later picked with the tab's
        // value as the index.
        for (const char* name : {"Armor", "Crafting", "Inventory", "Melting"})
            pages.push_back(GameObject::Create(name, crossObject->transform()));
        tabs->bookmarkObjects = pages;
        cross = crossObject->AddComponent<CCrossMenuManager>();
        // The manager and the bookmarks get the same list in the same order; an index must mean
        // the same page to both.
        cross->tabsObject = pages;
        cross->tabsManager = tabs;
        cross->nonPauseMenuManager = nonPause;
        cross->hud = hud;
        cross->bottomBarGo = bar;
        cross->infoPlayerManager = icons;
        scene->SetActive(true);
        runner.RunFrames(1);
    }
    // Clears the hook, since a later report would otherwise write into a destroyed vector.
    ~CrossFixture() { TolvarEngine::CMenuManager::hostScreenState() = nullptr; }

    // Opening and closing are checked after two frames, or 0.2 s. Tab clicks are read at once,
    // without this wait.
    void Settle() { runner.RunFrames(2); }
};
} // namespace

TEST(CrossMenu, TheHotbarShowsOnlyWithTheInventoryPage)
{
    struct Case
    {
        void (CCrossMenuManager::*click)();
        ECrossmenuTab tab;
        bool hotbar;
    };
    // BlockClick comes last, so the bar has been hidden by three tabs before it has to come back.
    // It also leaves the menu on the inventory for the checks after closing.
    const Case cases[] = {{&CCrossMenuManager::ArmorClick, ECrossmenuTab::Armor, false},
                          {&CCrossMenuManager::CraftClick, ECrossmenuTab::Crafting, false},
                          {&CCrossMenuManager::MeltingClick, ECrossmenuTab::Melting, false},
                          {&CCrossMenuManager::BlockClick, ECrossmenuTab::Inventory, true}};
    CrossFixture f;
    f.cross->ToogleMenu();
    f.Settle();
    ASSERT_TRUE(f.cross->IsOpen());
    EXPECT_TRUE(f.cross->IsInventoryOpen()) << "the first opening shows the inventory";
    EXPECT_TRUE(f.bar->activeSelf());
    EXPECT_FALSE(f.info->activeSelf()) << "the rest of the HUD steps aside";
    for (const Case& c : cases)
    {
        (f.cross.Get()->*c.click)();
        EXPECT_EQ(f.cross->ActiveTab(), c.tab);
        EXPECT_EQ(f.bar->activeSelf(), c.hotbar) << static_cast<int>(c.tab);
        // The bar is locked on each tab, whether it is shown or hidden; closing the menu releases
        // it.
        EXPECT_TRUE(f.hud->IsLocked(f.bar)) << "other parts of the game cannot change it meanwhile";
        EXPECT_EQ(f.pages[static_cast<std::size_t>(c.tab)]->activeSelf(), true);
    }
    f.cross->ToogleMenu();
    f.Settle();
    EXPECT_FALSE(f.cross->IsOpen());
    EXPECT_TRUE(f.bar->activeSelf());
    EXPECT_TRUE(f.info->activeSelf());
    EXPECT_FALSE(f.hud->IsLocked(f.bar));
    // Comparing the whole list also proves that the four tab clicks in between reported nothing.
    EXPECT_EQ(f.hostStates, (std::vector<int>{4, 2})) << "opening reports the menu, closing play";
}

TEST(CrossMenu, ReopeningShowsTheTabItWasLeftOn)
{
    CrossFixture f;
    f.cross->ToogleMenu();
    f.Settle();
    f.cross->CraftClick();
    f.cross->ToogleMenu();
    f.Settle();
    // The menu was closed on the crafting page, which hides the bar, so closing has to undo that
    // rather than leave the last tab's state.
    EXPECT_TRUE(f.bar->activeSelf()) << "visible again once closed";
    f.cross->ToogleMenu();
    f.Settle();
    EXPECT_EQ(f.cross->ActiveTab(), ECrossmenuTab::Crafting);
    EXPECT_FALSE(f.bar->activeSelf());
    EXPECT_FALSE(f.cross->IsInventoryOpen());

    // A tab opened directly before the menu (a crafting table tapped).
    f.cross->Close();
    f.Settle();
    // Moves the remembered tab away from Crafting first. Without this step the check below would
    // pass on the memory of the earlier opening, even if CraftClick had no effect on a closed
    // menu.
    f.cross->BlockClick();
    f.cross->CraftClick();
    f.cross->ToogleMenu();
    f.Settle();
    EXPECT_EQ(f.cross->ActiveTab(), ECrossmenuTab::Crafting);
    EXPECT_FALSE(f.bar->activeSelf());
}

TEST(CrossMenu, ClosingAClosedMenuDoesNothingAndAChangedArmourPulsesOnce)
{
    CrossFixture f;
    // The menu was not opened yet, so closing it must not tell the host that play resumes.
    f.cross->Close();
    f.Settle();
    EXPECT_TRUE(f.hostStates.empty());
    f.cross->ToogleMenu();
    f.Settle();
    // The flag asks for one pulse at the next close. The second opening and closing leaves the
    // count at 1, so closing must also clear the flag.
    f.cross->DoPulseArmor = true;
    f.cross->Close();
    f.Settle();
    EXPECT_EQ(f.icons->armorPulses, 1);
    f.cross->ToogleMenu();
    f.Settle();
    f.cross->Close();
    f.Settle();
    EXPECT_EQ(f.icons->armorPulses, 1);
}

// Builds its own small scene, because the widening needs just the HUD's rectangle, the scaler and
// the pages; the manager has to start with its other references unset.
TEST(CrossMenu, PagesWidenByWhatTheScreenHasBeyondTheReferenceWidth)
{
    engine::TestRunner runner;
    Ref<GameObject> root = GameObject::Create("Root");
    root->SetActive(false);
    Ref<engine::RectTransform> hudRect =
        GameObject::Create("HUD", root->transform())->AddComponent<engine::RectTransform>();
    // With both anchors on the same point, the size delta is the rectangle's real size, so the HUD
    // is 1365 wide.
    hudRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    hudRect->SetSizeDelta({1365.0f, 768.0f});
    Ref<engine::CanvasScaler> scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1024.0f, 768.0f};
    Ref<engine::RectTransform> page =
        GameObject::Create("Page", root->transform())->AddComponent<engine::RectTransform>();
    page->SetSizeDelta({900.0f, 500.0f});
    Ref<CCrossMenuManager> cross = root->AddComponent<CCrossMenuManager>();
    cross->hudRectTransform = hudRect;
    cross->hudCanvasScaler = scaler;
    cross->tabsObject = {page->gameObject()};
    // The widening happens during activation, as no frame is run before the checks.
    root->SetActive(true);
    // 1365 less the reference width of 1024 leaves 341, which is added to the page's own 900 to
    // give 1241. The height stays as it was.
    EXPECT_FLOAT_EQ(page->sizeDelta().x, 900.0f + 341.0f);
    EXPECT_FLOAT_EQ(page->sizeDelta().y, 500.0f);
}
