// The frame loop: order of component steps and system hooks, the time rules and the engine reset.
#include "Probe.h"

#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using scenetest::Events;
using scenetest::MakeProbe;
using scenetest::Probe;

namespace
{
// Checks the frame loop from the outside: who is called in a frame, in which order, with which
// time values, and what a reset leaves behind. Systems and behaviours append "name.call" strings
// to the shared Events() list, which a test clears, fills by stepping a TestRunner and compares
// with an expected sequence. The time rules are checked by counting fixed steps instead. Each row
// of the larger behaviour table continues from the state the row before it left, so the rows
// cannot be reordered on their own.
class RecordingSystem : public ISystem
{
public:
    explicit RecordingSystem(std::string pName) : m_name(std::move(pName)) {}
    void BeginFrame() override { Add("BeginFrame"); }
    void FixedStep(float) override { Add("FixedStep"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void Render() override { Add("Render"); }
    void EndFrame() override { Add("EndFrame"); }
    void OnSceneLoaded(Scene pScene) override { Add("Loaded " + pScene.name()); }

private:
    void Add(const std::string& pWhat) { Events().push_back(m_name + "." + pWhat); }
    std::string m_name;
};

TEST(FrameLoopOrder, ComponentStepsAndSystemHooksFollowTheContract)
{
    TestRunner runner(0.02f);
    RecordingSystem late("render");
    // Registered after "render" yet expected before it in each hook, so the SystemOrder value
    // decides and not the order of registration.
    RecordingSystem early("input");
    FrameLoop::RegisterSystem(&late, SystemOrder::kRender);
    FrameLoop::RegisterSystem(&early, SystemOrder::kInput);
    MakeProbe("p");
    // Drops the events that creating the probe has already recorded, so the list holds just the
    // frame.
    scenetest::ClearEvents();
    runner.Step();
    // A new component gets no FixedUpdate before its Start.
    const std::vector<std::string> first = {
        "input.BeginFrame",  "render.BeginFrame", "input.FixedStep", "render.FixedStep", "p.Start",
        "p.Update",          "input.Update",      "render.Update",   "p.LateUpdate",     "input.LateUpdate",
        "render.LateUpdate", "input.Render",      "render.Render",   "input.EndFrame",   "render.EndFrame"};
    EXPECT_EQ(Events(), first);
    scenetest::ClearEvents();
    runner.Step();
    // The probe has started by now, so its FixedUpdate appears, ahead of the systems' FixedStep.
    // In Update and LateUpdate, too, components go before systems.
    const std::vector<std::string> second = {
        "input.BeginFrame",  "render.BeginFrame", "p.FixedUpdate", "input.FixedStep", "render.FixedStep",
        "p.Update",          "input.Update",      "render.Update", "p.LateUpdate",    "input.LateUpdate",
        "render.LateUpdate", "input.Render",      "render.Render", "input.EndFrame",  "render.EndFrame"};
    EXPECT_EQ(Events(), second);

    scenetest::ClearEvents();
    // Called between frames, this loads at once: the hook's event is there without another Step.
    SceneManager::LoadSceneFromBuilder("Next", [] {});
    EXPECT_EQ(scenetest::EventsOf("input.Loaded"), std::vector<std::string>{"input.Loaded Next"});
    FrameLoop::UnregisterSystem(&late);
    EXPECT_FALSE(FrameLoop::IsRegistered(&late));
    EXPECT_TRUE(FrameLoop::IsRegistered(&early));
}

// Behaviours that take some of the per-frame calls; the rest stay with the empty defaults.
class Takes : public Behaviour
{
public:
    void Note(const char* pCall) { Events().push_back(name() + "." + pCall); }
};
class TakesNone : public Takes
{
};
class TakesUpdate : public Takes
{
public:
    void Update() override { Note("Update"); }
};
class TakesLate : public Takes
{
public:
    void LateUpdate() override { Note("LateUpdate"); }
};
class TakesFixed : public Takes
{
public:
    void FixedUpdate() override { Note("FixedUpdate"); }
};
// Its base keeps the defaults; this type takes Update.
class TakesUpdateBelowNone : public TakesNone
{
public:
    void Update() override { Note("Update"); }
};
// Throws from Update every other call: it must still be called every frame.
class ThrowsSometimes : public Takes
{
public:
    void Update() override
    {
        // Recorded before the throw, so a failing call still shows up in the event list.
        Note("Update");
        // calls is 1 in the starting frame, so that one throws, the second does not, the third
        // does, and so on.
        if (++calls % 2 == 1) throw std::runtime_error("every other frame");
    }
    int calls = 0;
};

TEST(FrameLoopOrder, BehavioursWithoutAStepAreSkippedWithoutChangingWhoIsCalledOrWhen)
{
    TestRunner runner(0.02f);
    std::vector<Ref<Behaviour>> all;
    // The pointer only carries the type for T and is never dereferenced, so callers pass a typed
    // null. The new behaviour also goes into all, whose size gives the number of running
    // behaviours.
    auto add = [&](auto* pType, const std::string& pName) -> Ref<Behaviour>
    {
        using T = std::remove_pointer_t<decltype(pType)>;
        Ref<Behaviour> b = GameObject::Create(pName)->AddComponent<T>();
        all.push_back(b);
        return b;
    };
    Ref<Behaviour> n0 = add(static_cast<TakesNone*>(nullptr), "n0");
    Ref<Behaviour> u1 = add(static_cast<TakesUpdate*>(nullptr), "u1");
    Ref<Behaviour> l2 = add(static_cast<TakesLate*>(nullptr), "l2");
    add(static_cast<TakesFixed*>(nullptr), "f3");
    Ref<Behaviour> n4 = add(static_cast<TakesNone*>(nullptr), "n4");
    Ref<Behaviour> d5 = add(static_cast<TakesUpdateBelowNone*>(nullptr), "d5");
    Ref<Behaviour> t6 = add(static_cast<ThrowsSometimes*>(nullptr), "t6");
    runner.Step(); // every Start; the first frame has no fixed step for them
    // Seven behaviours. With one fixed step per frame each counts for FixedUpdate, Update and
    // LateUpdate, so a steady frame counts 3 * 7 = 21 calls although only five leave an event.
    const std::size_t live = all.size();

    struct FrameCase
    {
        const char* name;
        // Runs between frames, before the events are cleared, so the changes it makes leave no
        // events in the comparison.
        std::function<void()> before;
        std::vector<std::string> expected;
        std::size_t callsCounted; // every running behaviour counts once per call, taken or not
    };
    const std::vector<std::string> steady = {"f3.FixedUpdate", "u1.Update", "d5.Update", "t6.Update",
                                             "l2.LateUpdate"};
    const std::vector<std::string> withoutU1 = {"f3.FixedUpdate", "d5.Update", "t6.Update", "l2.LateUpdate"};
    // Once the list has been compacted without u1, enabling it again puts it at the end, behind
    // t6.
    const std::vector<std::string> u1Last = {"f3.FixedUpdate", "d5.Update", "t6.Update", "u1.Update",
                                             "l2.LateUpdate"};
    const std::vector<std::string> withCopy = {"f3.FixedUpdate", "d5.Update",         "u1.Update",
                                               "t6.Update",      "u1(Clone).Update", "l2.LateUpdate"};
    // Declared before the table because a row's lambda captures it by reference and fills it in.
    Ref<Behaviour> copy;
    const std::vector<FrameCase> frames = {
        {"second frame", [] {}, steady, 3 * live},
        {"third frame", [] {}, steady, 3 * live},
        // Both take their old places back before the list is compacted.
        {"disabled and enabled again",
         [&]
         {
             u1->SetEnabled(false);
             n4->SetEnabled(false);
             u1->SetEnabled(true);
             n4->SetEnabled(true);
         },
         steady, 3 * live},
        {"disabled", [&] { u1->SetEnabled(false); }, withoutU1, 3 * (live - 1)},
        {"enabled again after compaction", [&] { u1->SetEnabled(true); }, u1Last, 3 * live},
        // The first one leaves: everyone behind it moves up a place when the list is compacted.
        {"the first disabled", [&] { n0->SetEnabled(false); }, u1Last, 3 * (live - 1)},
        {"ones that moved up disabled and enabled again",
         [&]
         {
             for (const Ref<Behaviour>& moved : {l2, d5})
             {
                 moved->SetEnabled(false);
                 moved->SetEnabled(true);
             }
         },
         u1Last, 3 * (live - 1)},
        {"another that moved up disabled", [&] { t6->SetEnabled(false); },
         {"f3.FixedUpdate", "d5.Update", "u1.Update", "l2.LateUpdate"}, 3 * (live - 2)},
        // Its old place now holds u1, which leaves it for a moment: only u1 may take it back.
        {"and enabled again",
         [&]
         {
             u1->SetEnabled(false);
             t6->SetEnabled(true);
             u1->SetEnabled(true);
         },
         {"f3.FixedUpdate", "d5.Update", "u1.Update", "t6.Update", "l2.LateUpdate"}, 3 * (live - 1)},
        // Copies start after the fixed step and learn afresh which calls their type takes.
        {"copies started",
         [&]
         {
             copy = Object::Instantiate(u1);
             Object::Instantiate(n4);
         },
         withCopy, 3 * (live - 1) + 4},
        {"copies running", [] {}, withCopy, 3 * (live + 1)},
    };
    // The rows share one runner and one list of behaviours, so a failure in one row can carry over
    // into later ones.
    for (const FrameCase& frame : frames)
    {
        frame.before();
        scenetest::ClearEvents();
        runner.Step();
        EXPECT_EQ(Events(), frame.expected) << frame.name;
        EXPECT_EQ(FrameLoop::updatesThisFrame(), frame.callsCounted) << frame.name;
    }
    EXPECT_TRUE(copy);
}

struct TimeCase
{
    // Also becomes the last part of the test's name, where googletest accepts only letters, digits
    // and underscores.
    std::string name;
    float frameTime;
    float timeScale;
    int frames;
    // Time::deltaTime() after the last frame, scaled and clamped.
    float expectedDelta;
    int expectedFixedSteps;
};

// googletest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const TimeCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.name;
}

// Counts fixed steps as a system, independently of any component, because a new component misses
// the fixed steps before its Start.
class CountingSystem : public ISystem
{
public:
    void FixedStep(float pStep) override
    {
        ++steps;
        EXPECT_FLOAT_EQ(pStep, Time::fixedDeltaTime());
    }
    int steps = 0;
};

class TimeRules : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(TimeRules, ScaledClampedTimeDrivesFixedSteps)
{
    const TimeCase& c = GetParam();
    TestRunner runner(c.frameTime);
    Time::SetTimeScale(c.timeScale);
    CountingSystem counter;
    FrameLoop::RegisterSystem(&counter);
    Ref<Probe> p = MakeProbe("p");
    p->recordSteps = false;
    int updates = 0;
    // Inside a fixed step deltaTime() reads as the fixed step, whatever the frame's own delta is.
    p->onFixedUpdate = [&](Probe&) { EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime()); };
    p->onUpdate = [&](Probe&) { ++updates; };
    runner.RunFrames(c.frames);
    EXPECT_NEAR(Time::deltaTime(), c.expectedDelta, 1e-6);
    EXPECT_EQ(counter.steps, c.expectedFixedSteps);
    // The counter is a local of this test, so it leaves the loop before it goes out of scope.
    FrameLoop::UnregisterSystem(&counter);
    EXPECT_EQ(updates, c.frames) << "the frame loop runs on whatever the scale";
    EXPECT_EQ(Time::frameCount(), c.frames);
    // Unscaled time ignores both the scale and the clamp: three frames of 0.5 give 1.5, not 0.999.
    EXPECT_NEAR(Time::unscaledTime(), c.frameTime * c.frames, 1e-4);
}

// The fixed step is 0.02. Three clamped frames add up to 0.999, which holds 49 whole steps; 16
// steps per frame would give only 48, so the remainder must carry over. At 60 frames per second
// the first frame reaches no step and the next five one each, as 6 / 60 = 0.1 = 5 * 0.02.
INSTANTIATE_TEST_SUITE_P(Scene, TimeRules,
                         ::testing::Values(TimeCase{"OneFixedStepPerFrame", 0.02f, 1.0f, 10, 0.02f, 10},
                                           TimeCase{"SlowFramesAreClamped", 0.5f, 1.0f, 3, 0.333f, 49},
                                           TimeCase{"ScaleZeroStopsFixedSteps", 0.02f, 0.0f, 10, 0.0f, 0},
                                           TimeCase{"DoubleSpeedDoublesSteps", 0.01f, 2.0f, 10, 0.02f, 10},
                                           TimeCase{"FastFramesCatchUpLater", 1.0f / 60.0f, 1.0f, 6,
                                                    1.0f / 60, 5}),
                         [](const ::testing::TestParamInfo<TimeCase>& pInfo) { return pInfo.param.name; });

TEST(EngineReset, DropsObjectsRoutinesSystemsAndTimeAndCallsHooks)
{
    // Static because the hook stays registered after the test body ends. The flag keeps a repeated
    // run in the same process from adding a second hook, which would break the count of one call
    // per reset.
    static int hookCalls = 0;
    static bool hookAdded = false;
    if (!hookAdded)
    {
        hookAdded = true;
        AddResetHook([] { ++hookCalls; });
    }
    RecordingSystem system("s");
    Ref<Probe> p;
    {
        TestRunner runner(0.02f);
        FrameLoop::RegisterSystem(&system);
        p = MakeProbe("p");
        p->recordSteps = false;
        // Makes the object persistent, so its loss below shows that a reset drops more than a
        // scene load does.
        Object::DontDestroyOnLoad(p->gameObject());
        runner.RunFrames(3);
    }
    // Read after the runner's scope has closed, so that only the explicit reset below is counted.
    // The probe is still alive here, as its OnDisable and OnDestroy are recorded during that
    // reset.
    const int before = hookCalls;
    scenetest::ClearEvents();
    ResetForTests();
    EXPECT_EQ(hookCalls, before + 1);
    EXPECT_FALSE(p);
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(FrameLoop::IsRegistered(&system));
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(FrameLoop::objectCount(), 0u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "");
}
} // namespace
