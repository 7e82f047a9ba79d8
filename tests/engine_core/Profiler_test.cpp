/*
 * Checks that timing zones add up by name over calls, frames and threads. The figures are shared
 * by the whole process, so each test begins with Reset, and it skips itself where zones are
 * compiled out.
 */
#include "engine/core/Profiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using engine::Profiler;

namespace
{
void Work(int pMicroseconds)
{
    VM_PROFILE_ZONE("Test/Work");
    std::this_thread::sleep_for(std::chrono::microseconds(pMicroseconds));
}

// An unrecorded name gives a default Figure, so the check after Reset can read its calls as 0
// without a separate lookup test.
Profiler::Figure FigureOf(const char* pName)
{
    const auto figures = Profiler::Figures();
    const auto it = std::find_if(figures.begin(), figures.end(), [&](const auto& pF) { return pF.name == pName; });
    return it == figures.end() ? Profiler::Figure{} : *it;
}
} // namespace

TEST(Profiler, ZonesSumTheirCallsAndKeepTheSlowestFrame)
{
    if (!Profiler::enabled()) GTEST_SKIP() << "timing zones are compiled out";
    Profiler::Reset();
    // Three frames: two short calls, one long call, none.
    Work(10);
    Work(10);
    Profiler::EndFrame();
    Work(3000);
    Profiler::EndFrame();
    Profiler::EndFrame();

    const Profiler::Figure work = FigureOf("Test/Work");
    EXPECT_EQ(work.calls, 3);
    EXPECT_EQ(Profiler::frames(), 3);
    // Sleeps last at least as long as asked; the slowest frame is the one with the long call.
    EXPECT_GE(work.nanoseconds, 3'020'000);
    EXPECT_GE(work.slowestFrame, 3'000'000);
    // The other frame holds two sleeps of at least 10 microseconds, 20,000 nanoseconds together.
    // The check fails if slowestFrame merely repeats the total.
    EXPECT_LE(work.slowestFrame, work.nanoseconds - 20'000);
    EXPECT_NE(Profiler::Report().find("Test/Work"), std::string::npos);

    Profiler::Reset();
    EXPECT_EQ(FigureOf("Test/Work").calls, 0);
    EXPECT_EQ(Profiler::frames(), 0);
}

TEST(Profiler, ZonesOnSeveralThreadsAddUp)
{
    if (!Profiler::enabled()) GTEST_SKIP() << "timing zones are compiled out";
    Profiler::Reset();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i)
            {
                // The zone ends with each pass of the loop, so each pass counts as one call: 4
                // times 250 is 1000.
                VM_PROFILE_ZONE("Test/Threads");
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(FigureOf("Test/Threads").calls, 1000);
}
