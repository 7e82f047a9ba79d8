// The message bus: the first registration fixes a key's payload type, mismatches are silent, a missing key
// warns on every send, a send runs the list as it stood when it began, Remove takes the most recent equal
// callback, and a scene object's subscriptions end with it.
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A plain receiver: the bus compares its callbacks by receiver and operation.
struct Listener
{
    std::vector<std::string> heard;
    void Plain() { heard.push_back("plain"); }
    void Flag(bool pOn) { heard.push_back(pOn ? "true" : "false"); }
    void Number(int pValue) { heard.push_back(std::to_string(pValue)); }
    void Other() { heard.push_back("other"); }
};

struct BusFixture : ::testing::Test
{
    engine::TestRunner runner;
    Listener a, b;
    engine::log::ScopedCapture log;

    std::size_t Warnings() const { return log.Count(engine::log::Level::Warning); }
};

// A component that takes its own subscription away while "Game_Reset" is being delivered.
class ResetListener : public engine::Behaviour
{
public:
    int resets = 0;
    void Subscribe()
    {
        GameMsg::Register(Msg::GAME_RESET, MsgCallback<>::Bind(this, &ResetListener::OnReset));
    }
    void OnReset()
    {
        ++resets;
        GameMsg::Remove(Msg::GAME_RESET, MsgCallback<>::Bind(this, &ResetListener::OnReset));
    }
};
} // namespace

TEST_F(BusFixture, TheFirstRegistrationFixesThePayloadType)
{
    struct Case
    {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> heard;
    };
    GameMsg::Register<bool>(Msg::GAME_PAUSED, MsgCallback<bool>::Bind(&a, &Listener::Flag));
    GameMsg::Register(Msg::GAME_PAUSED, MsgCallback<>::Bind(&a, &Listener::Plain));
    GameMsg::Register<int>(Msg::GAME_PAUSED, MsgCallback<int>::Bind(&a, &Listener::Number));
    const Case cases[] = {
        {"typed send of the fixed type", [] { GameMsg::Send<bool>(Msg::GAME_PAUSED, true); }, {"true"}},
        {"plain send on a typed key", [] { GameMsg::Send(Msg::GAME_PAUSED); }, {}},
        {"typed send of another type", [] { GameMsg::Send<int>(Msg::GAME_PAUSED, 3); }, {}},
        {"remove of another type",
         [this]
         {
             GameMsg::Remove(Msg::GAME_PAUSED, MsgCallback<>::Bind(&a, &Listener::Plain));
             GameMsg::Send<bool>(Msg::GAME_PAUSED, false);
         },
         {"false"}},
    };
    for (const Case& c : cases)
    {
        a.heard.clear();
        c.act();
        EXPECT_EQ(a.heard, c.heard) << c.name;
    }
    EXPECT_EQ(Warnings(), 0u) << "mismatches are silent";
    EXPECT_EQ(GameMsg::SubscriberCount<bool>(Msg::GAME_PAUSED), 1u);
}

TEST_F(BusFixture, AMissingKeyWarnsOnEverySendUntilSomeoneRegisters)
{
    GameMsg::Send(Msg::BURST_BOSSCREATE);
    GameMsg::Send<int>(Msg::BURST_BOSSCREATE, 1);
    GameMsg::Remove(Msg::BURST_BOSSCREATE, MsgCallback<>::Bind(&a, &Listener::Plain));
    EXPECT_EQ(Warnings(), 3u);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "GameMsg Warning:<Burst_BossCreate> not exist"));

    GameMsg::Register(Msg::BURST_BOSSCREATE, MsgCallback<>::Bind(&a, &Listener::Plain));
    GameMsg::Send(Msg::BURST_BOSSCREATE);
    EXPECT_EQ(a.heard, std::vector<std::string>{"plain"});
    EXPECT_EQ(Warnings(), 3u);

    // Emptied by its last remove, the key stays: sending it neither warns nor calls anyone.
    GameMsg::Remove(Msg::BURST_BOSSCREATE, MsgCallback<>::Bind(&a, &Listener::Plain));
    GameMsg::Send(Msg::BURST_BOSSCREATE);
    EXPECT_EQ(a.heard.size(), 1u);
    EXPECT_EQ(Warnings(), 3u);

    // Clear forgets every key.
    GameMsg::Clear();
    GameMsg::Send(Msg::BURST_BOSSCREATE);
    EXPECT_EQ(Warnings(), 4u);
}

TEST_F(BusFixture, RemoveTakesOneEqualCallbackTheMostRecent)
{
    GameMsg::Register(Msg::UPDATE_GAMEINFO, MsgCallback<>::Bind(&a, &Listener::Plain));
    GameMsg::Register(Msg::UPDATE_GAMEINFO, MsgCallback<>::Bind(&b, &Listener::Plain));
    GameMsg::Register(Msg::UPDATE_GAMEINFO, MsgCallback<>::Bind(&a, &Listener::Other));
    GameMsg::Register(Msg::UPDATE_GAMEINFO, MsgCallback<>::Bind(&a, &Listener::Plain));
    // Freshly bound callbacks are equal to the registered ones; another operation or receiver is not.
    GameMsg::Remove(Msg::UPDATE_GAMEINFO, MsgCallback<>::Bind(&a, &Listener::Plain));
    GameMsg::Send(Msg::UPDATE_GAMEINFO);
    EXPECT_EQ(a.heard, (std::vector<std::string>{"plain", "other"}))
        << "the earlier duplicate stays, in its place";
    EXPECT_EQ(b.heard, std::vector<std::string>{"plain"});
    EXPECT_EQ(GameMsg::SubscriberCount<>(Msg::UPDATE_GAMEINFO), 3u);
}

TEST_F(BusFixture, ASendRunsTheListAsItStoodWhenItBegan)
{
    engine::Ref<ResetListener> first = engine::GameObject::Create("first")->AddComponent<ResetListener>();
    engine::Ref<ResetListener> second = engine::GameObject::Create("second")->AddComponent<ResetListener>();
    first->Subscribe();
    second->Subscribe();
    // A subscriber that stays is heard after the two that leave.
    GameMsg::Register(Msg::GAME_RESET, MsgCallback<>::Bind(&a, &Listener::Plain));
    GameMsg::Send(Msg::GAME_RESET);
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(second->resets, 1) << "the first one's removal cut the delivery short";
    EXPECT_EQ(a.heard, std::vector<std::string>{"plain"});
    EXPECT_EQ(GameMsg::SubscriberCount<>(Msg::GAME_RESET), 1u);

    // A subscriber may clear the whole table while a send runs.
    GameMsg::Clear();
    struct Clearer
    {
        int calls = 0;
        void Run() { ++calls, GameMsg::Clear(); }
    } clearer, after;
    GameMsg::Register(Msg::GAME_RESET, MsgCallback<>::Bind(&clearer, &Clearer::Run));
    GameMsg::Register(Msg::GAME_RESET, MsgCallback<>::Bind(&after, &Clearer::Run));
    GameMsg::Send(Msg::GAME_RESET);
    EXPECT_EQ(clearer.calls, 1);
    EXPECT_EQ(after.calls, 1);
}

TEST_F(BusFixture, ASceneObjectsSubscriptionEndsWithIt)
{
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("view");
    engine::Ref<ResetListener> listener = go->AddComponent<ResetListener>();
    listener->Subscribe();
    engine::Object::Destroy(go);
    runner.Step();
    ASSERT_FALSE(listener);
    // Delivering to the released object would call into freed memory.
    GameMsg::Send(Msg::GAME_RESET);
    EXPECT_EQ(GameMsg::SubscriberCount<>(Msg::GAME_RESET), 0u);
    EXPECT_EQ(Warnings(), 0u);
}
