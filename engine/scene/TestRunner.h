#pragma once
// Runs scenes in-process for a number of frames with a fixed frame time (tests, benchmarks, headless runs).
#include "engine/scene/SceneManager.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class TestRunner
{
public:
    /// Resets the engine (ResetForTests) and fixes the frame time; realtimeSinceStartup follows the frames.
    explicit TestRunner(float pFrameTime = 1.0f / 60.0f, bool pReset = true);
    ~TestRunner();
    TestRunner(const TestRunner&) = delete;
    TestRunner& operator=(const TestRunner&) = delete;

    /// Loads a registered scene at once (as at the start of the app); false when unknown.
    bool LoadScene(std::string_view pName);
    /// Loads an ad-hoc scene from a builder at once.
    void LoadScene(std::function<void()> pBuilder, std::string pName = "Test");

    /// Called before each frame with the number of the frame about to run (1 for the first); scripted
    /// input goes here.
    void OnBeforeFrame(std::function<void(int)> pHook) { m_beforeFrame = std::move(pHook); }
    /// Runs one frame.
    void Step();
    /// Runs `pFrames` frames.
    void RunFrames(int pFrames);
    /// Runs frames until `pSeconds` of frame time have passed (at least one frame).
    void RunSeconds(float pSeconds);
    /// Runs frames until the predicate holds (checked after each frame); false when it never did.
    bool RunUntil(const std::function<bool()>& pPredicate, int pMaxFrames);

    float frameTime() const { return m_frameTime; }
    void SetFrameTime(float pSeconds) { m_frameTime = pSeconds; }
    /// Frames run by this runner.
    int framesRun() const { return m_frames; }

private:
    float m_frameTime;
    int m_frames = 0;
    double m_realtime = 0.0;
    std::function<void(int)> m_beforeFrame;
};
} // namespace engine
