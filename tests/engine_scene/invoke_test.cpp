// Delayed and repeated calls: when they fire, cancelling by name, and what ends them.
#include "Probe.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using scenetest::MakeProbe;
using scenetest::Probe;

namespace
{
// Checks when delayed and repeated calls fire and what ends them. A call is scheduled on a Probe
// between frames, then a TestRunner advances the clock by kFrame per frame, so a due time maps to
// a frame number: 0.1 / 0.02 is frame 5. The later tests end or hold up pending calls by
// cancelling, deactivating, destroying or stopping time, and the last one applies the same clock
// to a delayed Destroy.
constexpr float kFrame = 0.02f;

struct InvokeCase
{
    std::string name;
    float delay;
    float rate; // < 0: a single Invoke
    int frames;
    std::vector<int> expectedFrames; // frames in which the call ran
};

void PrintTo(const InvokeCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.name;
}

class InvokeTiming : public ::testing::TestWithParam<InvokeCase>
{
};

// Scheduled between frames 0 and 1 (time 0).
TEST_P(InvokeTiming, CallsRunInTheFramesThatReachTheirTime)
{
    const InvokeCase& c = GetParam();
    TestRunner runner(kFrame);
    Ref<Probe> p = MakeProbe("p");
    std::vector<int> frames;
    // Records the frame number for each run, so a call that runs twice in a frame appears twice.
    auto action = [&frames] { frames.push_back(Time::frameCount()); };
    if (c.rate < 0)
        p->Invoke(action, c.delay);
    else
        p->InvokeRepeating(action, c.delay, c.rate);
    runner.RunFrames(c.frames);
    EXPECT_EQ(frames, c.expectedFrames);
}

// In the catch-up case the calls are due at 0.02, 0.03, 0.04, 0.05 and 0.06: one falls in frame 1,
// two each in frames 2 and 3. A rate of zero does not loop within a frame but runs once in each.
INSTANTIATE_TEST_SUITE_P(
    Scene, InvokeTiming,
    ::testing::Values(InvokeCase{"DelayedOnce", 0.1f, -1, 10, {5}},
                      InvokeCase{"ZeroDelayRunsInTheNextFrame", 0.0f, -1, 3, {1}},
                      InvokeCase{"RepeatingEveryTwoFrames", 0.04f, 0.04f, 8, {2, 4, 6, 8}},
                      InvokeCase{"RepeatingFasterThanFramesCatchesUp", 0.02f, 0.01f, 3, {1, 2, 2, 3, 3}},
                      InvokeCase{"RepeatingWithoutRateRunsOncePerFrame", 0.0f, 0.0f, 3, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<InvokeCase>& pInfo) { return pInfo.param.name; });

TEST(Invoke, CancelByNameKeepsTheOthers)
{
    TestRunner runner(kFrame);
    Ref<Probe> p = MakeProbe("p");
    int a = 0;
    int b = 0;
    p->InvokeRepeating(
        "TickA", [&a] { ++a; }, 0.0f, 0.02f);
    p->Invoke(
        "TickB", [&b] { ++b; }, 0.04f);
    EXPECT_TRUE(p->IsInvoking("TickA"));
    EXPECT_TRUE(p->IsInvoking("TickB"));
    runner.RunFrames(1);
    p->CancelInvoke("TickA");
    EXPECT_FALSE(p->IsInvoking("TickA"));
    // Without a name, any pending call counts; TickB is due at 0.04, in frame 2, and still waits.
    EXPECT_TRUE(p->IsInvoking());
    runner.RunFrames(3);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(p->IsInvoking());
    const int aAfterCancel = a;
    runner.RunFrames(2);
    EXPECT_EQ(a, aAfterCancel);
}

TEST(Invoke, DeactivationEndsPendingCallsButDisablingDoesNot)
{
    TestRunner runner(kFrame);
    Ref<Probe> deactivated = MakeProbe("d");
    Ref<Probe> disabled = MakeProbe("e");
    int fromDeactivated = 0;
    int fromDisabled = 0;
    deactivated->Invoke([&] { ++fromDeactivated; }, 0.04f);
    disabled->Invoke([&] { ++fromDisabled; }, 0.04f);
    deactivated->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    // Deactivation drops the call at once, and activating the object again does not bring it back.
    EXPECT_FALSE(deactivated->IsInvoking());
    deactivated->gameObject()->SetActive(true);
    runner.RunFrames(4);
    EXPECT_EQ(fromDeactivated, 0);
    EXPECT_EQ(fromDisabled, 1);
}

TEST(Invoke, CallsOfADestroyedObjectNeverRun)
{
    TestRunner runner(kFrame);
    Ref<Probe> p = MakeProbe("p");
    int calls = 0;
    p->InvokeRepeating([&] { ++calls; }, 0.02f, 0.02f);
    runner.Step();
    EXPECT_EQ(calls, 1);
    // Destroy waits for the end of the next frame, so the call due at 0.04 in frame 2 still runs
    // and the one due at 0.06 does not.
    Object::Destroy(p->gameObject());
    runner.RunFrames(3);
    EXPECT_EQ(calls, 2) << "the call in the frame of the Destroy still runs, later ones do not";
}

TEST(Invoke, ScaledTimeStopsDelayedCalls)
{
    TestRunner runner(kFrame);
    Time::SetTimeScale(0.0f);
    Ref<Probe> p = MakeProbe("p");
    int calls = 0;
    p->Invoke([&] { ++calls; }, 0.02f);
    runner.RunFrames(5);
    EXPECT_EQ(calls, 0);
    // The clock stood at 0 for five frames, so one more frame reaches the due time of 0.02.
    Time::SetTimeScale(1.0f);
    runner.RunFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST(DelayedDestroy, ReleasesAfterTheDelayAtFrameEnd)
{
    TestRunner runner(kFrame);
    Ref<Probe> p = MakeProbe("p");
    Object::Destroy(p->gameObject(), 0.05f);
    // Two frames reach 0.04, short of the 0.05 delay; the third reaches 0.06 and releases the
    // object.
    runner.RunFrames(2);
    EXPECT_TRUE(p);
    runner.RunFrames(1);
    EXPECT_FALSE(p);
}
} // namespace
