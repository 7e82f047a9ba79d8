// The in-game menus of "MainGame" as laid out by its builder: the HUD's pause button and the pause menu's
// host states and sound switch, the rename screen's refusals, the rewarded respawn, and the help-pack offer
// that waits while the cross menu is open.
#include <gtest/gtest.h>

#include "MainGameFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "blocks/CConfigBlocks.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/menus/CMenuManager.h"
#include "framework/translation/CTranslation.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CGameController.h"
#include "game_flow/CGameSettings.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/CMenuBaseVN.h"
#include "game_flow/CUIDeathMenu.h"
#include "game_flow/CUIPausaMenu.h"
#include "game_flow/CUIRenameMenu.h"
#include "game_flow/CVennmoor.h"
#include "gamecore/Layer.h"
#include "player/CPlayerManager.h"
#include "player/hud/CUIHud.h"
#include "player/menus/CNonPauseMenuBaseVN.h"
#include "player/menus/CNonPauseMenuManagerVN.h"
#include "sandbox/DataMgr.h"
#include "scenes/SceneRegistry.h"
#include "scenes/game/MainGameScene.h"
#include "world/CWorld.h"
#include "world/storage/CStorage.h"

namespace fs = std::filesystem;
using engine::Ref;

namespace
{
// Both channels a host state can arrive by, the game's own host and the menu managers' shared
// hook, write into one list. A test can therefore compare the whole sequence of reports in the
// order they came.
class MainGameMenus : public MainGameFixture
{
protected:
    void TearDown() override
    {
        // The hook belongs to the CMenuManager class, not to an object of the scene, and its
        // callback holds this fixture's pointer. Left set, it would outlive the test and write
        // into a destroyed fixture.
        TolvarEngine::CMenuManager::hostScreenState() = nullptr;
        MainGameFixture::TearDown();
    }

    // Hides the base Enter so that each test here gets a recorded world. The callbacks are set
    // only once the base call has returned, so reports made during it are not in hostStates.
    Ref<CGameController> Enter(const std::string& pWorld)
    {
        Ref<CGameController> game = MainGameFixture::Enter(pWorld);
        // Every host report of the scene lands here.
        game->host.changeState = [this](int pState) { hostStates.push_back(pState); };
        TolvarEngine::CMenuManager::hostScreenState() = [this](int pState) { hostStates.push_back(pState); };
        return game;
    }

    std::vector<int> hostStates;
};

// Gives null for an id the manager has not registered. The callers use the result at once, so they
// ask only for menus the scene has built.
Ref<engine::GameObject> MenuObject(const Ref<CGameController>& pGame, EGameMenuId pId)
{
    const auto found = pGame->menuManager->menusDb.find(static_cast<int>(pId));
    return found == pGame->menuManager->menusDb.end() ? nullptr : found->second->gameObject();
}
} // namespace

TEST_F(MainGameMenus, ThePauseButtonPausesAndBackToGameResumesWithTheirHostStates)
{
    Ref<CGameController> game = Enter("PauseButton");
    ASSERT_TRUE(game);
    Ref<engine::GameObject> pauseButton = engine::GameObject::Find("PauseButton");
    ASSERT_TRUE(pauseButton);
    // Runs the button's handler directly, without a tap on the screen, so the test does not depend
    // on where the HUD puts the button.
    pauseButton->GetComponent<engine::Button>()->onClick.Invoke();
    runner.RunFrames(2);
    EXPECT_TRUE(game->paused());
    EXPECT_EQ(game->menuManager->GetActualMenuId(), static_cast<int>(EGameMenuId::InGame_Pause));

    // The sound switch flips the app-wide setting; two presses read as before.
    Ref<CUIPausaMenu> pause = MenuObject(game, EGameMenuId::InGame_Pause)->GetComponent<CUIPausaMenu>();
    const std::string before = pause->soundText->text();
    const bool soundBefore = DataMgr::Sound();
    EXPECT_EQ(before, soundBefore ? "音效：开" : "音效: 关");
    Click(pause->gameObject(), "Sound");
    EXPECT_EQ(DataMgr::Sound(), !soundBefore);
    EXPECT_NE(pause->soundText->text(), before);
    // The second press matters beyond this test: the setting is shared by the whole app, so it has
    // to be left as it was found.
    Click(pause->gameObject(), "Sound");
    EXPECT_EQ(pause->soundText->text(), before);

    Click(pause->gameObject(), "Rename");
    runner.RunFrames(2);
    EXPECT_EQ(game->menuManager->GetActualMenuId(), static_cast<int>(EGameMenuId::InGame_SaveRename));
    // Only the rename screen goes. The pause menu below it keeps the game paused, which is what
    // lets the Resume button be clicked next.
    game->menuManager->CloseCurrentMenu();
    runner.RunFrames(2);
    EXPECT_TRUE(game->paused()) << "the pause menu is still open";

    Click(pause->gameObject(), "Resume");
    runner.RunFrames(2);
    EXPECT_FALSE(game->paused());
    // The list is compared whole, so an extra or repeated report anywhere in the walk fails here,
    // including one from the sound presses or from closing the rename screen.
    EXPECT_EQ(hostStates, (std::vector<int>{7, 8, 2}));
}

TEST_F(MainGameMenus, RenamingRefusesWhatWouldLoseOrEscapeASave)
{
    Ref<CGameController> game = Enter("Meadow");
    ASSERT_TRUE(game);
    // Another saved world.
    ASSERT_TRUE(engine::files::CreateFolder((SaveFolder("Valley") / "").string()));
    // A folder with a "world" file in it is enough to make the name count as taken for the last
    // refused case.
    engine::files::WriteText((SaveFolder("Valley") / "world").string(), "{}");
    // Saving runs in the background. Waiting here puts the entered world's files on disk before
    // names are tried and folders are looked at.
    game->storage()->WaitForWrites();

    game->menuManager->OpenMenu(static_cast<int>(EGameMenuId::InGame_SaveRename), false, false);
    runner.RunFrames(2);
    Ref<engine::GameObject> screen = MenuObject(game, EGameMenuId::InGame_SaveRename);
    Ref<CUIRenameMenu> rename = screen->GetComponent<CUIRenameMenu>();
    EXPECT_EQ(rename->inputField->text(), "Meadow") << "the input shows the current name";

    struct Case
    {
        std::string name;
        const char* notice;
    };
    // As parts of a path, ".." means the parent folder and "a/b" a nested one, so neither names a
    // save folder of its own. "Valley" is a proper name but would land on the other save, hence
    // the different notice.
    const Case refused[] = {{"", CUIRenameMenu::C_NAME_INVALID},
                            {"..", CUIRenameMenu::C_NAME_INVALID},
                            {"a/b", CUIRenameMenu::C_NAME_INVALID},
                            {"Valley", CUIRenameMenu::C_NAME_EXISTS}};
    for (const Case& c : refused)
    {
        rename->inputField->SetText(c.name);
        // Notices from earlier cases may still be queued, so the check below asks for growth over
        // this count and not for a fixed size.
        const int tooltips = game->tooltipController->QueueSize();
        Click(screen, "Rename");
        runner.RunFrames(2);
        // A rename let through by mistake might still be waiting among the writes; finishing them
        // first makes the checks below see its effect.
        game->storage()->WaitForWrites();
        EXPECT_EQ(game->worldRef->worldName, "Meadow") << c.name;
        EXPECT_EQ(game->menuManager->GetActualMenuId(), static_cast<int>(EGameMenuId::InGame_SaveRename))
            << "the screen stays open for another try: " << c.name;
        EXPECT_GT(game->tooltipController->QueueSize(), tooltips) << "the player is told: " << c.name;
        // The queue only tells that something was said. Asking RefusalOf directly checks which of
        // the two reasons applies to the name.
        EXPECT_EQ(CUIRenameMenu::RefusalOf(c.name), c.notice) << c.name;
    }
    EXPECT_TRUE(fs::exists(SaveFolder("Valley") / "world")) << "the other save is untouched";
    EXPECT_TRUE(fs::exists(SaveFolder("Meadow") / "ok"));

    // Spaces are allowed, and after four refusals the same open screen must still accept a good
    // name.
    rename->inputField->SetText("Meadow by the river");
    Click(screen, "Rename");
    runner.RunFrames(2);
    game->storage()->WaitForWrites();
    EXPECT_EQ(game->worldRef->worldName, "Meadow by the river");
    // Unlike a refusal, a successful rename closes the screen by itself.
    EXPECT_FALSE(game->menuManager->IsInAnyMenu());
    EXPECT_TRUE(fs::exists(SaveFolder("Meadow by the river") / "ok"));
    // Together with the line above, this tells a move from a copy: the "ok" file is found under
    // the new name and the old folder is gone.
    EXPECT_FALSE(fs::exists(SaveFolder("Meadow")));
}

TEST_F(MainGameMenus, TheRewardedRespawnOfAWatchedVideoRestoresThePlayerWhole)
{
    Ref<CGameController> game = Enter("Reward");
    ASSERT_TRUE(game);
    int videos = 0;
    game->host.getReward = [] { return false; };
    // The grant runs inside the click, before openVideo returns, so the respawn has to cope with
    // being started from the button's own handler.
    game->host.openVideo = [&](std::function<void()> pGrant)
    {
        ++videos;
        pGrant();
    };
    game->OnPlayerDead();
    runner.RunFrames(3);
    ASSERT_TRUE(game->menuManager->IsInDeathMenu());
    Click(MenuObject(game, EGameMenuId::InGame_Death), "RewardRespawn");
    // The respawn loads the level again, so health and food are read only after loading has ended
    // and a few frames have passed.
    ASSERT_TRUE(runner.RunUntil([&] { return !game->loading(); }, 100));
    runner.RunFrames(5);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(game->playerManagerRef->health(), 100);
    EXPECT_EQ(game->playerManagerRef->food(), 100);
    EXPECT_FALSE(game->menuManager->IsInDeathMenu());
    EXPECT_FALSE(game->paused());
}

TEST_F(MainGameMenus, TheHelpPackWaitsForTheCrossMenuToCloseAndIsOfferedOnce)
{
    Ref<CGameController> game = Enter("HelpPack");
    ASSERT_TRUE(game);
    Ref<CInGameMenuManager> menus = game->menuManager;
    // The help-pack popup as the rewards bring it, and the cross menu's screen on the non-pausing manager.
    Ref<CMenuPopupVN> pack =
        engine::GameObject::Create("HelpPack", menus->transform())->AddComponent<CMenuPopupVN>();
    // The id has to be set before the popup is entered in popupsDb, because GetMenuId supplies the
    // key there.
    pack->Id = EGameMenuId::Popup_HelpPack;
    pack->Init(Ref<TolvarEngine::CMenuManager>(menus));
    menus->popupsDb[pack->GetMenuId()] = pack;
    menus->packPopup = pack;
    menus->packReward = true;
    menus->packInterval = 2;
    // Restarts the count from now. With an interval of 2, the offer falls due during the 3 seconds
    // run below.
    menus->PackTiming(engine::Time::time());
    Ref<CNonPauseMenuManagerVN> nonPause = game->NonPauseMenuManager;
    Ref<CMenuCrossmenuVN> cross =
        engine::GameObject::Create("Cross", nonPause->transform())->AddComponent<CMenuCrossmenuVN>();
    cross->hud = game->hudMenu;
    cross->Init(Ref<TolvarEngine::CMenuManager>(nonPause));
    nonPause->menusDb[cross->GetMenuId()] = cross;

    nonPause->OpenMenu(cross->GetMenuId(), false, false);
    // Three seconds exceed the interval of 2, so the offer is already due. That no popup shows is
    // owed to the open cross menu, not to the clock.
    runner.RunSeconds(3.0f);
    EXPECT_FALSE(menus->IsPopupsActive()) << "no offer while the cross menu is open";
    EXPECT_FALSE(game->paused());
    nonPause->CloseMenu(cross->GetMenuId(), false);
    runner.RunFrames(2);
    EXPECT_EQ(menus->CurrentPopup(), pack) << "offered on the first frame after the cross menu closed";
    EXPECT_TRUE(game->paused());
    // Longer than the interval once more: with the first offer still unanswered, a second one
    // would add another 15 to the list.
    runner.RunSeconds(3.0f);
    EXPECT_EQ(hostStates, (std::vector<int>{4, 15})) << "the cross menu's state, then one offer";
}
