/*
 * Checks on which frames timers call back, how they are ended and what the frame timer measures.
 * The timer cases each build a TestRunner with a fixed frame length, load a scene, hand
 * CTimerOwner a start function and step frames. The owner's Update starts the timer, and the
 * callback writes frame offsets into runs, which the test then compares with an expected list.
 */
#include "framework/threading/CTimer.h"
#include "framework/threading/CTimerExtensionsForComponent.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using engine::GameObject;
using engine::Ref;
using TolvarEngine::CTimerExtensionsForComponent;

// Starts its timer from its first Update, so the first step sees that frame's time.
class CTimerOwner : public engine::Behaviour
{
public:
    // Set by a test after the scene is loaded. Update calls it once and then clears it, so
    // re-enabling the owner later does not start a second timer.
    std::function<engine::RoutineHandle(CTimerOwner&)> start;
    engine::RoutineHandle handle;
    std::vector<int> runs; // frame numbers of the runs
    int startFrame = 0;

    void Record() { runs.push_back(engine::Time::frameCount() - startFrame); }

    void Update() override
    {
        if (start)
        {
            // Stored before the start call, because a timer with delay 0 calls Record inside that
            // call and the run must come out as offset 0.
            startFrame = engine::Time::frameCount();
            handle = start(*this);
            start = nullptr;
        }
    }
};

constexpr float kFrame = 0.125f; // exact in binary, so counters add up without rounding

struct TimerCase
{
    const char* name;
    std::function<engine::RoutineHandle(CTimerOwner&)> start;
    std::vector<int> runs; // frames after the starting frame (0 = inside the Timer call)
    float timeScale = 1.0f;
};

TEST(CTimerExtensions, RunsOnTheFramesTheSequenceDefines)
{
    using T = CTimerExtensionsForComponent;
    // At 0.125 s a frame, a delay of 0.25 s is due at frame 2; 0.3 s is due at frame 3, since two
    // frames give 0.25 and three give 0.375. An int after the delay is a run count and is followed
    // by the pause; a float there is the pause of an endless timer. The last argument picks scaled
    // (true) or unscaled time.
    const std::vector<TimerCase> cases = {
        {"single, delay 0, runs inside the call only",
         [](CTimerOwner& o)
         {
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.0f, true);
         },
         {0}},
        {"single, delay 0.25",
         [](CTimerOwner& o)
         {
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.25f, true);
         },
         {2}},
        {"single, delay 0.3",
         [](CTimerOwner& o)
         {
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.3f, true);
         },
         {3}},
        {"counted 3, pause 0: twice in the first frame",
         [](CTimerOwner& o)
         {
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.0f, 3, 0.0f, true);
         },
         {0, 0, 1}},
        {"counted 0 still runs once",
         [](CTimerOwner& o)
         {
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.25f, 0, 1.0f, true);
         },
         {2}},
        {"counted -2 still runs once",
         [](CTimerOwner& o)
         {
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.0f, -2, 0.0f, true);
         },
         {0}},
        {"counted 2, pause 0.25: the delayed run's frame counts toward the pause",
         [](CTimerOwner& o)
         {
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.0f, 2, 0.25f, true);
         },
         {0, 2}},
        {"endless, delay 0, pause 0.5",
         [](CTimerOwner& o)
         {
             // The 0.5 s pause is 4 frames long. The first gap is 4 because the delayed run's
             // frame counts toward it; the later gaps are 5, which gives 9, 14 and 19.
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.0f, 0.5f, true);
         },
         {0, 4, 9, 14, 19}},
        {"endless, pause 0: one run every frame after two in the first",
         [](CTimerOwner& o)
         {
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.0f, 0.0f, true);
         },
         {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"scaled time stopped: only the delay-0 run",
         [](CTimerOwner& o)
         {
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.0f, 0.5f, true);
         },
         {0},
         0.0f},
        {"unscaled time runs on while scaled time is stopped",
         [](CTimerOwner& o)
         {
             return T::Timer(
                 o, [&o] { o.Record(); }, 0.0f, 0.5f, false);
         },
         {0, 4, 9, 14, 19},
         0.0f},
    };
    for (const TimerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::TestRunner runner(kFrame);
        Ref<CTimerOwner> owner;
        runner.LoadScene([&] { owner = GameObject::Create("Owner")->AddComponent<CTimerOwner>(); }, "Game");
        // Set for every case, so one that expects normal speed does not depend on the scale an
        // earlier case used.
        engine::Time::SetTimeScale(c.timeScale);
        owner->start = c.start;
        // Covers offsets 0 to 19, because the owner starts its timer in the first of these frames.
        runner.RunFrames(20);
        EXPECT_EQ(owner->runs, c.runs);
    }
}

TEST(CTimerExtensions, StopTimerAndDisablingTheOwnerEndTheTimer)
{
    for (const bool stopByDisable : {false, true})
    {
        SCOPED_TRACE(stopByDisable ? "disable" : "StopTimer");
        engine::TestRunner runner(kFrame);
        Ref<CTimerOwner> owner;
        runner.LoadScene([&] { owner = GameObject::Create("Owner")->AddComponent<CTimerOwner>(); }, "Game");
        owner->start = [](CTimerOwner& o)
        {
            return CTimerExtensionsForComponent::Timer(
                o, [&o] { o.Record(); }, 0.0f, 0.25f, true);
        };
        runner.RunFrames(4);
        const std::size_t before = owner->runs.size();
        // Four frames are offsets 0 to 3, and with a 0.25 s pause the runs fall on 0 and 2.
        EXPECT_EQ(before, 2u);
        if (stopByDisable)
            owner->SetEnabled(false);
        else
            CTimerExtensionsForComponent::StopTimer(*owner, owner->handle);
        // Checked before another frame is stepped: either way of stopping must end the routine at
        // once.
        EXPECT_FALSE(owner->handle.IsRunning());
        runner.RunFrames(10);
        owner->SetEnabled(true);
        runner.RunFrames(10);
        EXPECT_EQ(owner->runs.size(), before) << "no further run, also not after re-enabling";
    }
}

TEST(CTimer, MeasuresScaledRealTimeBetweenFramesAndZeroFirst)
{
    engine::TestRunner runner(0.25f);
    runner.LoadScene([] {}, "Game");
    const Ref<TolvarEngine::CTimer> timer = TolvarEngine::CTimer::Instance();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->gameObject()->name(), "#(SP) CTimer");
    engine::Time::SetTimeScale(0.0f); // the engine's scale does not matter
    runner.Step();
    // The first step has no earlier frame to measure from, so it reads 0; the second gives the
    // full 0.25 s.
    EXPECT_FLOAT_EQ(timer->deltaTime(), 0.0f);
    runner.Step();
    EXPECT_FLOAT_EQ(timer->deltaTime(), 0.25f);
    timer->timeScale = 2.0f;
    runner.Step();
    // 0.25 s times the timer's own scale of 2, while the engine's scale is still 0.
    EXPECT_FLOAT_EQ(timer->deltaTime(), 0.5f);
}
} // namespace
