// The game state's transitions over a small mode scene: a view table of recording views, a stand-in player,
// the destruction score's count, and the ways out (restart and home).
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "sandbox/GameMgr.h"
#include "sandbox/GameModeMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/GameUI.h"
#include "sandbox/ModeParts.h"
#include "sandbox/Msg.h"
#include "sandbox/ViewBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Drives the static GameMgr transitions and compares what they cause, in order, with expected
// lists. Views and the player append to gEvents, while messages sent over the bus arrive in the
// fixture's Recorder, so each transition is checked on two separate logs. SetUp empties gEvents
// because it outlives a single test, then builds the view table and the player before it
// subscribes the recorder. Tests call Game_Init where they need a started run, then clear the logs
// where only the next transition matters. Anything that takes time moves on only when the runner
// steps frames.
std::vector<std::string> gEvents;

class RecordingView : public ViewBase
{
public:
    // The entry is written before ShowSelf runs, so whatever the callback logs comes after this
    // view's own line. Hide keeps the same order.
    void Show(const std::function<void()>& pCallback) override
    {
        gEvents.push_back(std::string("show ") + ToString(type));
        ShowSelf(pCallback);
    }
    void Hide(const std::function<void()>& pCallback) override
    {
        gEvents.push_back(std::string("hide ") + ToString(type));
        HideSelf(pCallback);
    }
};

class StandInPlayer : public engine::Behaviour, public IModePlayer
{
public:
    // Decides what Revive does with its callback. While false, the callback is dropped and the
    // play views are not shown again; while true, it is kept in pendingRevive until the test runs
    // it, which stands for a revival that takes time.
    bool dead = false;
    std::function<void()> pendingRevive;
    // Signing in here lets GameMgr reach this object as the mode's player, so it must exist before
    // a test calls Game_Init or Game_Revive.
    void Awake() override { ModeParts::SignInPlayer(this); }
    void Init() override { gEvents.push_back("player init"); }
    void Revive(std::function<void()> pDone) override
    {
        gEvents.push_back("player revive");
        if (dead) pendingRevive = std::move(pDone);
    }
};

// Writes every kind of message as text into one list, so the order between messages of different
// payload types can be compared too. The callbacks are bound to this object's address, so it must
// stay in place while it is subscribed.
struct Recorder
{
    std::vector<std::string> heard;
    void Paused(bool pOn) { heard.push_back(pOn ? "paused" : "resumed"); }
    void Fight(bool pOn) { heard.push_back(pOn ? "fight" : "no fight"); }
    void GameInfo() { heard.push_back("game info"); }
    void Score(int pValue) { heard.push_back(std::to_string(pValue)); }
    void Toast(std::string pText) { heard.push_back(pText); }
    void Cleared() { heard.push_back("cleared"); }
};

struct ModeFixture : ::testing::Test
{
    // One frame is 0.01 s, so the frame counts in the score tests are hundredths of a second.
    engine::TestRunner runner{0.01f};
    engine::Ref<StandInPlayer> player;
    Recorder recorder;

    void SetUp() override
    {
        gEvents.clear();
        engine::Ref<GameUI> ui = engine::GameObject::Create("UI")->AddComponent<GameUI>();
        for (View v : {View::PlayerView, View::MessageView, View::HUDView, View::DeadView, View::SettingView})
        {
            engine::Ref<RecordingView> view =
                engine::GameObject::Create(ToString(v))->AddComponent<RecordingView>();
            view->type = v;
            ui->views.push_back(view);
        }
        player = engine::GameObject::Create("Player")->AddComponent<StandInPlayer>();
        // Recorder::Score is not bound here. The test that wants the shown score binds it itself,
        // which keeps those numbers out of the lists the other tests compare exactly.
        GameMsg::Register<bool>(Msg::GAME_PAUSED, MsgCallback<bool>::Bind(&recorder, &Recorder::Paused));
        GameMsg::Register<bool>(Msg::SANDBOX_FIGHTSTATE,
                                MsgCallback<bool>::Bind(&recorder, &Recorder::Fight));
        GameMsg::Register(Msg::UPDATE_GAMEINFO, MsgCallback<>::Bind(&recorder, &Recorder::GameInfo));
        GameMsg::Register<std::string>(Msg::GAME_MESSAGE,
                                       MsgCallback<std::string>::Bind(&recorder, &Recorder::Toast));
        GameMsg::Register(Msg::SANDBOX_CLEARITEM, MsgCallback<>::Bind(&recorder, &Recorder::Cleared));
    }
};

using Strings = std::vector<std::string>;
} // namespace

TEST_F(ModeFixture, InitStartsARunAndEachTransitionSetsItsState)
{
    // Values a fresh run would not have, so the later checks for 1 and 0 can pass only if
    // Game_Init sets both.
    GameMgr::EraseCount = 7;
    GameMgr::DestroyScore = 99;
    GameMgr::Game_Init(GameMode::Burst);
    EXPECT_EQ(gEvents, (Strings{"show PlayerView", "show MessageView", "show HUDView", "player init"}));
    EXPECT_EQ(recorder.heard, Strings{"game info"});
    EXPECT_EQ(GameMgr::EraseCount, 1);
    EXPECT_EQ(GameMgr::DestroyScore, 0);
    EXPECT_EQ(GameMgr::mode, GameMode::Burst);

    // The action is a plain function pointer, so the lambdas in the table cannot capture anything;
    // they work on GameMgr's static state alone.
    struct Case
    {
        const char* name;
        void (*act)();
        GameState state;
        Strings views;
        Strings heard;
    };
    const Case cases[] = {
        {"pause", [] { GameMgr::Game_Paused(); }, GameState::Paused, {}, {"paused"}},
        {"resume", [] { GameMgr::Game_Resume(); }, GameState::Gaming, {}, {"resumed"}},
        {"pause with a view",
         [] { GameMgr::Game_Paused(View::SettingView); },
         GameState::Paused,
         {"show SettingView"},
         {"paused"}},
        {"resume with a view",
         [] { GameMgr::Game_Resume(View::SettingView); },
         GameState::Gaming,
         {"hide SettingView"},
         {"resumed"}},
        {"game over",
         [] { GameMgr::Game_Over(); },
         GameState::overed,
         {"hide PlayerView", "hide HUDView"},
         {"no fight"}},
        {"revive", [] { GameMgr::Game_Revive(); }, GameState::Gaming, {"hide DeadView", "player revive"}, {}},
    };
    for (const Case& c : cases)
    {
        gEvents.clear();
        recorder.heard.clear();
        c.act();
        EXPECT_EQ(GameMgr::state, c.state) << c.name;
        EXPECT_EQ(gEvents, c.views) << c.name;
        EXPECT_EQ(recorder.heard, c.heard) << c.name;
    }
}

TEST_F(ModeFixture, ReviveShowsThePlayViewsWhenThePlayerIsBack)
{
    GameMgr::Game_Init(GameMode::City);
    GameMgr::Game_Over();
    // Set before Game_Revive so that the player holds on to the callback; the first check then
    // proves that no play view appears before the player is done.
    player->dead = true;
    gEvents.clear();
    GameMgr::Game_Revive();
    EXPECT_EQ(gEvents, (Strings{"hide DeadView", "player revive"}));
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(player->pendingRevive);
    player->pendingRevive();
    EXPECT_EQ(gEvents, (Strings{"hide DeadView", "player revive", "show PlayerView", "show MessageView",
                                "show HUDView"}));
}

TEST_F(ModeFixture, ARewardedEraseKeepsTheFreeOne)
{
    GameMgr::Game_Init(GameMode::City);
    recorder.heard.clear();
    // A rewarded erase (true) leaves the count at 1, and the free one (false) takes it to 0. Both
    // send the same three messages, hence the repeated triple below.
    GameMgr::Game_Erase(true);
    EXPECT_EQ(GameMgr::EraseCount, 1);
    GameMgr::Game_Erase(false);
    EXPECT_EQ(GameMgr::EraseCount, 0);
    EXPECT_EQ(recorder.heard,
              (Strings{"已清除所有对象", "cleared", "game info", "已清除所有对象", "cleared", "game info"}));
}

TEST_F(ModeFixture, TheScoreTotalsAtOnceAndTheShownValueCountsOnUnscaledTime)
{
    // These values fit 0.02 s per point, held between 0.02 s and 0.5 s: 10 points give 0.2 s, 1000
    // would give 20 s and are cut to 0.5 s, and -50 is raised to 0.02 s.
    EXPECT_FLOAT_EQ(GameMgr::DestroyScoreDuration(1000), 0.5f);
    EXPECT_FLOAT_EQ(GameMgr::DestroyScoreDuration(10), 0.2f);
    EXPECT_FLOAT_EQ(GameMgr::DestroyScoreDuration(1), 0.02f);
    EXPECT_FLOAT_EQ(GameMgr::DestroyScoreDuration(-50), 0.02f);

    // The total is static and this test does not call Game_Init, so an earlier test's score has to
    // be cleared by hand.
    GameMgr::DestroyScore = 0;
    GameMsg::Register<int>(Msg::UPDATE_DESTROYINFO, MsgCallback<int>::Bind(&recorder, &Recorder::Score));
    engine::Time::SetTimeScale(0.0f);
    GameMgr::Game_DestroyScore(1000);
    EXPECT_EQ(GameMgr::DestroyScore, 1000);
    // 25 frames are 0.25 s, half of the 0.5 s count, so values must have arrived but not yet the
    // total. The 30 frames further down bring it to 0.55 s, just past the end.
    runner.RunFrames(25);
    ASSERT_FALSE(recorder.heard.empty()) << "the count stopped with the time scale";
    EXPECT_NE(recorder.heard.back(), "1000") << "done before half a second";
    runner.RunFrames(30);
    EXPECT_EQ(recorder.heard.back(), "1000");
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ModeFixture, OverlappingScoreCountsEndOnTheTotalAndNeverStepBack)
{
    GameMgr::DestroyScore = 0;
    GameMgr::Game_Init(GameMode::City);
    std::vector<int> shown;
    struct Shown
    {
        std::vector<int>* out;
        void Score(int pValue) { out->push_back(pValue); }
    } listener{&shown};
    GameMsg::Register<int>(Msg::UPDATE_DESTROYINFO, MsgCallback<int>::Bind(&listener, &Shown::Score));
    // A long count (1000 over half a second), a short one arriving early in it, then one right after.
    GameMgr::Game_DestroyScore(1000);
    // After 0.05 s the long count is a tenth done when 5 more points start a 0.1 s count. That one
    // is 0.02 s old when -30 starts a 0.02 s count. The total goes 1000, 1005, 975, and 80 more
    // frames outlast all three.
    runner.RunFrames(5);
    GameMgr::Game_DestroyScore(5);
    runner.RunFrames(2);
    GameMgr::Game_DestroyScore(-30);
    runner.RunFrames(80);
    EXPECT_EQ(GameMgr::DestroyScore, 975);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 975) << "the last value shown is the total";
    // The shown value may climb to at most 1005 and only then fall towards 975, so sorting is
    // checked up to the peak. The + 1 includes the peak itself, since the end of a range is
    // exclusive.
    const auto peak = std::max_element(shown.begin(), shown.end());
    EXPECT_TRUE(std::is_sorted(shown.begin(), peak + 1)) << "no value of an older count shows late";
    EXPECT_LE(*peak, 1005);

    // A new run starts the shown value at 0 again.
    shown.clear();
    GameMgr::Game_Init(GameMode::City);
    GameMgr::Game_DestroyScore(3);
    // Three points count for 0.06 s, so 0.1 s is enough. A first value above 3 would mean the
    // count had started from the previous run's 975.
    runner.RunFrames(10);
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.front(), 3);
    EXPECT_EQ(shown.back(), 3);
}

TEST_F(ModeFixture, RestartWithoutALoaderLoadsTheModeSceneWithAnEmptyBus)
{
    std::string loaded;
    engine::SceneManager::RegisterScene("Burst",
                                        [&]
                                        {
                                            // Runs while the new scene is being built, so the size
                                            // read here shows that the bus was emptied before the
                                            // load and not after it.
                                            loaded = "Burst";
                                            EXPECT_EQ(GameMsg::Instance().MsgDict.size(), 0u);
                                        });
    GameMgr::Game_Init(GameMode::Burst);
    engine::log::ScopedCapture log;
    GameMgr::Game_Restart();
    runner.Step();
    EXPECT_EQ(loaded, "Burst");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Burst");
}

TEST_F(ModeFixture, HomeResetsTheViewsAndLoadsTheLauncher)
{
    // Starts at 1 so that the check for 0 also fails if the scene's builder never runs.
    std::size_t busAtLoad = 1;
    engine::SceneManager::RegisterScene("Menu", [&] { busAtLoad = GameMsg::Instance().MsgDict.size(); });
    GameMgr::Game_Init(GameMode::City);
    engine::Ref<GameUI> ui = GameUI::Instance;
    ASSERT_EQ(GameMsg::SubscriberCount<>(Msg::GAME_RESET), 6u) << "the table and its five views";
    GameMgr::Game_Home();
    runner.Step();
    EXPECT_EQ(busAtLoad, 0u);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(ModeFixture, AModeStartedWithoutTheLoaderTellsItselfItIsLoaded)
{
    int bosses = 0;
    struct Boss
    {
        int* count;
        void Create() { ++*count; }
    } boss{&bosses};
    GameMsg::Register(Msg::BURST_BOSSCREATE, MsgCallback<>::Bind(&boss, &Boss::Create));
    // The mode is set before the first step, so it is in place when the component starts up.
    engine::GameObject::Create("GameModeMgr")->AddComponent<GameModeMgr>()->mode = GameMode::Burst;
    runner.Step();
    EXPECT_EQ(GameMgr::state, GameState::Gaming);
    EXPECT_EQ(bosses, 1);
    // The subscription is gone after the first delivery, so another GAME_LOADED could not start
    // the mode a second time.
    EXPECT_EQ(GameMsg::SubscriberCount<>(Msg::GAME_LOADED), 0u) << "heard once";
}
