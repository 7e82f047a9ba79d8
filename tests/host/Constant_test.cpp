// The host bridge with the desktop stand-in: screen states in order, one grant per watched video, the
// rewards switch, test mode, and host messages handled on the main thread.
#include "engine/core/Log.h"
#include "engine/scene/TestRunner.h"
#include "host/Constant.h"
#include "host/DesktopHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
// Holds a runner with 0.1 s frames and a desktop host that each test sets up through Install. The
// bridge is reached through static calls, so TearDown detaches the host before the next test, and
// does so while the runner still exists.
struct HostFixture : ::testing::Test
{
    engine::TestRunner runner{0.1f};
    std::shared_ptr<DesktopHost> host;
    int grants = 0;

    void Install(SDesktopHostSettings pSettings)
    {
        host = std::make_shared<DesktopHost>(pSettings);
        Constant::SetHost(host);
    }
    void TearDown() override { Constant::SetHost(nullptr); }
};
} // namespace

TEST_F(HostFixture, ScreenStatesReachTheHostInCallOrder)
{
    Install({});
    for (int code : {1, 6, 2, 4, 15})
        Constant::Instance()->changeState(code);
    EXPECT_EQ(host->states(), (std::vector<int>{1, 6, 2, 4, 15}));
}

TEST_F(HostFixture, AWatchedVideoGrantsOnceAfterItsDelay)
{
    Install({true, "none", 1.0f});
    Constant::Instance()->openVideo([this] { ++grants; });
    // At 0.1 s a frame, 5 frames are 0.5 s, short of the 1 s delay. Ten more make 1.5 s, past it.
    runner.RunFrames(5);
    EXPECT_EQ(grants, 0) << "granted before the video ended";
    runner.RunFrames(10);
    EXPECT_EQ(grants, 1);

    // The host repeats its notice: the grant was for one request only.
    Constant::PostHostMessage("RewardSuccess");
    runner.RunFrames(2);
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(Constant::instance->hasPendingGrant());
}

// The bridge keeps a single pending callback. A second request replaces the first, whose callback
// then never runs, even after a full second with a delay of 0.5 s.
TEST_F(HostFixture, OnlyTheLatestRequestIsPending)
{
    Install({true, "none", 0.5f});
    int first = 0, second = 0;
    Constant::Instance()->openVideo([&] { ++first; });
    Constant::Instance()->openVideo([&] { ++second; });
    runner.RunFrames(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(HostFixture, WithRewardsOffNoVideoCompletes)
{
    Install({false, "none", 0.5f});
    EXPECT_FALSE(Constant::Instance()->getReward());
    Constant::Instance()->openVideo([this] { ++grants; });
    // 30 frames are 3 s, six times the delay, so a grant that was merely late would show.
    runner.RunFrames(30);
    EXPECT_EQ(grants, 0);
    EXPECT_FALSE(host->isPlayingVideo());
}

TEST_F(HostFixture, AnswersComeFromTheHostAndAreLogged)
{
    Install({true, "overseas", 1.0f});
    // The capture has to exist before the calls whose log lines it checks.
    engine::log::ScopedCapture log;
    EXPECT_TRUE(Constant::Instance()->getReward());
    EXPECT_EQ(Constant::Instance()->getChannel(), "overseas");
    EXPECT_TRUE(log.Contains(engine::log::Level::Info, "getReward：true"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Info, "getChannel：overseas"));
}

// The host is set to answer true and "overseas", so false and "none" can only come from the bridge
// itself.
TEST_F(HostFixture, TestModeKeepsEveryCallAwayFromTheHost)
{
    Install({true, "overseas", 1.0f});
    Constant::Instance()->isTest = true;
    Constant::Instance()->changeState(3);
    EXPECT_FALSE(Constant::Instance()->getReward());
    EXPECT_EQ(Constant::Instance()->getChannel(), "none");
    Constant::Instance()->openVideo([this] { ++grants; });
    EXPECT_EQ(grants, 1) << "test mode grants at once";
    EXPECT_TRUE(host->states().empty());
    EXPECT_FALSE(host->isPlayingVideo());
}

TEST_F(HostFixture, WithoutAHostTheGrantRunsAtOnce)
{
    Constant::SetHost(nullptr);
    Constant::Instance()->openVideo([this] { ++grants; });
    EXPECT_EQ(grants, 1);
}

// Instance creates the first bridge. The second goes away with its whole object, and a Ref to a
// destroyed object tests false.
TEST_F(HostFixture, ASecondBridgeRemovesItself)
{
    engine::Ref<Constant> first = Constant::Instance();
    engine::Ref<engine::GameObject> other = engine::GameObject::Create("Constant");
    other->AddComponent<Constant>();
    // The extra object is checked after a frame has run, which gives its removal time to take
    // effect.
    runner.Step();
    EXPECT_EQ(Constant::instance, first);
    EXPECT_FALSE(other);
}

TEST_F(HostFixture, AMessageFromAnotherThreadIsHandledOnTheMainThread)
{
    // The 100 s delay keeps the desktop host from granting by itself, so the posted message is the
    // only cause.
    Install({true, "none", 100.0f});
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id grantedOn;
    Constant::Instance()->openVideo([&] { grantedOn = std::this_thread::get_id(); });
    std::thread hostThread([] { Constant::PostHostMessage("RewardSuccess"); });
    // Joining first ensures the message is posted before the check. A default thread id stands for
    // no thread, so it shows that the callback has not run yet; the next Step runs it.
    hostThread.join();
    EXPECT_EQ(grantedOn, std::thread::id()) << "ran on the host's thread";
    runner.Step();
    EXPECT_EQ(grantedOn, mainThread);
}
