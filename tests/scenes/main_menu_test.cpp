// The voxel game's menu scene "MainMenu": the base screen's ways on, the new-world screen's proposed and
// typed names, the texture-pack carousel and its hint, and the rating prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MainGameFixture.h"

#include "blocks/CTexturePackManager.h"
#include "engine/core/Files.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/menus/CMenuManager.h"
#include "framework/menus/CMenuPopup.h"
#include "framework/translation/CTranslation.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CGameController.h"
#include "game_flow/CHelperMenuController.h"
#include "game_flow/CMainMenuController.h"
#include "game_flow/CMainMenuManager.h"
#include "game_flow/CUICreateNewWorld.h"
#include "game_flow/CUILoadingScreen.h"
#include "game_flow/CUITexturePack.h"
#include "game_flow/CVennmoor.h"
#include "gamecore/Layer.h"
#include "scenes/SceneRegistry.h"
#include "scenes/game/MainMenuScene.h"
#include "world/storage/CStorage.h"

namespace fs = std::filesystem;
using engine::Ref;

namespace
{
/// Notes that its object was shown.
class ShownProbe : public engine::Behaviour
{
public:
    // Stays null until a test assigns it. The bool it points to belongs to the test and must
    // outlive any later enabling of the object.
    bool* shown = nullptr;
    void OnEnable() override
    {
        // The test sets the pointer after AddComponent has returned, so an enable during the add
        // itself would find null here and go uncounted.
        if (shown) *shown = true;
    }
};

// Shared set-up for the menu tests: it plants saves on disk, enters the menu scene and records the
// state numbers passed to the host hook.
class MainMenu : public SceneFixture
{
protected:
    // The hook is static and its lambda captures this fixture, so it must be cleared before the
    // fixture is destroyed, or a later menu change would call into a dead object.
    void TearDown() override { TolvarEngine::CMenuManager::hostScreenState() = nullptr; }

    // Loads the menu scene and returns its manager, reached through the controller singleton. The
    // hook is installed before the load, so states reported during entry also land in hostStates.
    // The cast may give an empty reference, which is why callers assert the result before using
    // it.
    Ref<CMainMenuManager> Enter()
    {
        CVennmoor::Instance();
        TolvarEngine::CMenuManager::hostScreenState() = [this](int pState) { hostStates.push_back(pState); };
        engine::SceneManager::LoadScene(kMainMenuScene);
        // Outside a frame, one extra step lets the requested load happen before the three settling
        // frames are counted.
        if (!engine::FrameLoop::inFrame()) runner.Step();
        runner.RunFrames(3);
        return CMainMenuController::Instance()->menuManager.As<CMainMenuManager>();
    }

    // Writes a minimal save: a folder with three files holding an empty JSON object, plus an empty
    // "ok" file. Call it before Enter, so that the save is already there when the menu comes up.
    static void SavedWorld(const std::string& pName)
    {
        const fs::path folder =
            fs::path(engine::Application::persistentDataPath()) / CStorage::SAVES_FOLDER / pName;
        fs::create_directories(folder);
        for (const char* file : {"world", "player", "NPC"})
            engine::files::WriteText((folder / file).string(), "{}");
        engine::files::WriteText((folder / "ok").string(), "");
    }

    // Looks a screen up by the integer value of its id, so a test can click inside a screen or
    // fetch its components.
    static Ref<engine::GameObject> Screen(const Ref<CMainMenuManager>& pMenus, EGameMenuId pId)
    {
        return pMenus->menusDb.at(static_cast<int>(pId))->gameObject();
    }

    engine::TestRunner runner;
    std::vector<int> hostStates;
};
} // namespace

TEST_F(MainMenu, TheProposedNameIsTheFirstFreeOneAfterTheDefault)
{
    // The bare name wins whenever it is free, even if a numbered one is taken. Otherwise the
    // lowest free number from 1 is appended, so gaps get filled: with "新世界" and "新世界2" taken, the
    // answer is "新世界1".
    const struct
    {
        std::vector<std::string> taken;
        const char* proposed;
    } cases[] = {{{}, "新世界"},
                 {{"新世界"}, "新世界1"},
                 {{"新世界", "新世界1"}, "新世界2"},
                 {{"新世界1", "Farm"}, "新世界"},
                 {{"新世界", "新世界2"}, "新世界1"}};
    for (const auto& c : cases)
        EXPECT_EQ(CUICreateNewWorld::FreeName("新世界", c.taken), c.proposed);

    // These two saves take the bare name and number 1, so the screen, reading real folders this
    // time, has to propose number 2.
    SavedWorld("新世界");
    SavedWorld("新世界1");
    Ref<CMainMenuManager> menus = Enter();
    ASSERT_TRUE(menus);
    Click(Screen(menus, EGameMenuId::MainMenu_BaseMenu), "NewGame");
    runner.RunFrames(3);
    Ref<CUICreateNewWorld> create =
        Screen(menus, EGameMenuId::MainMenu_NewGame)->GetComponent<CUICreateNewWorld>();
    EXPECT_EQ(create->worldNamePlaceholder->text(), "新世界2");
}

TEST_F(MainMenu, TheBaseScreenOpensEachScreenAndEachReturnsToIt)
{
    Ref<CMainMenuManager> menus = Enter();
    ASSERT_TRUE(menus);
    EXPECT_EQ(menus->GetActualMenuId(), static_cast<int>(EGameMenuId::MainMenu_BaseMenu));
    EXPECT_EQ(CVennmoor::GetActualScene(), CVennmoor::EGameScene::MainMenu);
    const Ref<engine::GameObject> base = Screen(menus, EGameMenuId::MainMenu_BaseMenu);
    // Each row gives the button to click, the screen it must open, the number the host hook must
    // receive and the button that leads back.
    const struct
    {
        const char* button;
        EGameMenuId opens;
        int hostState;
        const char* back;
    } ways[] = {{"NewGame", EGameMenuId::MainMenu_NewGame, 5, "Back"},
                {"Options", EGameMenuId::Options, 4, "Back"},
                {"LoadGame", EGameMenuId::LoadGame, 6, "Back"}};
    for (const auto& way : ways)
    {
        // Entering the scene or returning from the previous screen may have reported states too.
        // Clearing here lets the comparison below demand exactly one report for this opening.
        hostStates.clear();
        Click(base, way.button);
        runner.RunFrames(3);
        EXPECT_EQ(menus->GetActualMenuId(), static_cast<int>(way.opens)) << way.button;
        EXPECT_EQ(hostStates, (std::vector<int>{way.hostState})) << way.button;
        // Going back also restores the starting point for the next row, whose button is on the
        // base screen.
        Click(Screen(menus, way.opens), way.back);
        runner.RunFrames(3);
        EXPECT_EQ(menus->GetActualMenuId(), static_cast<int>(EGameMenuId::MainMenu_BaseMenu)) << way.button;
    }
}

TEST_F(MainMenu, ANewWorldTakesTheTypedNameUnlessTheStorageRefusesItOrASaveHasIt)
{
    // The save must exist on disk because the button action below checks the typed name itself;
    // the list passed to RefusalOf covers just the direct call.
    SavedWorld("Farm");
    Ref<CMainMenuManager> menus = Enter();
    ASSERT_TRUE(menus);
    menus->OpenMenu(static_cast<int>(EGameMenuId::MainMenu_NewGame), true, false);
    runner.RunFrames(3);
    Ref<engine::GameObject> screen = Screen(menus, EGameMenuId::MainMenu_NewGame);
    Ref<CUICreateNewWorld> create = screen->GetComponent<CUICreateNewWorld>();
    Ref<TolvarEngine::CTooltipController> tooltips = CMainMenuController::Instance()->tooltipController;
    // The name label sits inside the input field, so the field is found by searching upwards from
    // the label. Typing goes through the field.
    Ref<engine::InputField> field =
        create->worldNameText->gameObject()->GetComponentInParent<engine::InputField>();
    ASSERT_TRUE(field);
    const struct
    {
        const char* typed;
        const char* refusal;
    } refused[] = {{"Farm", CUICreateNewWorld::C_NAME_EXISTS},
                   {"a/b", CUICreateNewWorld::C_NAME_INVALID},
                   {"..", CUICreateNewWorld::C_NAME_INVALID}};
    for (const auto& c : refused)
    {
        field->SetText(c.typed);
        // Notices from earlier rows may still be queued, so each refusal is measured as growth
        // over this count, not against a fixed number.
        const int notices = tooltips->QueueSize();
        create->ButtonNewGameAction();
        // Two frames give a wrongly started scene change time to show up in the scene check below.
        runner.RunFrames(2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), kMainMenuScene) << c.typed;
        EXPECT_GT(tooltips->QueueSize(), notices) << c.typed;
        EXPECT_EQ(CUICreateNewWorld::RefusalOf(c.typed, {"Farm"}), c.refusal) << c.typed;
    }

    field->SetText("Orchard by the lake");
    create->toggleCreative->SetIsOn(true);
    EXPECT_EQ(create->selectedGameMode(), EGameMode::CreativeMode);
    const Ref<CUILoadingScreen> loading = create->loadingScreen;
    bool loadingShown = false;
    // The probe has to be in place before the button action, since the flag is checked straight
    // afterwards, with no frame run in between.
    loading->gameObject()->AddComponent<ShownProbe>()->shown = &loadingShown;
    create->ButtonNewGameAction();
    // The name, mode and load flag are checked before the next step, so the action must have
    // stored them by the time it returns. The scene itself changes during that step.
    CVennmoor& root = *CVennmoor::Instance();
    EXPECT_EQ(root.worldName, "Orchard by the lake");
    EXPECT_EQ(root.gameMode, EGameMode::CreativeMode);
    EXPECT_FALSE(root.loadAtStartup);
    EXPECT_TRUE(loadingShown) << "the loading screen covers the change";
    runner.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainGame");
    runner.RunFrames(2);
}

TEST_F(MainMenu, WithNothingTypedTheProposedNameIsUsed)
{
    Ref<CMainMenuManager> menus = Enter();
    ASSERT_TRUE(menus);
    menus->OpenMenu(static_cast<int>(EGameMenuId::MainMenu_NewGame), true, false);
    runner.RunFrames(3);
    Ref<CUICreateNewWorld> create =
        Screen(menus, EGameMenuId::MainMenu_NewGame)->GetComponent<CUICreateNewWorld>();
    // Read before the button action, which starts the change of scene. The check for emptiness
    // keeps the later comparison from passing on two empty strings.
    const std::string proposed = create->worldNamePlaceholder->text();
    ASSERT_FALSE(proposed.empty());
    create->ButtonNewGameAction();
    EXPECT_EQ(CVennmoor::Instance()->worldName, proposed);
    EXPECT_EQ(CVennmoor::Instance()->gameMode, EGameMode::SurvivalMode) << "survival is chosen first";
    runner.RunFrames(2);
}

TEST_F(MainMenu, TheCarouselSlidesToTheNextPackOnceAndTheHintMovesToTheNewWorldButton)
{
    // The preference is stored under a key that can survive from an earlier run. Without this, the
    // value 1 expected further down could be a leftover.
    engine::Prefs::DeleteKey(CHelperMenuController::C_HINT_KEY);
    Ref<CMainMenuManager> menus = Enter();
    ASSERT_TRUE(menus);
    menus->OpenMenu(static_cast<int>(EGameMenuId::MainMenu_NewGame), true, false);
    runner.RunFrames(3);
    Ref<CUITexturePack> carousel =
        Screen(menus, EGameMenuId::MainMenu_NewGame)->GetComponentInChildren<CUITexturePack>();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->textIlustration->text(), "玛 雅");
    EXPECT_EQ(CVennmoor::Instance()->selectedTexturePack, CTexturePackManager::ETexturePack::Normal);

    carousel->ButtonArrowRight();
    // Had this second call counted, the carousel would end two packs along instead of on "现 代".
    carousel->ButtonArrowRight(); // ignored while sliding
    EXPECT_TRUE(carousel->nowAnimated);
    // Long enough for one slide to finish, as the cleared nowAnimated flag confirms.
    runner.RunSeconds(0.7f);
    EXPECT_FALSE(carousel->nowAnimated);
    EXPECT_EQ(carousel->textIlustration->text(), "现 代");
    EXPECT_EQ(CVennmoor::Instance()->selectedTexturePack, CTexturePackManager::ETexturePack::Realistic);
    EXPECT_EQ(engine::Prefs::GetInt(CHelperMenuController::C_HINT_KEY, 0), 1) << "the hint was followed";

    // The first step left returns from "现 代" to "玛 雅", and the second goes past that end to "金字塔".
    // Each slide must finish before the next call, or that call would be dropped.
    carousel->ButtonArrowLeft();
    runner.RunSeconds(0.7f);
    carousel->ButtonArrowLeft();
    runner.RunSeconds(0.7f);
    EXPECT_EQ(carousel->textIlustration->text(), "金字塔") << "the packs wrap around";
}

TEST_F(MainMenu, TheRatingPromptClosesOnLaterAndLeavesTheBaseScreen)
{
    Ref<CMainMenuManager> menus = Enter();
    ASSERT_TRUE(menus);
    Ref<TolvarEngine::CMenuPopup> popup =
        menus->OpenPopup(static_cast<int>(EGameMenuId::Popup_Rate), false, false);
    runner.RunFrames(2);
    // Stops the test here if another popup, or none, is current, because the click below relies on
    // this one being open.
    ASSERT_EQ(menus->CurrentPopup(), popup);
    Click(popup->gameObject(), "Later");
    runner.RunFrames(3);
    EXPECT_FALSE(menus->IsPopupsActive());
    EXPECT_EQ(menus->GetActualMenuId(), static_cast<int>(EGameMenuId::MainMenu_BaseMenu))
        << "the base screen stays";
}
