// The options and load-game screens as the world scene lays them out: the quality preset against the
// render-distance slider, settings applied to the running world, the list of saved worlds (order, name
// labels, deleting, the empty notice) and loading a world from it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "MainGameFixture.h"
#include "engine/core/Files.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/menus/CMenuManager.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/CQualityButton.h"
#include "game_flow/CUILoadGameButton.h"
#include "game_flow/CUILoadingBlockMenu.h"
#include "game_flow/CUILoadingScreen.h"
#include "game_flow/CUIOptionsMenu.h"
#include "game_flow/CWeatherController.h"
#include "player/CPlayerManager.h"
#include "player/CVNFpsController.h"
#include "world/CWorld.h"

namespace fs = std::filesystem;
using engine::Ref;

namespace
{
// The world folders used here are real ones under the persistent data path, so the list in the
// game reads the same disk the helpers write to. The helpers fake worlds by their files alone,
// without entering each of them first.
class MainGameScreens : public MainGameFixture
{
protected:
    // Opens the menu by its id and gives back the object it sits on. The two frames let the menu
    // start and fill itself before a test looks at it. The result is null when nothing is
    // registered under the id.
    Ref<engine::GameObject> Open(const Ref<CGameController>& pGame, EGameMenuId pId)
    {
        pGame->menuManager->OpenMenu(static_cast<int>(pId), false, false);
        runner.RunFrames(2);
        const auto found = pGame->menuManager->menusDb.find(static_cast<int>(pId));
        return found == pGame->menuManager->menusDb.end() ? nullptr : found->second->gameObject();
    }

    /// A save (or map) folder the storage takes for valid, its world file written pAge seconds ago.
    static void WriteWorld(const std::string& pName, bool pIsSave, int pAge)
    {
        const fs::path folder = SaveFolder(pName, pIsSave);
        fs::create_directories(folder);
        // An empty JSON object is content enough here, because the tests that call this helper
        // list and delete the worlds and do not enter them.
        for (const char* file : {"world", "player", "NPC"})
            engine::files::WriteText((folder / file).string(), "{}");
        engine::files::WriteText((folder / "ok").string(), "");
        // The time is set last, since writing the file would bring it back to now. An age of 600
        // dates the world file ten minutes back, which puts it behind one of age 10 and ahead of
        // one of age 3000.
        fs::last_write_time(folder / "world", fs::file_time_type::clock::now() - std::chrono::seconds(pAge));
    }

    // Builds the path only and creates nothing, so it also serves to check that a folder is gone.
    // Saves and maps have different parent folders, so the flag has to match the kind of world.
    static fs::path SaveFolder(const std::string& pName, bool pIsSave = true)
    {
        return fs::path(engine::Application::persistentDataPath()) /
               (pIsSave ? CStorage::SAVES_FOLDER : CStorage::MAPS_FOLDER) / pName;
    }

    // Reads the world names in the order of the buttons, so comparing the result with a vector
    // checks the order as well as the content.
    static std::vector<std::string> Entries(const Ref<CUILoadingBlockMenu>& pList)
    {
        std::vector<std::string> names;
        for (const Ref<engine::GameObject>& entry : pList->buttons)
            names.push_back(entry->GetComponent<CUILoadGameButton>()->worldName);
        return names;
    }

};
} // namespace

TEST_F(MainGameScreens, TheQualityPresetMovesTheSliderAndASliderMoveMakesItCustom)
{
    // The preset is stored before the world is entered, so the screen meets it as a choice from an
    // earlier run. Filling the slider on opening must not count as a move, or the quality would
    // already read -1 below.
    engine::Prefs::SetInt(CGameSettings::C_QUALITY_KEY, 1);
    Ref<CGameController> game = Enter("Options");
    ASSERT_TRUE(game);
    Ref<engine::GameObject> screen = Open(game, EGameMenuId::Options);
    ASSERT_TRUE(screen);
    Ref<CUIOptionsMenu> options = screen->GetComponent<CUIOptionsMenu>();
    CGameSettings& settings = *CVennmoor::Instance()->settings;
    EXPECT_FLOAT_EQ(options->renderDistanceSlider->value(), 2.0f)
        << "19 blocks show as the slider's lowest step";
    EXPECT_EQ(settings.Quality(), 1) << "showing the screen keeps the stored preset";
    EXPECT_EQ(options->qualityText->text(), "中");

    // One slider step stands for ten blocks, so 5 gives 50 blocks. No preset is chosen here, and
    // the quality therefore falls to -1 with its own label.
    options->renderDistanceSlider->SetValue(5);
    EXPECT_FLOAT_EQ(settings.RenderDistance(), 50.0f);
    EXPECT_EQ(settings.Quality(), -1);
    EXPECT_EQ(options->qualityText->text(), "自定义");
    EXPECT_FLOAT_EQ(game->playeraCamera3D->farClipPlane(), 50.0f) << "applied to the running world at once";

    // The slider column is in tens of blocks: 14 is 140, 3 is 30 and 8 is 80. In this order the
    // slider goes from 5 to 14, 3 and 8, so each preset really changes it and causes the event
    // that must not turn the quality to -1.
    const struct
    {
        int step;
        float slider;
        const char* label;
    } presets[] = {{2, 14, "高"}, {0, 3, "低"}, {1, 8, "中"}};
    for (const auto& preset : presets)
    {
        options->qualityButton->UpdateComponent(preset.step);
        EXPECT_FLOAT_EQ(options->renderDistanceSlider->value(), preset.slider) << preset.label;
        EXPECT_FLOAT_EQ(settings.RenderDistance(), preset.slider * 10.0f) << preset.label;
        EXPECT_EQ(settings.Quality(), preset.step) << "the preset survives the slider event it causes";
        EXPECT_EQ(options->qualityText->text(), preset.label);
        // The fallback of -5 is no preset, so a key that was not written cannot pass for a stored
        // step.
        EXPECT_EQ(engine::Prefs::GetInt(CQualityButton::C_LAST_QUALITY_KEY, -5), preset.step);
    }
    EXPECT_EQ(CUIOptionsMenu::QualityName(7), "") << "an unknown value leaves the label";
}

// Moves the controls of the open screen and reads the result from the settings and the world's
// objects while the screen is still up, so nothing may wait for the screen to close.
TEST_F(MainGameScreens, OptionsChangedInTheWorldApplyAtOnce)
{
    Ref<CGameController> game = Enter("Apply");
    ASSERT_TRUE(game);
    Ref<CUIOptionsMenu> options = Open(game, EGameMenuId::Options)->GetComponent<CUIOptionsMenu>();
    CGameSettings& settings = *CVennmoor::Instance()->settings;

    options->sensitivitySlider->SetValue(40.0f);
    EXPECT_FLOAT_EQ(settings.TouchSensitivity(), 40.0f);
    // The slider value is scaled on its way to the mouse look: 40 * 1.5 + 10 gives 70.
    EXPECT_FLOAT_EQ(game->firstPersonControllerRef->m_MouseLook.XSensitivity, 40.0f * 1.5f + 10.0f);

    options->soundVolumeSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(settings.MasterVolume(), 0.25f);

    // The test flips whatever value is stored, so the toggle really changes and the check does not
    // depend on the default.
    const bool blood = settings.BloodEnabled();
    options->bloodEnabled->SetIsOn(!blood);
    EXPECT_EQ(settings.BloodEnabled(), !blood);

    Ref<CWeatherController> weather = options->weatherController;
    ASSERT_TRUE(weather);
    // Particles are switched on first, so that switching them off below is a change whatever the
    // settings held before.
    options->particlesEnabled->SetIsOn(true);
    // Rain is falling.
    weather->actualWeather = weather->rainParticles;
    weather->actualWeatherType = EWeatherType::Rain;
    weather->isWeatherOn = true;
    options->particlesEnabled->SetIsOn(false);
    EXPECT_FALSE(settings.ParticlesEnabled());
    EXPECT_FALSE(weather->isWeatherOn) << "switching particles off ends the weather";
    EXPECT_EQ(weather->actualWeatherType, EWeatherType::Nothing);

    Click(options->gameObject(), "Back");
    runner.RunFrames(2);
    EXPECT_FALSE(game->menuManager->IsInAnyMenu());
}

// The limit counts characters and not bytes: ten Chinese characters take 30 bytes in UTF-8 and
// still show whole, while twelve are cut after the tenth. Exactly ten stay as they are, and from
// eleven on the three dots come on top of the ten that are kept.
TEST_F(MainGameScreens, WorldNamesLongerThanTenCharactersAreCut)
{
    const struct
    {
        const char* name;
        const char* shown;
    } cases[] = {{"Meadow", "Meadow"},
                 {"abcdefghij", "abcdefghij"},
                 {"abcdefghijk", "abcdefghij..."},
                 {"我的第一个世界和它的河流", "我的第一个世界和它的..."},
                 {"我的第一个世界和它的", "我的第一个世界和它的"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CUILoadGameButton::ShownName(c.name), c.shown) << c.name;
}

TEST_F(MainGameScreens, TheListShowsSavesThenMapsNewestFirstAndDeletingTheLastShowsTheNotice)
{
    Ref<CGameController> game = Enter("Current");
    ASSERT_TRUE(game);
    // The pending writes have to finish first, or the worker could put files of the running world
    // back after its folder is removed and a sixth entry would show.
    game->storage()->WaitForWrites();
    fs::remove_all(SaveFolder("Current"));
    // The worlds are not written in order of age, and the map of age 5 is younger than every save.
    // It still has to come after the saves, so sorting by time alone would fail the check.
    WriteWorld("OldSave", true, 3000);
    WriteWorld("NewSave", true, 10);
    WriteWorld("MiddleSave", true, 600);
    WriteWorld("OldMap", false, 2000);
    WriteWorld("NewMap", false, 5);

    Ref<engine::GameObject> screen = Open(game, EGameMenuId::LoadGame);
    ASSERT_TRUE(screen);
    Ref<CUILoadingBlockMenu> list = screen->GetComponentInChildren<CUILoadingBlockMenu>();
    ASSERT_TRUE(list);
    EXPECT_EQ(Entries(list),
              (std::vector<std::string>{"NewSave", "MiddleSave", "OldSave", "NewMap", "OldMap"}));
    EXPECT_FALSE(list->emptyInfoBlock->activeSelf());
    for (const Ref<engine::GameObject>& entry : list->buttons)
        EXPECT_EQ(entry->name(), std::string(CUILoadingBlockMenu::C_ENTRY_PREFIX) +
                                     entry->GetComponent<CUILoadGameButton>()->worldName);

    // Deleting asks first; "no" keeps the world.
    Click(list->buttons[1], "Delete");
    runner.RunFrames(2);
    EXPECT_EQ(game->menuManager->GetActualMenuId(), static_cast<int>(EGameMenuId::ConfirmDialog));
    // The dialog's object is fetched once and used again for the later questions, since the same
    // menu is opened each time.
    Ref<engine::GameObject> dialog =
        game->menuManager->menusDb[static_cast<int>(EGameMenuId::ConfirmDialog)]->gameObject();
    Click(dialog, "No");
    runner.RunFrames(2);
    EXPECT_EQ(game->menuManager->GetActualMenuId(), static_cast<int>(EGameMenuId::LoadGame));
    EXPECT_TRUE(fs::exists(SaveFolder("MiddleSave")));
    EXPECT_EQ(list->buttons.size(), 5u);

    // A world the file system does not let go keeps its entry, and the player is told.
    fs::remove_all(SaveFolder("OldSave"));
    const int notices = game->tooltipController->QueueSize();
    // The third button is OldSave, whose folder is already gone. The confirmed delete has nothing
    // to remove and has to count as failed.
    Click(list->buttons[2], "Delete");
    runner.RunFrames(2);
    Click(dialog, "Ok");
    runner.RunFrames(2);
    EXPECT_EQ(Entries(list),
              (std::vector<std::string>{"NewSave", "MiddleSave", "OldSave", "NewMap", "OldMap"}));
    EXPECT_GT(game->tooltipController->QueueSize(), notices);
    EXPECT_EQ(game->menuManager->GetActualMenuId(), static_cast<int>(EGameMenuId::LoadGame));

    // Shown again, the list is rebuilt from the disk; yes deletes world by world, and after the last one
    // the notice shows.
    game->menuManager->CloseCurrentMenu();
    runner.RunFrames(2);
    EXPECT_TRUE(list->buttons.empty()) << "the entries exist only while the list shows";
    // OldSave is missing from the list now, because its folder was removed above and opening the
    // menu reads the folders again.
    Open(game, EGameMenuId::LoadGame);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"NewSave", "MiddleSave", "NewMap", "OldMap"}));
    while (!list->buttons.empty())
    {
        Ref<CUILoadGameButton> first = list->buttons.front()->GetComponent<CUILoadGameButton>();
        // Folder and count are taken before the click, since the entry they come from goes away
        // with its world. The loop passes saves first and maps after them, so isSave has to choose
        // the parent folder.
        const fs::path folder = SaveFolder(first->worldName, first->isSave);
        const std::size_t before = list->buttons.size();
        Click(list->buttons.front(), "Delete");
        runner.RunFrames(2);
        Click(dialog, "Ok");
        runner.RunFrames(2);
        EXPECT_FALSE(fs::exists(folder)) << folder;
        EXPECT_EQ(list->buttons.size(), before - 1);
        EXPECT_EQ(list->emptyInfoBlock->activeSelf(), list->buttons.empty());
    }
    EXPECT_EQ(game->menuManager->GetActualMenuId(), static_cast<int>(EGameMenuId::LoadGame));
}

TEST_F(MainGameScreens, AnEmptySaveFolderShowsTheNoticeAndNoEntries)
{
    Ref<CGameController> game = Enter("Lonely");
    ASSERT_TRUE(game);
    // As the only world, the running one would fill the list itself. Its writes are awaited before
    // its folder goes, so that it does not come back.
    game->storage()->WaitForWrites();
    fs::remove_all(SaveFolder("Lonely"));
    Ref<CUILoadingBlockMenu> list =
        Open(game, EGameMenuId::LoadGame)->GetComponentInChildren<CUILoadingBlockMenu>();
    EXPECT_TRUE(list->buttons.empty());
    EXPECT_TRUE(list->emptyInfoBlock->activeSelf());
}

TEST_F(MainGameScreens, AnEntryOfTheListOpensItsWorldAndTheRunningWorldIsSavedFirst)
{
    Ref<CGameController> first = Enter("Harbour");
    ASSERT_TRUE(first);
    // Harbour is entered and left only so that a saved world other than the running one exists for
    // the list to open.
    first->GoToMainMenu();
    runner.RunFrames(3);
    Ref<CGameController> game = Enter("Orchard");
    ASSERT_TRUE(game);
    game->storage()->WaitForWrites();
    const std::string playerFile = (SaveFolder("Orchard") / "player").string();
    // The record is read after the first save has reached the disk. Otherwise that save alone
    // could make the file differ at the end, and the check would say nothing about the items added
    // next.
    const std::string before = engine::files::ReadText(playerFile).value_or("");
    game->playerManagerRef->AddItem(EBlockType::Bed, 3, false);
    Ref<CUILoadingBlockMenu> list =
        Open(game, EGameMenuId::LoadGame)->GetComponentInChildren<CUILoadingBlockMenu>();
    ASSERT_EQ(Entries(list).size(), 2u);
    Ref<engine::GameObject> harbour;
    for (const Ref<engine::GameObject>& entry : list->buttons)
        if (entry->GetComponent<CUILoadGameButton>()->worldName == "Harbour") harbour = entry;
    ASSERT_TRUE(harbour);
    harbour->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(game->loadingScreenRef->shown());

    // Between the two scenes there may be no controller, so IsNull is asked before Instance is
    // used. The old controller is ruled out by comparing it with game, and the world is tested for
    // null before its name is read.
    ASSERT_TRUE(runner.RunUntil(
        [&]
        {
            return !CGameController::IsNull() && CGameController::Instance() != game &&
                   CGameController::Instance()->worldRef &&
                   CGameController::Instance()->worldRef->worldName == "Harbour" &&
                   !CGameController::Instance()->loading();
        },
        400));
    EXPECT_TRUE(CVennmoor::Instance()->loadAtStartup) << "continued from its save, not made anew";
    EXPECT_NE(engine::files::ReadText(playerFile).value_or(""), before)
        << "the world that was left is saved with the items it got since";
}
