// Screen pieces of the voxel game outside a running world: the loading label's rounding, the menu scene's
// back key, the menu bases' names and the new-world hint that is stored across runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CScaleAnimationComponent.h"
#include "game_flow/CFadeImageComponent.h"
#include "game_flow/CHelperMenuController.h"
#include "game_flow/CMainMenuManager.h"
#include "game_flow/CMenuBaseVN.h"
#include "game_flow/CUILoadingScreen.h"

using engine::GameObject;
using engine::Ref;

// The screen remembers the last percentage it wrote and skips the label when the new one rounds to
// the same number. Rounding takes halves to the even neighbour, so 48.5 shows 48 while 49.5 shows
// 50.
TEST(LoadingScreen, ProgressRoundsHalvesToEvenAndSkipsAnUnchangedPercentage)
{
    engine::TestRunner runner;
    Ref<GameObject> object = GameObject::Create("Loading");
    Ref<CUILoadingScreen> loading = object->AddComponent<CUILoadingScreen>();
    loading->progressText = GameObject::Create("Progress")->AddComponent<engine::Text>();
    struct Case
    {
        float progress;
        std::string shown;
    };
    // "-" marks a label left as it was.
    const Case cases[] = {{48.5f, "48 %"}, {49.5f, "50 %"},  {48.2f, "48 %"}, {48.4f, "-"},
                          {0.4f, "0 %"},   {99.6f, "100 %"}, {100.0f, "-"}};
    // The cases share one screen, so their order matters: 48.4 leaves the label alone only because
    // 48.2 has just set 48, and 100.0 only because 99.6 already rounded to 100.
    for (const Case& c : cases)
    {
        // Overwriting the label directly makes a skipped write visible. It also shows that the
        // comparison is with the remembered percentage and not with the label's text: after 48.2
        // the label reads "-" again, yet 48.4 does not write.
        loading->progressText->SetText("-");
        loading->SetProgress(c.progress);
        EXPECT_EQ(loading->progressText->text(), c.shown) << c.progress;
    }
    loading->progressText->SetText("-");
    loading->SetText(ILoadingScreen::Value(std::string("正在加载世界...")));
    EXPECT_EQ(loading->progressText->text(), "正在加载世界...") << "a text shows as it is";
    // The same half-to-even rule holds on this path: 50.5 goes down to 50.
    loading->SetText(ILoadingScreen::Value(50.5f));
    EXPECT_EQ(loading->progressText->text(), "50 %") << "a number is a percentage";
}

// The name comes from the enum value, not from the object's name. The two bases keep it in
// differently spelled fields, id in CMenuBaseVN and Id in CMenuPopupVN.
TEST(MenuBases, ScreensAreNamedAfterTheirIds)
{
    engine::TestRunner runner;
    Ref<CMenuBaseVN> menu = GameObject::Create("Menu")->AddComponent<CMenuBaseVN>();
    menu->id = EGameMenuId::InGame_SaveRename;
    EXPECT_EQ(menu->GetMenuId(), 17);
    EXPECT_EQ(menu->GetMenuString(), "InGame_SaveRename");
    Ref<CMenuPopupVN> popup = GameObject::Create("Popup")->AddComponent<CMenuPopupVN>();
    popup->Id = EGameMenuId::Popup_HelpPack;
    EXPECT_EQ(popup->GetMenuString(), "Popup_HelpPack");
    // ToString falls back to the number as text, so an id outside the named values still gives a
    // usable string.
    EXPECT_EQ(ToString(static_cast<EGameMenuId>(9)), "9") << "a value without a name";
}

// Builds a manager with two closed screens, then presses the back key once on the base screen and
// once on the new game screen. Only the second press may change the open menu, and it must lead
// back to the base.
TEST(MainMenuScene, TheBackKeyClosesEveryScreenButTheBaseOne)
{
    engine::TestRunner runner(0.1f);
    engine::InputSystem::Install();
    auto& input = engine::Input::UseSource<engine::ScriptedInputSource>();
    Ref<GameObject> object = GameObject::Create("Menus");
    // The object stays inactive until the menus list is filled, so that the manager starts with
    // both screens in place.
    object->SetActive(false);
    Ref<CMainMenuManager> manager = object->AddComponent<CMainMenuManager>();
    for (EGameMenuId id : {EGameMenuId::MainMenu_BaseMenu, EGameMenuId::MainMenu_NewGame})
    {
        Ref<GameObject> screen = GameObject::Create(ToString(id), object->transform());
        screen->SetActive(false);
        Ref<CMenuBaseVN> menu = screen->AddComponent<CMenuBaseVN>();
        menu->id = id;
        manager->menus.push_back(menu);
    }
    object->SetActive(true);
    runner.RunFrames(3);
    ASSERT_EQ(manager->GetActualMenuId(), static_cast<int>(EGameMenuId::MainMenu_BaseMenu))
        << "opens on the base";

    // A scripted press is tied to a frame number. Taking the count of frames already run places it
    // in the frames that follow, where the manager can see it.
    const int frame = runner.framesRun();
    input.KeyPress(frame, engine::Input::backKey);
    runner.RunFrames(5);
    EXPECT_EQ(manager->GetActualMenuId(), static_cast<int>(EGameMenuId::MainMenu_BaseMenu))
        << "the base screen never closes on the back key";

    // The key needs a screen above the base to close, so the new game screen is opened first and
    // given two frames to become the actual one.
    manager->OpenMenu(static_cast<int>(EGameMenuId::MainMenu_NewGame), false, false);
    runner.RunFrames(2);
    ASSERT_EQ(manager->GetActualMenuId(), static_cast<int>(EGameMenuId::MainMenu_NewGame));
    input.KeyPress(runner.framesRun(), engine::Input::backKey);
    runner.RunFrames(5);
    EXPECT_EQ(manager->GetActualMenuId(), static_cast<int>(EGameMenuId::MainMenu_BaseMenu));
    // The input source is shared by the whole process, so the scripted one is dropped before other
    // tests run.
    engine::Input::Reset();
}

// Plays the same start twice with a stored key as the link between them. The first run follows the
// hint, and the second builds new objects that must come up with the hint already done, without
// another call to DeactiveCreateNewGameArrowHelp.
TEST(MainMenuScene, TheNewWorldHintIsFollowedOnceForGood)
{
    // A key left in the settings store would make the first run look like the second.
    engine::Prefs::DeleteKey(CHelperMenuController::C_HINT_KEY);
    for (int run = 0; run < 2; ++run)
    {
        engine::TestRunner runner(0.1f);
        Ref<GameObject> object = GameObject::Create("Helper");
        object->SetActive(false);
        Ref<GameObject> arrow = GameObject::Create("ArrowRight", object->transform());
        Ref<TolvarEngine::CScaleAnimationComponent> arrowPulse =
            arrow->AddComponent<TolvarEngine::CScaleAnimationComponent>();
        Ref<GameObject> newGame = GameObject::Create("NewGame", object->transform());
        Ref<TolvarEngine::CScaleAnimationComponent> newGamePulse =
            newGame->AddComponent<TolvarEngine::CScaleAnimationComponent>();
        // Starting disabled makes the later check meaningful: if this pulse is on, the helper
        // turned it on.
        newGamePulse->SetEnabled(false);
        Ref<CHelperMenuController> helper = object->AddComponent<CHelperMenuController>();
        helper->buttonArrowRight = arrow;
        helper->buttonNewGame = newGame;
        // The helper gets its two buttons while the object is inactive, so they are set by the
        // time activation lets it read the stored key.
        object->SetActive(true);
        if (run == 0)
        {
            EXPECT_TRUE(arrowPulse->enabled()) << "the arrow pulses until used";
            helper->DeactiveCreateNewGameArrowHelp();
        }
        EXPECT_FALSE(arrowPulse->enabled()) << "run " << run;
        EXPECT_TRUE(newGamePulse->enabled()) << "run " << run;
    }
    engine::Prefs::DeleteKey(CHelperMenuController::C_HINT_KEY);
}

// ShowFade activates the hidden object itself and starts from a clear image, before a frame has
// run. HideFade takes its own duration and deactivates the object once the image is clear again.
TEST(FadeImage, FadesInAndOutAndHidesAtTheEnd)
{
    engine::TestRunner runner(0.1f);
    Ref<GameObject> object = GameObject::Create("Night");
    Ref<CFadeImageComponent> fade = object->AddComponent<CFadeImageComponent>();
    fade->image = object->AddComponent<engine::Image>();
    fade->fadeDuration = 1.0f;
    object->SetActive(false);
    fade->ShowFade();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(fade->image->color.a, 0.0f);
    // The waits are longer than the fades, 1.2 s for 1.0 s and 0.8 s for 0.5 s, so 0.1 s steps
    // that add up inexactly still reach the end.
    runner.RunSeconds(1.2f);
    EXPECT_NEAR(fade->image->color.a, 1.0f, 1e-4f);
    fade->HideFade(0.5f);
    runner.RunSeconds(0.8f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_NEAR(fade->image->color.a, 0.0f, 1e-4f);
}
