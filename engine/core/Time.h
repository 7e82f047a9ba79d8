#pragma once
// Frame time. Read on the main thread; the frame loop writes it through TimeControl.
#include <cstdint>

namespace engine
{
/// Seconds on a monotonic clock that ignores changes of the wall clock.
struct SteadyClock
{
    /// Seconds since an arbitrary fixed start (the process start or earlier); never goes back.
    static double NowSeconds();
};

/// The frame loop's time values.
class Time
{
public:
    /// Scaled time of the current frame in seconds (the fixed step inside FixedUpdate), clamped by maximumDeltaTime.
    static float deltaTime();
    /// Real time of the current frame in seconds, not scaled.
    static float unscaledDeltaTime();
    /// Scaled seconds since the start, at the beginning of this frame.
    static float time();
    /// Real seconds since the start, at the beginning of this frame.
    static float unscaledTime();
    /// Real seconds since the process started (or the headless run's fixed clock).
    static float realtimeSinceStartup();
    /// Interval of the physics steps in seconds; usually 0.02.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float pSeconds);
    /// Scaled time at which the current fixed step started.
    static float fixedTime();
    /// Scale of game time: 1 normal, 0 paused (real-time waits and the frame loop go on).
    static float timeScale();
    static void SetTimeScale(float pScale);
    /// Number of frames begun since the start.
    static int frameCount();
    /// Upper bound of one frame's scaled step in seconds; usually 0.333.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float pSeconds);
    /// Whether FixedUpdate is running now.
    static bool inFixedTimeStep();

private:
    friend struct TimeControl;
};

/// The frame loop's write access to Time.
struct TimeControl
{
    /// Back to the start values (time 0, frame 0, scale 1, fixed step 0.02, maximum step 0.333).
    static void Reset();
    /// Starts a frame that took `pUnscaledDelta` real seconds: advances frameCount, unscaled and scaled time.
    static void BeginFrame(float pUnscaledDelta);
    /// Enters one fixed step: deltaTime reads fixedDeltaTime and fixedTime advances by it.
    static void BeginFixedStep();
    static void EndFixedStep();
    /// Scaled seconds the fixed steps still owe to the frame's time (whole steps are due).
    static double FixedTimeBehind();
    /// Fixes realtimeSinceStartup to a value (headless runs with a fixed frame time).
    static void SetRealtime(double pSeconds);
    /// Lets realtimeSinceStartup follow the steady clock again.
    static void ClearRealtime();
};
} // namespace engine
