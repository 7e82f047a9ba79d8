/*
 * Drives the frame loop on a simulated clock that advances by a fixed frame time per step, so
 * tests don't depend on real time.
 */
#include "engine/scene/TestRunner.h"

#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"

namespace engine
{
TestRunner::TestRunner(float pFrameTime, bool pReset) : m_frameTime(pFrameTime)
{
    if (pReset) ResetForTests();
    TimeControl::SetRealtime(0.0);
}

TestRunner::~TestRunner()
{
    TimeControl::ClearRealtime();
}

bool TestRunner::LoadScene(std::string_view pName)
{
    if (!SceneManager::IsRegistered(pName)) return false;
    SceneManager::LoadScene(pName);
    return true;
}

void TestRunner::LoadScene(std::function<void()> pBuilder, std::string pName)
{
    SceneManager::LoadSceneFromBuilder(std::move(pName), std::move(pBuilder));
}

void TestRunner::Step()
{
    ++m_frames;
    // The hook sees 1 on the first frame and runs before the clock moves.
    if (m_beforeFrame) m_beforeFrame(m_frames);
    m_realtime += m_frameTime;
    TimeControl::SetRealtime(m_realtime);
    FrameLoop::Step(m_frameTime);
}

void TestRunner::RunFrames(int pFrames)
{
    for (int i = 0; i < pFrames; ++i)
        Step();
}

void TestRunner::RunSeconds(float pSeconds)
{
    double elapsed = 0.0;
    do
    {
        Step();
        // The tolerance absorbs float rounding: three 0.1f steps sum just below 0.3f and would
        // otherwise cost a fourth.
        elapsed += m_frameTime;
    } while (elapsed + 1e-6 < pSeconds);
}

bool TestRunner::RunUntil(const std::function<bool()>& pPredicate, int pMaxFrames)
{
    for (int i = 0; i < pMaxFrames; ++i)
    {
        // Steps before asking, so an already true predicate still costs one frame.
        Step();
        if (pPredicate()) return true;
    }
    return false;
}
} // namespace engine
