// Routines: where each wait resumes, scaled against real time, nesting, and how routines end.
#include "Probe.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using scenetest::Events;
using scenetest::MakeProbe;
using scenetest::Probe;

namespace
{
constexpr float kFrame = 0.02f; // one fixed step per frame at the default fixedDeltaTime

// pWait is taken by value so the coroutine keeps its own copy across the suspension, while pOwner
// is a reference and has to outlive the routine. The pause itself is a nested routine, so
// "resumed" is recorded in whichever phase that inner routine finishes.
Routine MarkAround(Probe& pOwner, std::function<Routine()> pWait)
{
    pOwner.Mark("before");
    co_await pWait();
    pOwner.Mark("resumed");
}

// One row of the wait table. frames counts from the frame in which the routine starts, and
// expected is the complete event list over those frames, so an extra or missing step fails the
// case just as a late resume does.
struct WaitCase
{
    std::string name;
    std::function<Routine()> wait;
    int frames;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload through the parameter's type and uses it to print the case in
// failure messages; the function members could not be printed usefully.
void PrintTo(const WaitCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.name;
}

class RoutineWaits : public ::testing::TestWithParam<WaitCase>
{
};

// The routine starts inside frame 1's Update; the list shows where it continues.
TEST_P(RoutineWaits, ResumeInTheirPhase)
{
    const WaitCase& c = GetParam();
    TestRunner runner(kFrame);
    Ref<Probe> p = MakeProbe("p");
    runner.Step(); // started, first frame done
    // Drops what creation and the first frame recorded, so the comparison begins exactly at "frame
    // 1".
    scenetest::ClearEvents();
    // Frames are numbered from the first one of the table's sequence.
    runner.OnBeforeFrame([](int pFrame) { Events().push_back("frame " + std::to_string(pFrame - 1)); });
    // onUpdate runs in each frame of the sequence; without this flag a further routine would start
    // every time and add its own "before" and "resumed" entries.
    bool started = false;
    p->onUpdate = [&](Probe& self)
    {
        if (!started)
        {
            started = true;
            self.StartRoutine(MarkAround(self, c.wait));
        }
    };
    runner.RunFrames(c.frames);
    EXPECT_EQ(Events(), c.expected);
}

Routine WaitNextFrame()
{
    co_await NextFrame{};
}
Routine WaitEndOfFrame()
{
    co_await EndOfFrame{};
}
Routine WaitFixedStep()
{
    co_await FixedStep{};
}
Routine WaitSeconds(float pSeconds)
{
    co_await Seconds{pSeconds};
}
Routine WaitUntilFrame(int pFrame)
{
    // The predicate copies pFrame, so it does not depend on the caller's variable while the
    // routine is suspended.
    co_await Until{[pFrame] { return Time::frameCount() >= pFrame; }};
}
// Two nested one-frame waits in a row: started in frame 1, the first ends in frame 2 and the
// second in frame 3, where the outer routine goes on.
Routine WaitNested()
{
    co_await WaitNextFrame();
    co_await WaitNextFrame();
}

// Builds the table of waits and expected events. Each case shares the same opening, in which
// "before" follows p.Update because the routine is started from the probe's own update callback;
// seq appends what differs after that point.
std::vector<WaitCase> WaitCases()
{
    const std::vector<std::string> f1 = {"frame 1", "p.FixedUpdate", "p.Update", "p.before"};
    auto seq = [&](std::vector<std::string> pRest)
    {
        std::vector<std::string> all = f1;
        all.insert(all.end(), pRest.begin(), pRest.end());
        return all;
    };
    // Frames last 0.02 s, so a wait of 0.04 s begun in frame 1 is over in frame 3. The Until case
    // asks for frameCount 4, which is also frame 3 here, because the Step before the sequence
    // already used up one count. An Until that holds at once does not suspend, so "resumed" comes
    // before frame 1's LateUpdate, whereas zero seconds still costs a frame.
    return {
        {"NextFrameAfterNextUpdate", WaitNextFrame, 2,
         seq({"p.LateUpdate", "frame 2", "p.FixedUpdate", "p.Update", "p.resumed", "p.LateUpdate"})},
        {"EndOfFrameAfterLateUpdate", WaitEndOfFrame, 1, seq({"p.LateUpdate", "p.resumed"})},
        {"FixedStepAfterNextPhysicsStep", WaitFixedStep, 2,
         seq({"p.LateUpdate", "frame 2", "p.FixedUpdate", "p.resumed", "p.Update", "p.LateUpdate"})},
        {"SecondsInFirstFrameReachingIt", [] { return WaitSeconds(0.04f); }, 3,
         seq({"p.LateUpdate", "frame 2", "p.FixedUpdate", "p.Update", "p.LateUpdate", "frame 3",
              "p.FixedUpdate", "p.Update", "p.resumed", "p.LateUpdate"})},
        {"ZeroSecondsWaitsOneFrame", [] { return WaitSeconds(0.0f); }, 2,
         seq({"p.LateUpdate", "frame 2", "p.FixedUpdate", "p.Update", "p.resumed", "p.LateUpdate"})},
        {"UntilAfterUpdateOfTheFrameItHolds", [] { return WaitUntilFrame(4); }, 3,
         seq({"p.LateUpdate", "frame 2", "p.FixedUpdate", "p.Update", "p.LateUpdate", "frame 3",
              "p.FixedUpdate", "p.Update", "p.resumed", "p.LateUpdate"})},
        {"UntilAlreadyTrueContinuesAtOnce", [] { return WaitUntilFrame(0); }, 1,
         seq({"p.resumed", "p.LateUpdate"})},
        {"NestedRoutineContinuesTheOuterWhenDone", WaitNested, 3,
         seq({"p.LateUpdate", "frame 2", "p.FixedUpdate", "p.Update", "p.LateUpdate", "frame 3",
              "p.FixedUpdate", "p.Update", "p.resumed", "p.LateUpdate"})},
    };
}

INSTANTIATE_TEST_SUITE_P(Scene, RoutineWaits, ::testing::ValuesIn(WaitCases()),
                         [](const ::testing::TestParamInfo<WaitCase>& pInfo) { return pInfo.param.name; });

// Endless on purpose, so it stops only when something outside ends it. It counts before its first
// wait, which makes the count one more than the frames it has lived through. pSteps is a reference
// and must outlive the routine.
Routine CountFrames(int& pSteps)
{
    for (;;)
    {
        ++pSteps;
        co_await NextFrame{};
    }
}

TEST(Routines, FirstStepRunsInsideStartRoutine)
{
    TestRunner runner(kFrame);
    Ref<Probe> p = MakeProbe("p");
    int steps = 0;
    RoutineHandle h = p->StartRoutine(CountFrames(steps));
    // The body has run up to its first co_await before StartRoutine returns, so one step is
    // counted with no frame run; the three frames below add three more, giving 4.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(h.IsRunning());
    runner.RunFrames(3);
    EXPECT_EQ(steps, 4);
}

// One row for waiting 0.1 s under a given time scale, with real choosing between RealSeconds and
// Seconds.
struct TimeScaleCase
{
    std::string name;
    bool real;
    float timeScale;
    int framesToResume; // -1: not within 30 frames
};

void PrintTo(const TimeScaleCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.name;
}

class ScaledAndRealWaits : public ::testing::TestWithParam<TimeScaleCase>
{
};

// pDone is written through a reference after the wait, so the caller's flag has to stay in scope
// for as long as the routine can still resume.
Routine WaitAndFlag(bool pReal, float pSeconds, bool& pDone)
{
    if (pReal)
        co_await RealSeconds{pSeconds};
    else
        co_await Seconds{pSeconds};
    pDone = true;
}

// With frames of 0.02 s, 0.1 s takes 5 frames. At half speed a frame adds just 0.01 s of game
// time, so the scaled wait takes 10, and at scale zero it never ends. The real wait stays at 5
// whatever the scale.
TEST_P(ScaledAndRealWaits, FollowTheirClock)
{
    const TimeScaleCase& c = GetParam();
    TestRunner runner(kFrame);
    Time::SetTimeScale(c.timeScale);
    Ref<Probe> p = MakeProbe("p");
    p->recordSteps = false;
    bool done = false;
    p->StartRoutine(WaitAndFlag(c.real, 0.1f, done));
    int frames = 0;
    // The limit of 30 ends the loop for the case whose clock stands still; that outcome is
    // reported as -1 below.
    while (!done && frames < 30)
    {
        runner.Step();
        ++frames;
    }
    EXPECT_EQ(done ? frames : -1, c.framesToResume);
}

INSTANTIATE_TEST_SUITE_P(Scene, ScaledAndRealWaits,
                         ::testing::Values(TimeScaleCase{"ScaledAtNormalSpeed", false, 1.0f, 5},
                                           TimeScaleCase{"ScaledAtHalfSpeed", false, 0.5f, 10},
                                           TimeScaleCase{"ScaledStopsAtZero", false, 0.0f, -1},
                                           TimeScaleCase{"RealRunsOnAtZero", true, 0.0f, 5},
                                           TimeScaleCase{"RealIgnoresDoubleSpeed", true, 2.0f, 5}),
                         [](const ::testing::TestParamInfo<TimeScaleCase>& pInfo)
                         { return pInfo.param.name; });

// One way of ending a routine. end receives both the owner and the handle, and a case uses
// whichever of the two it needs.
struct EndCase
{
    std::string name;
    std::function<void(Probe&, RoutineHandle)> end;
};

void PrintTo(const EndCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.name;
}

class RoutineEnds : public ::testing::TestWithParam<EndCase>
{
};

TEST_P(RoutineEnds, NoStepAfterTheEnd)
{
    TestRunner runner(kFrame);
    Ref<Probe> p = MakeProbe("p");
    p->recordSteps = false;
    // A second Probe on the same object shows how far an ending reaches: just the owning
    // component, or the whole object.
    Ref<Probe> other = p->gameObject()->AddComponent<Probe>();
    int steps = 0;
    int otherSteps = 0;
    RoutineHandle h = p->StartRoutine(CountFrames(steps));
    other->StartRoutine(CountFrames(otherSteps));
    runner.Step();
    // One step came from StartRoutine and one from the frame, so both counters stand at 2 when the
    // ending is applied.
    ASSERT_EQ(steps, 2);
    GetParam().end(*p, h);
    EXPECT_FALSE(h.IsRunning());
    runner.RunFrames(3);
    EXPECT_EQ(steps, 2);
    // Re-enabling or reactivating does not bring a routine back.
    if (p)
    {
        // This block is skipped after DestroyObjectImmediately, since p is then dead and calling
        // through it would raise.
        p->SetEnabled(true);
        p->gameObject()->SetActive(true);
        runner.RunFrames(2);
        EXPECT_EQ(steps, 2);
    }
    // Deactivating or destroying the object ends the routines of both components, while the other
    // three endings touch p alone. In those three the second counter goes from 2 to 7 over the
    // five further frames. The choice is made by case name, so renaming a case in the table means
    // changing it here too.
    const bool otherShouldRun = GetParam().name == "StopRoutineByHandle" ||
                                GetParam().name == "StopAllRoutines" || GetParam().name == "DisableOwner";
    EXPECT_EQ(otherSteps > 2, otherShouldRun) << "routines of another component on the same object";
}

INSTANTIATE_TEST_SUITE_P(
    Scene, RoutineEnds,
    ::testing::Values(EndCase{"DisableOwner", [](Probe& p, RoutineHandle) { p.SetEnabled(false); }},
                      EndCase{"DeactivateObject",
                              [](Probe& p, RoutineHandle) { p.gameObject()->SetActive(false); }},
                      EndCase{"DestroyObjectImmediately",
                              [](Probe& p, RoutineHandle) { Object::DestroyImmediate(p.gameObject()); }},
                      EndCase{"StopRoutineByHandle", [](Probe& p, RoutineHandle h) { p.StopRoutine(h); }},
                      EndCase{"StopAllRoutines", [](Probe& p, RoutineHandle) { p.StopAllRoutines(); }}),
    [](const ::testing::TestParamInfo<EndCase>& pInfo) { return pInfo.param.name; });

// Stops all routines of its owner while its own body is still executing. The body carries on to
// the next co_await and is not resumed from there, so the second increment is not reached.
Routine StopSelfThenWait(Probe& pOwner, int& pSteps)
{
    ++pSteps;
    pOwner.StopAllRoutines();
    co_await NextFrame{};
    ++pSteps;
}

// Throws after a wait and not in the first step, so the exception arises while a frame is resuming
// routines and not inside StartRoutine.
Routine Throwing(int& pSteps)
{
    ++pSteps;
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST(Routines, RoutineStoppingItselfEndsCleanly)
{
    TestRunner runner(kFrame);
    Ref<Probe> p = MakeProbe("p");
    int steps = 0;
    RoutineHandle h = p->StartRoutine(StopSelfThenWait(*p, steps));
    // The routine stopped itself during its first step, so the handle StartRoutine returns is
    // already finished.
    EXPECT_FALSE(h.IsRunning());
    runner.RunFrames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(Routines::LiveCount(), 0u);
}

TEST(Routines, AFailingRoutineIsLoggedAndEndsWithoutStoppingOthers)
{
    TestRunner runner(kFrame);
    // The capture has to exist before the frames run, since it is searched afterwards for the
    // error line.
    log::ScopedCapture capture;
    Ref<Probe> p = MakeProbe("p");
    int failing = 0;
    int counting = 0;
    RoutineHandle bad = p->StartRoutine(Throwing(failing));
    p->StartRoutine(CountFrames(counting));
    runner.RunFrames(3);
    EXPECT_FALSE(bad.IsRunning());
    // One step at the start plus one in each of three frames: the exception thrown in between did
    // not cost the other routine a step.
    EXPECT_EQ(counting, 4);
    bool logged = false;
    for (const auto& e : capture.Entries())
        logged = logged || (e.level == log::Level::Error && e.text.find("boom") != std::string::npos);
    EXPECT_TRUE(logged);
}

Routine WaitForHandle(RoutineHandle pOther, bool& pDone)
{
    co_await pOther;
    pDone = true;
}

TEST(Routines, AwaitingAHandleContinuesAfterThatRoutineEnds)
{
    TestRunner runner(kFrame);
    Ref<Probe> p = MakeProbe("p");
    bool done = false;
    // WaitNested needs two frames, so the waiting routine must still be suspended after one Step.
    // The two frames that follow leave one to spare, so the test does not fix the exact frame of
    // the continuation.
    RoutineHandle two = p->StartRoutine(WaitNested());
    p->StartRoutine(WaitForHandle(two, done));
    runner.Step();
    EXPECT_FALSE(done);
    runner.RunFrames(2);
    EXPECT_TRUE(done);
}

TEST(Routines, StartRefusedOnInactiveBehaviour)
{
    TestRunner runner(kFrame);
    log::ScopedCapture capture;
    Ref<Probe> p = MakeProbe("p");
    p->gameObject()->SetActive(false);
    int steps = 0;
    // An accepted start would have run the first step at once and made steps 1. A refused one does
    // not enter the body and leaves no live routine behind.
    RoutineHandle h = p->StartRoutine(CountFrames(steps));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Routines::LiveCount(), 0u);
}
} // namespace

namespace
{
TEST(Routines, PersistentOwnerKeepsItsRoutinesAcrossASceneLoadOthersEnd)
{
    TestRunner runner(kFrame);
    SceneManager::RegisterScene("Next", [] {});
    Ref<Probe> keeper = MakeProbe("keeper");
    // Takes the keeper out of what the scene load destroys; local stays in the scene and goes with
    // it.
    Object::DontDestroyOnLoad(keeper->gameObject());
    Ref<Probe> local = MakeProbe("local");
    bool keeperDone = false;
    bool localDone = false;
    keeper->StartRoutine(WaitAndFlag(true, 0.1f, keeperDone));
    local->StartRoutine(WaitAndFlag(true, 0.1f, localDone));
    // One frame uses 0.02 s of the 0.1 s, so both routines are in the middle of their wait when
    // the load is requested.
    runner.Step();
    SceneManager::LoadScene("Next");
    // Ten frames are twice what the full wait needs, so localDone stays false because its owner is
    // gone and not because time was short.
    runner.RunFrames(10);
    EXPECT_TRUE(keeperDone);
    EXPECT_FALSE(localDone);
    EXPECT_FALSE(local);
}
} // namespace
