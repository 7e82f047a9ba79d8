// The sandbox's services: stored switches, the unlock list, sound one-shots, the pool, unscaled delayed
// actions, the distance rule and the launcher's text table.
#include "VoxelRoot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "game_flow/CGameSettings.h"
#include "host/Constant.h"
#include "host/DesktopHost.h"
#include "sandbox/DataMgr.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/LocalizationManager.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using engine::Prefs;

namespace
{
// Exercises the sandbox's shared services, most of which live in one instance or in static state
// and keep values between calls. Tests that need a first read again therefore reset the engine and
// the stored preferences inside their loops. The runner advances a fixed 0.05 s per frame, so the
// frame counts in the timed tests stand for exact spans: ten frames are half a second. Warnings
// are checked through a log capture that covers the scope it is declared in.
struct ServicesFixture : ::testing::Test
{
    engine::TestRunner runner{0.05f};
    void SetUp() override { RegisterVoxelRootTemplate(); }
    // The language test installs a host of its own; dropping it keeps the next test from starting
    // on that channel.
    void TearDown() override { Constant::SetHost(nullptr); }
};
} // namespace

TEST_F(ServicesFixture, StoredSwitchesAreOnOnlyAtOne)
{
    struct Case
    {
        const char* key;
        // A plain function pointer, filled from lambdas without captures. Sound and Music also
        // have an overload that sets the switch, so their bare names would be ambiguous in a less
        // exact context; the lambda names the call without arguments.
        bool (*read)();
    };
    const Case cases[] = {{"Sound", [] { return DataMgr::Sound(); }},
                          {"Music", [] { return DataMgr::Music(); }},
                          {"CityGuided", [] { return DataMgr::CityGuided(); }},
                          {"BurstGuided", [] { return DataMgr::BurstGuided(); }}};
    for (const Case& c : cases)
    {
        // A stored value of -1 stands for a key that was never written, which reads as on. Of the
        // written values 1 alone is on; 2 counts as off, so this is no test for non-zero.
        for (auto [stored, on] :
             {std::pair{-1, true}, std::pair{0, false}, std::pair{1, true}, std::pair{2, false}})
        {
            // The getters remember their first answer, so without a reset every later pair would
            // see the value of the first.
            vmtest::ResetEngineState();
            Prefs::DeleteAll();
            if (stored >= 0) Prefs::SetInt(c.key, stored);
            EXPECT_EQ(c.read(), on) << c.key << " stored " << stored;
            // Read once per run: a later change of the store is not seen.
            Prefs::SetInt(c.key, on ? 0 : 1);
            EXPECT_EQ(c.read(), on) << c.key;
        }
    }
}

TEST_F(ServicesFixture, SwitchingSoundOffStoresZeroMutesOneShotsAndTheVoxelGame)
{
    SoundMgr& sound = SoundMgr::Instance();
    ASSERT_EQ(sound.soundDict.size(), Sounds::table.size()) << "the twelve packaged clips";
    DataMgr::Sound(false);
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    ASSERT_TRUE(root);
    EXPECT_FLOAT_EQ(root->settings->MasterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MasterVolume", -1.0f), 0.0f);
    // The new volume reaches the sound manager while frames run, not inside the setter.
    runner.RunFrames(2);
    // Compared with a tolerance because -80 dB is not quite zero: 10^(-80/20) = 0.0001, which is
    // below 0.001.
    EXPECT_NEAR(root->soundManager->MasterVolume(), 0.0f, 1e-3f) << "-80 dB, silent";
    sound.PlayOneShot(Sounds::Click);
    EXPECT_FALSE(sound.audioSfx->isPlaying());
    DataMgr::Sound(true);
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 1);
    EXPECT_FLOAT_EQ(root->settings->MasterVolume(), 1.0f);
    sound.PlayOneShot(Sounds::Click);
    EXPECT_TRUE(sound.audioSfx->isPlaying());

    engine::log::ScopedCapture log;
    // An unknown name is reported and otherwise ignored. The switch is on again here, so silence
    // from the switch cannot be mistaken for the missing clip.
    sound.PlayOneShot("Whistle");
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "未找到Whistle音效"));
}

TEST_F(ServicesFixture, MusicFollowsItsSwitchAndStopsWhateverItSays)
{
    SoundMgr& sound = SoundMgr::Instance();
    sound.PlayBgm();
    EXPECT_TRUE(sound.audioBgm->isPlaying());
    DataMgr::Music(false);
    // Switching off disables the source itself, and PlayBgm() leaves it silent while the switch is
    // off.
    EXPECT_FALSE(sound.audioBgm->isActiveAndEnabled());
    sound.PlayBgm();
    EXPECT_FALSE(sound.audioBgm->isPlaying());
    DataMgr::Music(true);
    // Nobody called PlayBgm() here: switching the music on starts it.
    EXPECT_TRUE(sound.audioBgm->isPlaying());
    EXPECT_EQ(sound.audioBgm->clip, sound.soundDict.at(Sounds::Bgm));
}

TEST_F(ServicesFixture, TheUnlockListRoundTripsAndADamagedOneReadsEmpty)
{
    EXPECT_TRUE(DataMgr::GetSelectedData().data.empty());
    SandboxSelectedData list;
    list.data = {{"纸人", true}, {"坦克", false}};
    DataMgr::SetSelectedData(list);
    // The exact text matters, since lists already stored have to stay readable: these key names,
    // this order and the Chinese names written unescaped.
    EXPECT_EQ(Prefs::GetString("SelectedData"),
              R"({"data":[{"name":"纸人","unlocked":true},{"name":"坦克","unlocked":false}]})");
    const SandboxSelectedData back = DataMgr::GetSelectedData();
    ASSERT_EQ(back.data.size(), 2u);
    EXPECT_EQ(back.data[0].name, "纸人");
    EXPECT_TRUE(back.data[0].unlocked);
    EXPECT_FALSE(back.data[1].unlocked);

    // JSON cut off in the middle, written past DataMgr. The following read notices it, so the list
    // is taken from the store again on each call, unlike the switches, and a broken one gives an
    // empty list and a warning.
    Prefs::SetString("SelectedData", "{\"data\":[{\"name\":");
    engine::log::ScopedCapture log;
    EXPECT_TRUE(DataMgr::GetSelectedData().data.empty());
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "SelectedData"));
}

TEST_F(ServicesFixture, ThePoolHandsOutOldestFirstAndCopiesOnlyWhenEmpty)
{
    engine::Ref<engine::GameObject> crate = engine::GameObject::Create("Crate");
    PoolMgr& pool = PoolMgr::Instance();
    // Nothing is waiting yet, so both calls make a copy. Copies hang under a parent for their
    // kind, which hangs under the pool's root.
    engine::Ref<engine::GameObject> a = pool.Get(crate, {1, 0, 0});
    engine::Ref<engine::GameObject> b = pool.Get(crate, {2, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_EQ(a->transform()->parent()->gameObject()->name(), "CratePool");
    EXPECT_EQ(a->transform()->parent()->parent()->gameObject()->name(), "ObjectPool");
    pool.Push(a);
    pool.Push(b);
    EXPECT_FALSE(a->activeSelf());
    // First in, first out: a was pushed first and comes back first, active again and moved to the
    // requested place.
    EXPECT_EQ(pool.Get(crate, {5, 0, 0}), a);
    EXPECT_EQ(pool.Get(crate, {6, 0, 0}), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform()->position(), engine::Vector3(6, 0, 0));

    struct Case
    {
        const char* name;
        const char* key;
    };
    // Push() gets the object without its prefab, so the queue is found by name. Every trailing
    // "(Clone)" is removed; otherwise a copy would land in a different queue from the one Get()
    // looks in for the prefab.
    for (const Case& c :
         {Case{"Crate(Clone)", "Crate"}, Case{"Crate(Clone)(Clone)", "Crate"}, Case{"Barrel", "Barrel"}})
        EXPECT_EQ(PoolMgr::PoolKey(c.name), c.key);
}

TEST_F(ServicesFixture, ASecondPushOfAWaitingObjectIsRefused)
{
    engine::Ref<engine::GameObject> crate = engine::GameObject::Create("Crate");
    PoolMgr& pool = PoolMgr::Instance();
    engine::Ref<engine::GameObject> a = pool.Get(crate);
    pool.Push(a);
    engine::log::ScopedCapture log;
    pool.Push(a);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "already in the pool"));
    // Pushed twice, it would come out twice and two users would share one object.
    engine::Ref<engine::GameObject> first = pool.Get(crate);
    engine::Ref<engine::GameObject> second = pool.Get(crate);
    // The refused push left a in the queue once, so the first call takes it and the second finds
    // the queue empty and makes a copy.
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

TEST_F(ServicesFixture, AfterASceneChangeThePoolStartsAFreshRoot)
{
    engine::SceneManager::RegisterScene("Next", [] {});
    engine::Ref<engine::GameObject> crate = engine::GameObject::Create("Crate");
    // The prefab has to survive the load, because it is used again in the next scene. The pool's
    // root and its copies are not marked and go with the old scene.
    engine::Object::DontDestroyOnLoad(crate);
    PoolMgr& pool = PoolMgr::Instance();
    engine::Ref<engine::GameObject> old = pool.Get(crate);
    pool.Push(old);
    engine::Ref<engine::GameObject> oldRoot = pool.pool;
    engine::SceneManager::LoadScene("Next");
    // The load takes effect with this step, so the checks on the old objects have to come after
    // it.
    runner.Step();
    EXPECT_FALSE(old) << "went with its scene";
    engine::Ref<engine::GameObject> fresh = pool.Get(crate);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(pool.pool);
    EXPECT_NE(pool.pool, oldRoot);
    // The queue still held the destroyed copy. Get() must drop such dead entries and make a new
    // object rather than hand one out.
    EXPECT_EQ(pool.objectPool.at("Crate").size(), 0u);
}

TEST_F(ServicesFixture, DelayedActionsRunOnUnscaledTimeAndEndWithTheirOwner)
{
    int plain = 0, owned = 0;
    engine::Ref<engine::GameObject> owner = engine::GameObject::Create("Owner");
    // With scaled time standing still, an action that waited on it would never run.
    engine::Time::SetTimeScale(0.0f);
    GlobalTool::DelayInvoke(0.5f, [&] { ++plain; });
    GlobalTool::DelayInvoke(
        0.5f, [&] { ++owned; }, owner);
    // Five frames are 0.25 s, half the delay. The owner goes in the middle of the wait, and ten
    // more frames bring the total to 0.75 s, past the due time.
    runner.RunFrames(5);
    EXPECT_EQ(plain, 0);
    engine::Object::Destroy(owner);
    runner.RunFrames(10);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(owned, 0) << "ran after its owner was gone";
    // The cancelled action has to leave the list as well, not just be skipped.
    EXPECT_EQ(GlobalTool::Instance().pendingCount(), 0u);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ServicesFixture, OncePlayedReadsFalseAgainHalfASecondLater)
{
    SoundMgr::OncePlayed(true);
    EXPECT_TRUE(SoundMgr::OncePlayed());
    // Nine frames are 0.45 s and two more make 0.55 s. The half second itself is not tested, since
    // summed float steps may fall on either side of it.
    runner.RunFrames(9);
    EXPECT_TRUE(SoundMgr::OncePlayed());
    runner.RunFrames(2);
    EXPECT_FALSE(SoundMgr::OncePlayed());
}

TEST_F(ServicesFixture, DamageRatioIsFullToHalfTheRangeThenFalls)
{
    struct Case
    {
        engine::Vector3 to;
        bool onlyHor;
        float ratio;
    };
    // Range 10: full up to and including 5, then 1 - d/10, so 6 gives 0.4 and the ratio jumps down
    // just past 5. Beyond the range it stays at 0, where the formula would give -0.2 for 12. With
    // the horizontal flag a point 6 straight up is at distance 0.
    const Case cases[] = {{{4, 0, 0}, false, 1.0f},  {{5, 0, 0}, false, 1.0f},  {{6, 0, 0}, false, 0.4f},
                          {{12, 0, 0}, false, 0.0f}, {{10, 0, 0}, false, 0.0f}, {{0, 6, 0}, true, 1.0f},
                          {{0, 6, 0}, false, 0.4f}};
    for (const Case& c : cases)
        EXPECT_NEAR(GlobalTool::DamageRatio({0, 0, 0}, c.to, 10.0f, c.onlyHor), c.ratio, 1e-5f)
            << c.to.x << "," << c.to.y << " horizontal " << c.onlyHor;
}

TEST_F(ServicesFixture, TheTextTableReadsBothLineEndsAndSkipsBrokenLines)
{
    engine::log::ScopedCapture log;
    // One flaw per line: a carriage return, a fourth field, a missing English text, an empty line
    // and a repeated key. English is the last field, so a carriage return left in place would show
    // up there.
    LocalizationManager table("a=甲=A\r\nb=乙=B=extra\nshort=只有中文\n\nb=丙=C\r\n");
    EXPECT_EQ(table.GetValue("a"), "甲");
    table.language = "en";
    EXPECT_EQ(table.GetValue("a"), "A") << "a carriage return stayed in the text";
    EXPECT_EQ(table.GetValue("b"), "B") << "the first entry of a key stays";
    EXPECT_FALSE(table.GetValue("short"));
    EXPECT_FALSE(table.GetValue("missing"));
    // The capture has been open since before the table was built, so the two warnings cover
    // loading and lookups together.
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 2u);
}

TEST_F(ServicesFixture, TheFirstRunTakesEnglishOnlyOnTheOverseasChannel)
{
    struct Case
    {
        const char* channel;
        const char* stored;
        const char* language;
    };
    // The channel decides only while nothing is stored. A stored language wins in both directions:
    // Chinese on the overseas channel, English on another one.
    const Case cases[] = {{"overseas", nullptr, "en"},
                          {"none", nullptr, "zh"},
                          {"overseas", "zh", "zh"},
                          {"huawei", "en", "en"}};
    for (const Case& c : cases)
    {
        vmtest::ResetEngineState();
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetString("lang", c.stored);
        // Has to be in place before GetInstance(), which picks the language when the table is
        // first created after the reset.
        Constant::SetHost(std::make_shared<DesktopHost>(SDesktopHostSettings{true, c.channel, 1.0f}));
        LocalizationManager& table = LocalizationManager::GetInstance();
        EXPECT_EQ(table.language, c.language) << c.channel;
        // The choice is written back, so a later start finds it stored and no longer asks the
        // channel.
        EXPECT_EQ(Prefs::GetString("lang"), c.language);
        // One side is made a std::string so that the texts are compared and not two pointers.
        EXPECT_EQ(table.GetValue("Main.Start"), c.language == std::string("en") ? "Play" : "开始游戏");
    }
}

TEST(LauncherTable, EveryKeyHasAChineseAndAnEnglishText)
{
    engine::TestRunner runner;
    LocalizationManager table;
    // Guards the loop below: with an empty table it would pass without checking anything.
    ASSERT_GT(table.dic1.size(), 20u);
    for (const auto& [key, zh] : table.dic1)
    {
        EXPECT_FALSE(zh.empty()) << key;
        // at() throws for a key without an English entry, so a missing text fails the test just as
        // an empty one does.
        EXPECT_FALSE(table.dic2.at(key).empty()) << key;
    }
}

namespace
{
engine::Ref<engine::GameObject> Ground(engine::Vector3 pCentre, engine::Vector3 pSize)
{
    auto go = engine::GameObject::Create("ground");
    go->SetTag("ground");
    go->transform()->SetPosition(pCentre);
    go->AddComponent<engine::BoxCollider>()->SetSize(pSize);
    return go;
}

engine::Ref<engine::GameObject> Figure(const char* pName, const char* pTag, engine::Vector3 pAt)
{
    auto go = engine::GameObject::Create(pName);
    go->SetTag(pTag);
    go->transform()->SetPosition(pAt);
    return go;
}
} // namespace

// Two islands of ground 4 apart: units on the west one reach the east one only by a partial path.
TEST_F(ServicesFixture, PathRuleHoldsForUnitsAndAsksForAFullPathToThePlayer)
{
    // The islands cover x = -10..-2 and 2..10, with their tops at y = 0. The mesh is built from
    // them, so they have to exist before Build().
    Ground({-6, -0.5f, 0}, {8, 1, 8});
    Ground({6, -0.5f, 0}, {8, 1, 8});
    ASSERT_TRUE(engine::NavMesh::Build());
    auto agent = Figure("ally", "Untagged", {-8, 0, 0})->AddComponent<engine::NavMeshAgent>();
    // Stands at x = 40, off the mesh, so it gets no path even to targets the other agent can
    // reach.
    auto stranded = Figure("stranded", "Untagged", {40, 0, 0})->AddComponent<engine::NavMeshAgent>();

    struct Case
    {
        const char* what;
        const char* tag;
        engine::Vector3 at;
        bool path;
    };
    // The target's tag picks the rule. A unit accepts a path that ends at the gap, while the
    // player has to be reachable all the way.
    const Case cases[] = {
        {"unit across the gap", "Untagged", {8, 0, 0}, true},
        {"player across the gap", "Player", {8, 0, 0}, false},
        {"player on the same island", "Player", {-3, 0, 2}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto target = Figure("target", c.tag, c.at);
        EXPECT_EQ(GlobalTool::CalculatePath(agent.Get(), target->transform().Get()), c.path);
        EXPECT_FALSE(GlobalTool::CalculatePath(stranded.Get(), target->transform().Get()));
        engine::Object::DestroyImmediate(target);
    }
    // No target counts as reachable, but the agent is judged first: once disabled, it gets false
    // for the same call.
    EXPECT_TRUE(GlobalTool::CalculatePath(agent.Get(), nullptr));
    agent->SetEnabled(false);
    EXPECT_FALSE(GlobalTool::CalculatePath(agent.Get(), nullptr));

    EXPECT_TRUE(GlobalTool::CanPlaceItem({-6, 0.05f, 0}, 0.1f));
    // The second argument is how far the mesh may be. From the middle of the gap the ground starts
    // 2 away, so 1 is too short and 3 is enough. Height counts too: 3 above the ground fails with
    // 1.
    EXPECT_FALSE(GlobalTool::CanPlaceItem({0, 0, 0}, 1.0f)); // over the gap
    EXPECT_TRUE(GlobalTool::CanPlaceItem({0, 0, 0}, 3.0f));
    EXPECT_FALSE(GlobalTool::CanPlaceItem({-6, 3.0f, 0}, 1.0f)); // high above the ground
    engine::NavMesh::Clear();
    // The same call as the first one, now without a mesh: nothing can be placed.
    EXPECT_FALSE(GlobalTool::CanPlaceItem({-6, 0.05f, 0}, 0.1f));
}
