// The launcher scene driven by scripted touches, headless: the home view and its two game entries, the
// sandbox's mode choice, the settings, the rewarded unlock of the voxel game's entry, the voxel game's
// start view, and a sandbox mode loaded behind the loader.
#include "blocks/CTexturePackManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game_flow/CVennmoor.h"
#include "host/Constant.h"
#include "host/DesktopHost.h"
#include "sandbox/CubewoldView.h"
#include "sandbox/DataMgr.h"
#include "sandbox/GameMgr.h"
#include "sandbox/LauncherPackPicker.h"
#include "sandbox/LoadScene.h"
#include "sandbox/MainView.h"
#include "sandbox/ModeView.h"
#include "sandbox/SettingView.h"
#include "sandbox/SoundMgr.h"
#include "scenes/SceneRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// Each test starts in a freshly loaded "Menu" scene with scripted touches and its own host. It
// acts through Tap and reads the outcome from Showing, the widgets, the stored values and the
// host's list of states. The view references belong to the scene that SetUp loaded, so a test that
// loads another scene has to look up again the ones it goes on using.
struct LauncherFixture : ::testing::Test
{
    // At 60 steps per simulated second, the four frames of a Tap take about 0.07 s, which adds to
    // the waits in the tests.
    TestRunner runner{1.0f / 60.0f};
    ScriptedInputSource* input = nullptr;
    std::shared_ptr<DesktopHost> host =
        std::make_shared<DesktopHost>(SDesktopHostSettings{true, "none", 1.0f});
    Ref<MainView> main;
    Ref<ModeView> mode;
    Ref<CubewoldView> cube;
    Ref<SettingView> setting;

    void SetUp() override
    {
        RegisterAllScenes();
        // The host has to be in place before the scene loads, because the launcher reports its
        // first state during start-up and a test compares the whole list.
        Constant::SetHost(host);
        InputSystem::Install();
        input = &Input::UseSource<ScriptedInputSource>();
        // The choice is static and outlives a test. One test leaves it at 2, while the mode test
        // expects the title of mode 1 when the view opens.
        DataMgr::GameModeSelected = 1;
        ASSERT_TRUE(runner.LoadScene("Menu"));
        runner.RunFrames(2);
        // The argument true includes inactive objects. Three of the four views are hidden at this
        // point, and a plain search would miss them.
        main = Object::FindObjectOfType<MainView>(true);
        mode = Object::FindObjectOfType<ModeView>(true);
        cube = Object::FindObjectOfType<CubewoldView>(true);
        setting = Object::FindObjectOfType<SettingView>(true);
        ASSERT_TRUE(main && mode && cube && setting);
    }
    void TearDown() override { Constant::SetHost(nullptr); }

    // Plays a finger on the widget's centre, so the press takes the same input path as a player's.
    // A failed ASSERT in here ends this helper alone; the test goes on with the failure recorded.
    template <class T> void Tap(const Ref<T>& pWidget)
    {
        ASSERT_TRUE(pWidget);
        // activeInHierarchy also covers the parents: a button inside a hidden view can be active
        // by itself and still be out of reach.
        ASSERT_TRUE(pWidget->gameObject()->activeInHierarchy())
            << pWidget->gameObject()->name() << " is hidden";
        Ref<RectTransform> rect = pWidget->gameObject()->template GetComponent<RectTransform>();
        input->Tap(input->nextFrame(), 0, rect->worldRect().center());
        // The touch is just a script until frames run. These let it arrive and take effect, so a
        // test can check the outcome right after the call.
        runner.RunFrames(4);
    }

    /// Which of the four views show, in the order main, mode, cube, setting.
    std::string Showing() const
    {
        // One digit for each view, so a single comparison also catches a second view left open:
        // "0100" is the mode choice alone, "0000" none of the four.
        std::string s;
        for (const Ref<ViewBase>& v :
             {Ref<ViewBase>(main), Ref<ViewBase>(mode), Ref<ViewBase>(cube), Ref<ViewBase>(setting)})
            s += v->gameObject()->activeSelf() ? '1' : '0';
        return s;
    }
};
} // namespace

TEST_F(LauncherFixture, TheHomeViewShowsAndTheHostHearsIt)
{
    EXPECT_EQ(Showing(), "1000");
    // Comparing the whole list, not just its last entry, also fails when the state is reported
    // twice.
    EXPECT_EQ(host->states(), std::vector<int>{1});
    EXPECT_TRUE(main->video->activeSelf()) << "the voxel game is still locked";
}

TEST_F(LauncherFixture, TheSandboxEntryLeadsToTheModeChoiceAndBack)
{
    Tap(main->gameBtn1);
    EXPECT_EQ(Showing(), "0100");
    EXPECT_EQ(host->states().back(), 6);
    EXPECT_EQ(mode->modeTitles->text(), "城市");
    // The toggles exclude each other and act at once: turning the second on stores 2, changes the
    // title and turns the first off, before any start button is pressed.
    Tap(mode->modeToggle_2);
    EXPECT_EQ(DataMgr::GameModeSelected, 2);
    EXPECT_EQ(mode->modeTitles->text(), "爆破");
    EXPECT_FALSE(mode->modeToggle_1->isOn());
    Tap(mode->backBtn);
    EXPECT_EQ(Showing(), "1000");
    // The choice is remembered for the run.
    Tap(main->startBtn);
    EXPECT_TRUE(mode->modeToggle_2->isOn());
}

TEST_F(LauncherFixture, TheSettingsSwitchSoundAndReturnHome)
{
    Tap(main->settingBtn);
    EXPECT_EQ(Showing(), "0001");
    EXPECT_EQ(host->states().back(), 4);
    EXPECT_EQ(setting->soundText->text(), "音效：开");
    Tap(setting->soundBtn);
    EXPECT_EQ(setting->soundText->text(), "音效：关");
    // The default of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
    Tap(setting->musicBtn);
    EXPECT_EQ(setting->musicText->text(), "音乐：关");
    EXPECT_EQ(Prefs::GetInt("Music", -1), 0);
    Tap(setting->closeBtn);
    EXPECT_EQ(Showing(), "1000");
}

TEST_F(LauncherFixture, TheVoxelEntryUnlocksAfterAWatchedVideoAndStaysUnlocked)
{
    Tap(main->gameBtn2);
    EXPECT_TRUE(main->video->activeSelf()) << "still locked while the video plays";
    EXPECT_EQ(Showing(), "1000");
    EXPECT_EQ(Prefs::GetInt("mode2", 0), 0);
    // The tap used about 0.07 s, so the checks above fall inside the video. This wait runs past
    // its end, where the unlock is stored and the start view opens without a second tap.
    runner.RunSeconds(1.2f);
    EXPECT_EQ(Showing(), "0010");
    EXPECT_EQ(Prefs::GetInt("mode2", 0), 1);
    EXPECT_FALSE(main->video->activeSelf()) << "the badge goes with the unlock";

    // From now on the entry goes straight to the start view, also in a new launcher.
    Tap(cube->backBtn);
    // Loading the scene again empties the old references. Just the two views needed below are
    // looked up anew, so Showing cannot be used from here on and the last check asks the view
    // directly.
    runner.LoadScene("Menu");
    runner.RunFrames(2);
    main = Object::FindObjectOfType<MainView>(true);
    cube = Object::FindObjectOfType<CubewoldView>(true);
    EXPECT_FALSE(main->video->activeSelf());
    Tap(main->gameBtn2);
    EXPECT_TRUE(cube->gameObject()->activeSelf());
}

TEST_F(LauncherFixture, WithRewardsOffTheVoxelEntryStaysLocked)
{
    // This replaces the host after the scene is up, so the entry has to ask for the current host
    // when it is tapped. The fixture's own pointer still names the first host.
    Constant::SetHost(std::make_shared<DesktopHost>(SDesktopHostSettings{false, "none", 1.0f}));
    Tap(main->gameBtn2);
    runner.RunSeconds(3.0f);
    EXPECT_EQ(Showing(), "1000");
    EXPECT_EQ(Prefs::GetInt("mode2", 0), 0);
    EXPECT_TRUE(main->video->activeSelf()) << "a video that never completed leaves the badge on the entry";
}

TEST_F(LauncherFixture, TheStartViewStepsMapsAndPacksAndNamesTheWorld)
{
    // The unlock is stored after the launcher has started. The next tap opens the view without a
    // video only if the entry reads the stored value at that moment.
    Prefs::SetInt("mode2", 1);
    Tap(main->gameBtn2);
    ASSERT_EQ(Showing(), "0010");
    EXPECT_EQ(cube->mapText->text(), "玛雅");
    EXPECT_EQ(cube->WorldName(), "玛雅_生存1");
    Tap(cube->leftBtn);
    EXPECT_EQ(cube->mapText->text(), "金字塔") << "left of the first map is the last";
    // The index runs 0, 2, 0, 1 over the three maps: left wrapped to the last, the first step
    // right wraps back and the second reaches map 1.
    Tap(cube->rightBtn);
    Tap(cube->rightBtn);
    EXPECT_EQ(cube->mapIndex, 1);
    EXPECT_EQ(cube->WorldName(), "现代_生存1");
    // The world's name joins the map's caption and the play mode, so switching to creative changes
    // the second half and keeps the map.
    Tap(cube->toggleCreative);
    EXPECT_EQ(cube->WorldName(), "现代_创造1");
    Tap(cube->rightBtn);
    Tap(cube->rightBtn);
    EXPECT_EQ(cube->mapIndex, 0) << "right of the last map is the first";

    Ref<LauncherPackPicker> packs = Object::FindObjectOfType<LauncherPackPicker>();
    ASSERT_TRUE(packs);
    EXPECT_EQ(packs->caption->text(), "玛雅");
    Tap(packs->nextBtn);
    EXPECT_EQ(cube->texturePackManager->GetActualTexturePack(0)->namePack,
              CTexturePackManager::ETexturePack::Realistic);
    EXPECT_EQ(packs->caption->text(), "现代");
    // The first step returns to the opening pack, the second goes one before it and so wraps round
    // to the last.
    Tap(packs->prevBtn);
    Tap(packs->prevBtn);
    EXPECT_EQ(cube->texturePackManager->GetActualTexturePack(0)->namePack,
              CTexturePackManager::ETexturePack::Savanna);
}

TEST_F(LauncherFixture, AModeStartsBehindTheLoaderAndTheGameBegins)
{
    Tap(main->gameBtn1);
    Tap(mode->modeToggle_2);
    Tap(mode->startBtn);
    EXPECT_EQ(host->states().back(), 2);
    // The loader survives the change of scene: the same Instance is asked again below, once
    // "Burst" has replaced the launcher.
    ASSERT_TRUE(LoadScene::Instance);
    EXPECT_TRUE(LoadScene::Instance->loadMask->activeSelf());
    EXPECT_EQ(Showing(), "0000");
    runner.RunSeconds(2.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Burst");
    EXPECT_TRUE(LoadScene::Instance->loadMask->activeSelf()) << "the bar runs for 8 s";
    // The two waits add up to 10 s, past the 8 s bar, although the scene itself was ready within
    // the first 2 s.
    runner.RunSeconds(8.0f);
    EXPECT_FALSE(LoadScene::Instance->loadMask->activeSelf());
    EXPECT_EQ(GameMgr::state, GameState::Gaming);
    EXPECT_EQ(GameMgr::mode, GameMode::Burst);
}

TEST_F(LauncherFixture, TheVoxelGameStartsItsNewWorldBehindTheThreeSecondBar)
{
    Prefs::SetInt("mode2", 1);
    Tap(main->gameBtn2);
    // One step right gives map 1, and one pack back gives Savanna. The checks below follow these
    // choices from the launcher's view into the game's root object.
    Tap(cube->rightBtn);
    Tap(cube->toggleCreative);
    Ref<LauncherPackPicker> packs = Object::FindObjectOfType<LauncherPackPicker>();
    Tap(packs->prevBtn);
    Tap(cube->startBtn);

    Ref<CVennmoor> root = CVennmoor::Instance();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->worldName, "现代_创造1");
    EXPECT_EQ(root->gameMode, EGameMode::CreativeMode);
    EXPECT_EQ(root->selectedTexturePack, CTexturePackManager::ETexturePack::Savanna);
    EXPECT_FALSE(root->loadAtStartup) << "a new world";
    EXPECT_EQ(root->actualScene, CVennmoor::EGameScene::InGame);
    EXPECT_FALSE(Object::FindObjectOfType<SoundMgr>()->audioBgm->isActiveAndEnabled())
        << "the launcher music stops";
    EXPECT_EQ(Showing(), "0000");

    // The scene has changed by about 1.6 s while the bar still covers it; 3 s more passes the end
    // of the bar.
    runner.RunSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainGame");
    EXPECT_TRUE(LoadScene::Instance->loadMask->activeSelf());
    runner.RunSeconds(3.0f);
    EXPECT_FALSE(LoadScene::Instance->loadMask->activeSelf());
}

TEST_F(LauncherFixture, TheLanguageButtonSwitchesTheLabelsAtOnceAndIsStored)
{
    // The same label object is read before and after the taps, which shows that its text changes
    // in place, without loading the scene again.
    Ref<Text> start = main->startBtn->gameObject()->GetComponentInChildren<Text>();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->text(), "开始游戏");
    Ref<Button> lang = GameObject::Find("LangBtn")->GetComponent<Button>();
    Tap(lang);
    EXPECT_EQ(start->text(), "Play");
    EXPECT_EQ(Prefs::GetString("lang"), "en");
    Tap(lang);
    EXPECT_EQ(start->text(), "开始游戏");
    EXPECT_EQ(Prefs::GetString("lang"), "zh");
}

TEST_F(LauncherFixture, InAModeTheSettingsPauseResumeAndLeadHome)
{
    // The mode is loaded directly, without the loader. The launcher's views are gone with their
    // scene, so the settings view is looked up again in this one.
    ASSERT_TRUE(runner.LoadScene("City"));
    runner.RunFrames(2);
    EXPECT_EQ(GameMgr::state, GameState::Gaming);
    setting = Object::FindObjectOfType<SettingView>(true);
    ASSERT_TRUE(setting);
    EXPECT_FALSE(setting->gameObject()->activeSelf());
    Ref<Button> gear = GameObject::Find("SettingBtn")->GetComponent<Button>();
    Tap(gear);
    EXPECT_EQ(GameMgr::state, GameState::Paused);
    EXPECT_TRUE(setting->gameObject()->activeSelf());
    Tap(setting->closeBtn);
    EXPECT_EQ(GameMgr::state, GameState::Gaming) << "closed in a mode, the game resumes";
    EXPECT_FALSE(setting->gameObject()->activeSelf());
    Tap(gear);
    Tap(setting->homeBtn);
    runner.RunFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // Without the argument true the search skips inactive objects, so finding the view also proves
    // that it is active.
    EXPECT_TRUE(Object::FindObjectOfType<MainView>()) << "the launcher's home view shows again";
}
