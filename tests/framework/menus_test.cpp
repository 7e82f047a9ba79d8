// The menu framework: requests run one at a time from a stack, popups from a priority queue, the
// pause events come in pairs, host screen states are reported, open and close animations play on
// unscaled time and reverse from the mirrored point, and the confirm dialog runs one action per close.
#include "framework/menus/CBookmarks.h"
#include "framework/menus/CMenuConfirmDialog.h"
#include "framework/menus/CMenuManager.h"
#include "framework/menus/CMenuPopup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace TolvarEngine;
using engine::Ref;

namespace
{
// "Open" and "Close" of 0.5 s each: 5 frames of 0.1 s.
std::shared_ptr<engine::AnimatorController> MenuAnimations()
{
    auto controller = std::make_shared<engine::AnimatorController>("Menu");
    controller->AddState("Empty", 0.0f);
    controller->AddState("Open", 0.5f);
    controller->AddState("Close", 0.5f);
    return controller;
}

// Wraps either base, so menus and popups share the same test hooks. The two accept flags let a
// test refuse an opening or closing, and log points to a list shared by the whole fixture, which
// gives one order of events across menus.
template <class Base> class TTestMenu : public Base
{
public:
    int id = 0;
    bool acceptOpen = true;
    bool acceptClose = true;
    std::vector<std::string>* log = nullptr;

    int GetMenuId() const override { return id; }
    std::string GetMenuString() const override { return "Menu" + std::to_string(id); }
    bool OnBeforeActivate() override { return acceptOpen; }
    bool OnBeforeDeactivate() override { return acceptClose; }
    void OnOpen() override
    {
        // The line is written before the base runs, so anything the base sets off from here is
        // logged after it.
        if (log) log->push_back("opened " + std::to_string(id));
        Base::OnOpen();
    }
    void OnClose(bool pInterrupted) override
    {
        if (log) log->push_back("closed " + std::to_string(id));
        Base::OnClose(pInterrupted);
    }
};
using TestMenu = TTestMenu<CMenuBase>;
using TestPopup = TTestMenu<CMenuPopup>;

// One manager with its recorders. The runner is the first member, so it is built before the
// manager is created and destroyed after the other members are gone.
struct Fixture
{
    engine::TestRunner runner{0.1f};
    Ref<CMenuManager> manager;
    std::vector<std::string> log;
    std::vector<int> hostStates;

    Fixture()
    {
        manager = engine::GameObject::Create("Menus")->AddComponent<CMenuManager>();
        // The callback belongs to the class, not to one manager, and it captures this fixture. The
        // destructor must clear it, or a manager in a later test would call into a fixture that no
        // longer exists.
        CMenuManager::hostScreenState() = [this](int pState) { hostStates.push_back(pState); };
    }
    ~Fixture() { CMenuManager::hostScreenState() = nullptr; }

    // Call this before Init, which registers what the two lists hold. Without animations a menu
    // opens and closes inside the call itself; with them it needs frames. The priority is used for
    // popups only.
    template <class T> Ref<T> Add(int pId, bool pAnimated, int pPriority = 0)
    {
        Ref<T> menu =
            engine::GameObject::Create("Menu" + std::to_string(pId), manager->transform())->AddComponent<T>();
        menu->id = pId;
        menu->log = &log;
        if (pAnimated) menu->overrideController = MenuAnimations();
        // The branch is chosen at compile time, so the popup code is not compiled for a plain menu
        // and each type goes to its own list.
        if constexpr (std::is_same_v<T, TestPopup>)
        {
            menu->priority = pPriority;
            manager->popups.push_back(menu);
        }
        else
            manager->menus.push_back(menu);
        return menu;
    }
};
} // namespace

// The request for 1 starts at once while 2 and 3 wait on the stack. The last one added is on top,
// so 3 runs before 2. Three openings of 0.5 s need about 15 frames, and 30 leave room to spare.
TEST(MenuManager, TheNewestValidRequestRunsNextAndInvalidOnesAreDropped)
{
    Fixture f;
    Ref<TestMenu> a = f.Add<TestMenu>(1, true);
    Ref<TestMenu> b = f.Add<TestMenu>(2, true);
    Ref<TestMenu> c = f.Add<TestMenu>(3, true);
    f.manager->Init();
    f.manager->OpenMenu(1, false, true);
    f.manager->OpenMenu(2, false, true);
    f.manager->OpenMenu(3, false, true);
    f.runner.RunFrames(30);
    EXPECT_EQ(f.log, (std::vector<std::string>{"opened 1", "opened 3", "opened 2"}));
    EXPECT_EQ(f.manager->GetActualMenu(), engine::Ref<CMenuBase>(b));

    // Two closes of one menu: the second is invalid by the time it comes to the top.
    f.log.clear();
    f.manager->CloseMenu(1, true);
    f.manager->CloseMenu(3, true);
    // This extra close goes straight onto the stack, above the one already waiting for 3. It runs
    // first and closes the menu, so the older request finds 3 closed and is dropped, which is why
    // "closed 3" appears once.
    f.manager->queuedActions.push_back(CMenuManager::CMenuAction(false, true, engine::Ref<CMenuBase>(c)));
    f.runner.RunFrames(30);
    EXPECT_EQ(f.log, (std::vector<std::string>{"closed 1", "closed 3"}));
    EXPECT_TRUE(f.manager->queuedActions.empty());
    EXPECT_EQ(f.manager->openedMenus.size(), 1u);
}

// None of these menus has animations, so each call takes full effect before it returns and no
// frames are run.
TEST(MenuManager, PauseEventsComeOnceAndHostStatesBeforeTheMenuMayRefuse)
{
    Fixture f;
    f.Add<TestMenu>(7, false);
    Ref<TestMenu> death = f.Add<TestMenu>(14, false);
    death->acceptOpen = false;
    f.Add<TestMenu>(30, false);
    int firstOpened = 0, allClosed = 0;
    f.manager->OnFirstMenuOpend.Subscribe([&] { ++firstOpened; });
    f.manager->OnAllMenusClosed.Subscribe([&] { ++allClosed; });
    f.manager->Init();

    f.manager->OpenMenu(7, false, false);
    f.manager->OpenMenu(30, false, false);
    EXPECT_EQ(firstOpened, 1);
    f.manager->OpenMenu(7, false, false);  // already open: nothing, no state
    f.manager->OpenMenu(14, false, false); // refused, but the host heard of it first
    EXPECT_EQ(death->MenuState, CMenuBase::EMenuState::Closed);
    // Menu 7 is still open at this point, so the event for all menus closed must wait for the next
    // call.
    f.manager->CloseMenu(30, false);
    EXPECT_EQ(allClosed, 0);
    f.manager->CloseMenu(7, false);
    EXPECT_EQ(allClosed, 1);
    EXPECT_EQ(firstOpened, 1);
    // Id 7 reports state 7 and id 14 reports 3 although it refused to open. Id 30 adds nothing,
    // nor do the repeated opening of 7 and the two closes.
    EXPECT_EQ(f.hostStates, (std::vector<int>{7, 3}));

    struct SCase
    {
        int id, state;
    };
    // Menu ids and host states are separate numberings: 1 maps to 4 and 17 to 8. Ids without a
    // state of their own, such as 2 and 26, give 0.
    for (const SCase c : {SCase{1, 4}, SCase{5, 5}, SCase{7, 7}, SCase{14, 3}, SCase{17, 8}, SCase{25, 6},
                          SCase{2, 0}, SCase{26, 0}})
        EXPECT_EQ(CMenuManager::HostScreenStateOf(c.id), c.state) << c.id;
}

// Popup 40 shows at once and stays, even though higher priorities arrive later. The queue then
// holds 41, 43, 42, 44 and 40 with priorities 1, 3, 7, 3 and 1, so 42 comes first, 43 goes before
// 44, and 41 before the repeated 40.
TEST(MenuManager, PopupsShowOneAtATimeHighestPriorityFirst)
{
    Fixture f;
    f.Add<TestPopup>(40, false, 1);
    f.Add<TestPopup>(41, false, 1);
    f.Add<TestPopup>(42, false, 7);
    f.Add<TestPopup>(43, false, 3);
    f.Add<TestPopup>(44, false, 3);
    f.manager->Init();

    EXPECT_TRUE(f.manager->OpenPopup(40, false, false));
    EXPECT_FALSE(f.manager->OpenPopup(40, false, false)) << "the showing popup is not queued again";
    for (int id : {41, 43, 42, 44})
        f.manager->OpenPopup(id, false, false);
    EXPECT_TRUE(f.manager->OpenPopup(40, true, false)) << "a repeated popup may queue again";
    std::vector<int> shown;
    // A close without animation finishes inside the call and the next popup takes over before the
    // condition is tested again, so the loop moves on without running frames.
    while (f.manager->CurrentPopup())
    {
        shown.push_back(f.manager->CurrentPopup()->GetMenuId());
        f.manager->CloseCurrentMenu();
    }
    // Equal priorities keep their queue order.
    EXPECT_EQ(shown, (std::vector<int>{40, 42, 43, 44, 41, 40}));
}

// The two events do not come in pairs. Closing 60 brings up 61 at once and raises the first event
// again with no closed event in between, so a listener has to cope with two firsts in a row.
TEST(MenuManager, PopupEventsSpanEveryPopupShownInARow)
{
    Fixture f;
    f.Add<TestPopup>(60, false, 1);
    f.Add<TestPopup>(61, false, 1);
    f.manager->Init();
    std::vector<std::string> events;
    f.manager->OnFirstPopupsOpen.Subscribe([&] { events.push_back("first"); });
    f.manager->OnAllPopupsClosed.Subscribe([&] { events.push_back("all closed"); });

    f.manager->OpenPopup(60, false, false);
    f.manager->OpenPopup(61, false, false);
    EXPECT_EQ(events, (std::vector<std::string>{"first"})) << "a showing popup is not a closed one";
    f.manager->CloseCurrentMenu();
    EXPECT_EQ(f.manager->CurrentPopup()->GetMenuId(), 61);
    // The next one starts as the only one queued, which counts as a first again.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "first"})) << "the next popup shows at once";
    f.manager->CloseCurrentMenu();
    EXPECT_EQ(events, (std::vector<std::string>{"first", "first", "all closed"}));
}

TEST(MenuManager, APopupOpenedWhileAnotherClosesWaitsForTheClose)
{
    Fixture f;
    f.Add<TestPopup>(50, true, 1);
    // The priority of 9 against 1 shows that even a more important popup does not cut a running
    // close short.
    f.Add<TestPopup>(51, true, 9);
    f.manager->Init();
    f.manager->OpenPopup(50, false, false);
    f.manager->CloseCurrentMenu(); // animated close starts
    f.manager->OpenPopup(51, false, false);
    EXPECT_EQ(f.manager->CurrentPopup()->GetMenuId(), 50) << "still closing";
    f.runner.RunFrames(10);
    ASSERT_TRUE(f.manager->CurrentPopup());
    EXPECT_EQ(f.manager->CurrentPopup()->GetMenuId(), 51);
    // Popup 51 is already the current one but has no "opened" line yet: a popup becomes current
    // before its OnOpen is called.
    EXPECT_EQ(f.log, (std::vector<std::string>{"opened 50", "closed 50"}));
}

TEST(MenuBase, OpenAndCloseInstantlyOrAnimatedReversingFromTheMirroredPoint)
{
    Fixture f;
    Ref<TestMenu> instant = f.Add<TestMenu>(1, false);
    Ref<TestMenu> animated = f.Add<TestMenu>(2, true);
    int closeEvents = 0;
    instant->OnMenuClose.Subscribe([&] { ++closeEvents; });
    f.manager->Init();
    EXPECT_EQ(instant->MenuState, CMenuBase::EMenuState::Closed);
    EXPECT_FALSE(instant->gameObject()->activeSelf());
    EXPECT_EQ(closeEvents, 0) << "hiding at Init raises nothing";

    f.manager->OpenMenu(1, false, false);
    EXPECT_EQ(instant->MenuState, CMenuBase::EMenuState::Opened);
    EXPECT_TRUE(instant->gameObject()->activeSelf());
    EXPECT_EQ(f.log, (std::vector<std::string>{"opened 1"}));

    // Menus animate on unscaled time: a stopped game still opens them.
    engine::Time::SetTimeScale(0.0f);
    f.manager->OpenMenu(2, false, true);
    f.runner.RunFrames(3);
    // Three frames of 0.1 s in an animation of 0.5 s give 0.6. On scaled time the value would
    // still be 0.
    EXPECT_NEAR(animated->anim()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
    f.manager->CloseMenu(2, true); // waits behind nothing: the open request is the running one
    f.runner.Step();
    EXPECT_EQ(animated->MenuState, CMenuBase::EMenuState::Opening) << "the opening runs to its end first";
    // Four frames have run, so the opening stands at 0.8. These three take it past its end and
    // start the waiting close, leaving that close partly played.
    f.runner.RunFrames(3);
    EXPECT_EQ(animated->MenuState, CMenuBase::EMenuState::Closing);
    EXPECT_TRUE(animated->gameObject()->activeSelf()) << "visible while the close plays";

    // Reopening halfway through the close reverses from the mirrored point.
    const float closed = animated->anim()->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Called on the menu itself, because a request through the manager would wait until the close
    // had finished. If the close had reached 0.2, the opening would start at 0.8, so the picture
    // does not jump.
    animated->EnableMenu(true);
    const engine::AnimatorStateInfo reversed = animated->anim()->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(reversed.IsName("Open"));
    EXPECT_NEAR(reversed.normalizedTime, 1.0f - closed, 1e-4f);
    f.runner.RunFrames(10);
    EXPECT_EQ(animated->MenuState, CMenuBase::EMenuState::Opened);
    engine::Time::SetTimeScale(1.0f);
}

// Three menus go in and two are registered. The duplicate sits in the middle of the list, so
// finding menu 2 shows that registration goes on after the error.
TEST(MenuManager, ADuplicateIdIsLoggedAndSkippedAndTheRestRegistered)
{
    Fixture f;
    f.Add<TestMenu>(1, false);
    f.Add<TestMenu>(1, false);
    f.Add<TestMenu>(2, false);
    engine::log::ScopedCapture capture;
    f.manager->Init();
    EXPECT_EQ(f.manager->menusDb.size(), 2u);
    EXPECT_TRUE(f.manager->GetMenu(2));
    // The test looks for a piece of the logged text, so rewording that message means changing this
    // line too.
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "dvakrat"));
}

// A lookup that fails gives an empty result and an error in the log. The second line says the menu
// database itself is empty, which helps tell a mistyped id from a manager with nothing registered.
TEST(MenuManager, LookingUpAnIdWithNothingRegisteredLogsBothLines)
{
    Fixture f;
    f.manager->Init();
    engine::log::ScopedCapture capture;
    EXPECT_FALSE(f.manager->GetMenu(9));
    EXPECT_FALSE(f.manager->OpenMenu(9, false, false));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Menu s id 9 nebylo nalezeno v databázi"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Zaroven menuDB je prazdne"));
    EXPECT_FALSE(f.manager->GetPopup(9));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Popup s id 9 nebyl nalezeno v databázi"));
}

namespace
{
// The id of 2 is the one the show helper below opens.
class TestDialog : public CMenuConfirmDialog
{
public:
    int GetMenuId() const override { return 2; }
    std::string GetMenuString() const override { return "ConfirmDialog"; }
};
} // namespace

// Each dialog is closed in a different way: by its button, by the back key and by the single
// button of an info dialog. Exactly three entries must result, so an action that ran twice, or a
// cancel that followed a confirm, would be seen.
TEST(MenuConfirmDialog, EveryCloseRunsExactlyOneAction)
{
    Fixture f;
    Ref<TestDialog> dialog =
        engine::GameObject::Create("Dialog", f.manager->transform())->AddComponent<TestDialog>();
    // The loop goes over the addresses of the dialog's own fields, so each new button object is
    // stored in the dialog and not in a copy.
    for (auto* button : {&dialog->okButton, &dialog->noButton, &dialog->closeButton})
    {
        *button = engine::GameObject::Create("Button", dialog->transform());
        (*button)->AddComponent<engine::Button>();
    }
    f.manager->menus.push_back(dialog);
    f.manager->Init();

    std::vector<std::string> ran;
    auto show = [&](bool pConfirm)
    {
        // The dialog is opened first and given its text and actions afterwards. It has no
        // animation, so it is already open when they are set.
        f.manager->OpenMenu(2, false, false);
        if (pConfirm)
            dialog->InitAsConfirm(
                "?", [&] { ran.push_back("ok"); }, [&] { ran.push_back("no"); });
        else
            dialog->InitAsInfo("!", [&] { ran.push_back("close"); });
    };
    show(true);
    dialog->okButton->GetComponent<engine::Button>()->onClick.Invoke();
    show(true);                    // prepared again: still one handler per button
    // Closing from outside, without any button, counts as a refusal and runs the "no" action.
    f.manager->CloseCurrentMenu(); // the back key
    show(false);
    EXPECT_FALSE(dialog->okButton->activeSelf());
    EXPECT_TRUE(dialog->closeButton->activeSelf());
    dialog->closeButton->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"ok", "no", "close"}));
}

// The index counts from 0, so 2 is the last of the three pages. The change is complete when the
// call returns, without a frame being run.
TEST(Bookmarks, OnlyTheChosenPageStaysActive)
{
    engine::TestRunner runner;
    Ref<CBookmarks> tabs = engine::GameObject::Create("Tabs")->AddComponent<CBookmarks>();
    for (int i = 0; i < 3; ++i)
        tabs->bookmarkObjects.push_back(engine::GameObject::Create("Page"));
    tabs->SetBookmark(2);
    EXPECT_FALSE(tabs->bookmarkObjects[0]->activeSelf());
    EXPECT_FALSE(tabs->bookmarkObjects[1]->activeSelf());
    EXPECT_TRUE(tabs->bookmarkObjects[2]->activeSelf());
    EXPECT_EQ(tabs->activeBookmark, 2);
}
