// The frame loop: order of component steps and system hooks, the time rules and the engine reset.
#include "Probe.h"

#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using scenetest::Events;
using scenetest::MakeProbe;
using scenetest::Probe;

namespace
{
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
    RecordingSystem early("input");
    FrameLoop::RegisterSystem(&late, SystemOrder::kRender);
    FrameLoop::RegisterSystem(&early, SystemOrder::kInput);
    MakeProbe("p");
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
    const std::vector<std::string> second = {
        "input.BeginFrame",  "render.BeginFrame", "p.FixedUpdate", "input.FixedStep", "render.FixedStep",
        "p.Update",          "input.Update",      "render.Update", "p.LateUpdate",    "input.LateUpdate",
        "render.LateUpdate", "input.Render",      "render.Render", "input.EndFrame",  "render.EndFrame"};
    EXPECT_EQ(Events(), second);

    scenetest::ClearEvents();
    SceneManager::LoadSceneFromBuilder("Next", [] {});
    EXPECT_EQ(scenetest::EventsOf("input.Loaded"), std::vector<std::string>{"input.Loaded Next"});
    FrameLoop::UnregisterSystem(&late);
    EXPECT_FALSE(FrameLoop::IsRegistered(&late));
    EXPECT_TRUE(FrameLoop::IsRegistered(&early));
}

struct TimeCase
{
    std::string name;
    float frameTime;
    float timeScale;
    int frames;
    float expectedDelta;
    int expectedFixedSteps;
};

void PrintTo(const TimeCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.name;
}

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
    p->onFixedUpdate = [&](Probe&) { EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime()); };
    p->onUpdate = [&](Probe&) { ++updates; };
    runner.RunFrames(c.frames);
    EXPECT_NEAR(Time::deltaTime(), c.expectedDelta, 1e-6);
    EXPECT_EQ(counter.steps, c.expectedFixedSteps);
    FrameLoop::UnregisterSystem(&counter);
    EXPECT_EQ(updates, c.frames) << "the frame loop runs on whatever the scale";
    EXPECT_EQ(Time::frameCount(), c.frames);
    EXPECT_NEAR(Time::unscaledTime(), c.frameTime * c.frames, 1e-4);
}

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
        Object::DontDestroyOnLoad(p->gameObject());
        runner.RunFrames(3);
    }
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
