/*
 * Drives the engine clock by hand, with frame lengths given as numbers, and reads the results back
 * through Time. TimeControl moves the clock and Time reports it, both working on one shared static
 * state. A frame must begin before fixed steps are taken from it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

using engine::Time;
using engine::TimeControl;

namespace
{
class TimeTest : public ::testing::Test
{
protected:
    // The clock outlives each test, so a time scale of zero left by one would stop game time in
    // the next.
    void SetUp() override { TimeControl::Reset(); }
    void TearDown() override { TimeControl::Reset(); }
};
} // namespace

TEST_F(TimeTest, StartValues)
{
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.333f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(TimeTest, LongFrameIsClampedAndScaled)
{
    TimeControl::BeginFrame(1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.333f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    Time::SetTimeScale(0.5f);
    TimeControl::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    // The clamped first frame gives 0.333 and the second adds 0.1 * 0.5 = 0.05.
    EXPECT_FLOAT_EQ(Time::time(), 0.383f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.1f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(TimeTest, ZeroScaleStopsGameTimeButNotRealTime)
{
    Time::SetTimeScale(0);
    TimeControl::BeginFrame(0.1f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.1f);
    EXPECT_LT(TimeControl::FixedTimeBehind(), Time::fixedDeltaTime()); // no fixed step is due
}

TEST_F(TimeTest, FixedStepReadsTheFixedInterval)
{
    TimeControl::BeginFrame(0.05f);
    int steps = 0;
    // 0.05 behind allows two steps of 0.02; the 0.01 left over is less than a step.
    while (TimeControl::FixedTimeBehind() >= Time::fixedDeltaTime())
    {
        TimeControl::BeginFixedStep();
        EXPECT_TRUE(Time::inFixedTimeStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        TimeControl::EndFixedStep();
        ++steps;
    }
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(Time::fixedTime(), 0.04f);
    // Once the steps have ended, deltaTime is the frame's length again.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST_F(TimeTest, RealtimeCanBeFixedForHeadlessRuns)
{
    TimeControl::SetRealtime(12.5);
    EXPECT_EQ(Time::realtimeSinceStartup(), 12.5f);
    TimeControl::ClearRealtime();
    const double a = engine::SteadyClock::NowSeconds();
    EXPECT_LE(a, engine::SteadyClock::NowSeconds());
    EXPECT_GE(Time::realtimeSinceStartup(), 0.0f);
}
