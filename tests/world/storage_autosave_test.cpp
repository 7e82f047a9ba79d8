// Autosave cadence over frames (pause, airborne player, editor modes) and persistent settings fields.
#include <gtest/gtest.h>

#include <limits>

#include "support/StubGameController.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "support/TempDir.h"
#include "world/services/IFpsController.h"
#include "world/storage/CAutosaveController.h"
#include "world/storage/CPersistentField.h"
#include "world/storage/CStorage.h"

namespace
{
// Stands on the ground unless a test lifts it, so the player's record is saved by default.
class FakeFps : public IFpsController
{
public:
    bool grounded = true;
    bool isGrounded() const override { return grounded; }
};

/// A running game whose first-person controller is the fake above.
class FakeGame : public StubGameController
{
public:
    FakeFps fps;
    // The pointer refers to the object's own member, so it stays valid for as long as the game
    // itself.
    FakeGame() { fpsController = &fps; }
};

class Autosave : public ::testing::Test
{
protected:
    vmtest::TempDir dir;
    CStorage storage{nullptr, dir.path().string()};
    FakeGame game;
    CSerializedWorld world;
    CSerializedPlayer player;
    SerializedNPCs npcs;
    std::string log; // one letter per filled record, '.' per frame
    engine::Ref<CAutosaveController> autosave;

    void SetUp() override
    {
        game.store = &storage;
        IGameController::SetCurrent(&game);
        // Each of the first three sources adds its letter when the storage asks for the record.
        // The log therefore shows both which records were saved and in what order.
        storage.SetRecordSources({[this] { log += 'W'; return &world; }, [this] { log += 'P'; return &player; },
                                  [this] { log += 'N'; return &npcs; }, [] { return std::string("w"); },
                                  [] { return false; }});
        storage.SetWorldName("w", true);
        storage.CreateWorldFolder("w", true);
        autosave = engine::GameObject::Create("autosave")->AddComponent<CAutosaveController>();
        autosave->autoSaveTimer = 60.0f;
    }
    void TearDown() override { IGameController::SetCurrent(nullptr); }

    // Frames of one second each.
    void Frames(int pCount)
    {
        for (int i = 0; i < pCount; ++i)
        {
            autosave->Step(1.0f);
            log += '.';
        }
    }
};

TEST_F(Autosave, CountsOnlyUnpausedTimeAndSavesOnThreeFrames)
{
    autosave->StartTimer();
    Frames(20);
    game.isPaused = true;
    Frames(30);
    game.isPaused = false;
    Frames(39);
    // 20 + 39 = 59 seconds of play have passed. The 30 paused seconds do not count, so nothing may
    // be saved yet.
    EXPECT_EQ(log.find_first_not_of('.'), std::string::npos);
    Frames(1); // 60 s of play: the countdown ends
    Frames(3);
    // The 89 frames before this point left only dots. The first dot here is the frame that ends
    // the countdown; the saves follow one per frame, which spreads their cost.
    EXPECT_EQ(log.substr(89), ".W.P.N.");
    EXPECT_EQ(autosave->savingState(), CAutosaveController::ESavingState::Waiting);
    EXPECT_EQ(autosave->timer(), 60.0f);
    EXPECT_TRUE(engine::files::Exists(dir / "Saves/w/world"));
    // The temporary file must be gone once the sequence is over, leaving only the finished one.
    EXPECT_FALSE(engine::files::Exists(dir / "Saves/w/world_tmp"));
}

TEST_F(Autosave, PauseDuringTheSequenceDoesNotStopIt)
{
    autosave->autoSaveTimer = 1.0f;
    autosave->StartTimer();
    // The first frame uses up the one-second countdown and the second saves the world. The pause
    // then falls between the world and the player, and both remaining records are still written.
    Frames(2);
    game.isPaused = true;
    Frames(2);
    EXPECT_EQ(log, ".W.P.N.");
}

TEST_F(Autosave, AirborneSurvivalPlayerIsSkipped)
{
    struct Case
    {
        EGameMode mode;
        bool grounded;
        const char* saved;
    };
    // The player is left out only when both conditions hold, survival mode and no ground
    // underfoot. The world and the NPCs are saved in all three cases.
    for (const Case& c : {Case{EGameMode::SurvivalMode, false, "WN"}, Case{EGameMode::SurvivalMode, true, "WPN"},
                          Case{EGameMode::CreativeMode, false, "WPN"}})
    {
        log.clear();
        game.mode = c.mode;
        game.fps.grounded = c.grounded;
        autosave->autoSaveTimer = 1.0f;
        autosave->StartTimer();
        // One frame for the countdown and three for the saving steps.
        Frames(4);
        std::string saved;
        for (char ch : log)
            if (ch != '.') saved += ch;
        EXPECT_EQ(saved, c.saved);
    }
}

TEST_F(Autosave, EditorModesAndStop)
{
    for (EGameMode mode : {EGameMode::EditorPoi, EGameMode::EditorMap})
    {
        game.mode = mode;
        autosave->StartTimer();
        EXPECT_EQ(autosave->savingState(), CAutosaveController::ESavingState::None);
    }
    game.mode = EGameMode::SurvivalMode;
    autosave->autoSaveTimer = 1.0f;
    autosave->StartTimer();
    // Stops after the world is saved, with player and NPCs still to come. The three frames that
    // follow add only dots, so StopTimer also drops a sequence that has begun.
    Frames(2);
    autosave->StopTimer();
    Frames(3);
    EXPECT_EQ(log, ".W....");
    EXPECT_FALSE(autosave->enabled());
}

TEST(PersistentField, ReadsOnceAndWritesEveryAssignment)
{
    int writes = 0;
    int reads = 0;
    // The loader returns the default plus one, so 5 shows that the value came from the loader and
    // not from the default 4. The writer refuses each write by returning false.
    CPersistentField<int> field(
        "k", [&](const std::string&, const int& pDefault) { ++reads; return pDefault + 1; },
        [&](const std::string&, const int&) { ++writes; return false; }, 4);
    EXPECT_EQ(field.Value(), 5);
    field = 5;
    field.Set(5);
    EXPECT_EQ(writes, 2); // also when unchanged; a refused write keeps the value
    EXPECT_EQ(static_cast<int>(field), 5);
    EXPECT_EQ(reads, 1);
    CPersistentField<int> noLoad("k", nullptr, nullptr, 9);
    // Without a loader the field holds the type's zero value; the default 9 is only handed to a
    // loader.
    EXPECT_EQ(noLoad.Get(), 0);
}

TEST(PersistentField, TypedFieldsOnTheSettingsStore)
{
    CPersistentFloat volume("MasterVolume", 0.5f);
    CPersistentBool blood("BloodEnabled", true);
    CPersistentVector3 spot("Spot");
    EXPECT_EQ(volume.Value(), 0.5f);
    EXPECT_TRUE(blood.Value());
    EXPECT_EQ(spot.Value(), engine::Vector3(0, 0, 0));
    volume = 0.25f;
    blood = false;
    spot = engine::Vector3(1, 2, 3);
    EXPECT_EQ(engine::Prefs::GetFloat("MasterVolume", 0.0f), 0.25f);
    // A new field on the same key reads what the first one stored, so the assignment reached the
    // settings store at once.
    CPersistentBool bloodAgain("BloodEnabled", true);
    EXPECT_FALSE(bloodAgain.Value());
    EXPECT_EQ(CPersistentVector3("Spot").Value(), engine::Vector3(1, 2, 3));
    CPersistentInt a("Q", 1);
    CPersistentInt b("Q", 1);
    a = 7;
    // b is asked for its value only after a was set, and still gives 1: its read took place when
    // it was constructed.
    EXPECT_EQ(b.Value(), 1); // each field read the store once
    EXPECT_EQ(CPersistentString("S", "x").Value(), "x");
}

TEST(PersistentField, StoredFloatsOutOfRangeReadAsTheDefault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float stored;
        float read;
    };
    // The range 1 to 1000 includes both ends. Values outside it are replaced by the default 30 and
    // not moved to the nearest end, so 1e9 reads as 30, not 1000.
    for (const Case& c : {Case{nan, 30}, Case{inf, 30}, Case{-inf, 30}, Case{1e9f, 30}, Case{0, 30}, Case{-20, 30},
                          Case{1, 1}, Case{140, 140}, Case{1000, 1000}})
    {
        // A new capture for each case keeps the warning of one value from counting for the next.
        engine::log::ScopedCapture capture;
        engine::Prefs::SetFloat("RenderDistance", c.stored);
        EXPECT_EQ(CPersistentFloat("RenderDistance", 30, 1, 1000).Value(), c.read) << c.stored;
        // The warning has to appear exactly when the value was replaced. This also works for NaN,
        // which compares unequal to any number.
        EXPECT_EQ(capture.Contains(engine::log::Level::Warning, "RenderDistance"), c.read != c.stored) << c.stored;
    }
    // Without a range only finite values read.
    engine::Prefs::SetFloat("Sensitivity", nan);
    EXPECT_EQ(CPersistentFloat("Sensitivity", 20).Value(), 20);
    engine::Prefs::SetFloat("Sensitivity", -1e30f);
    EXPECT_EQ(CPersistentFloat("Sensitivity", 20).Value(), -1e30f);
    // A vector is stored by component under keys such as Spot.y, so a single component can be
    // damaged on its own.
    engine::Prefs::SetFloat("Spot.y", inf);
    EXPECT_EQ(CPersistentVector3("Spot", engine::Vector3(1, 2, 3)).Value(), engine::Vector3(1, 2, 3));
}
} // namespace
