/*
 * Keeps the engine's clocks in one shared TimeState that Time reads and TimeControl writes.
 * BeginFrame advances the real and scaled clocks, then fixed steps, bracketed by BeginFixedStep
 * and EndFixedStep, let fixedTime catch up with the scaled time. No locking protects the state.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine
{
namespace
{
struct TimeState
{
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    // The clocks add up in double because float gets too coarse: at 262144 seconds, neighbouring
    // floats are 0.03125 apart.
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int frameCount = 0;
    float maximumDeltaTime = 0.333f;
    bool inFixedStep = false;
    bool realtimeFixed = false;
    double realtime = 0;
};

TimeState& S()
{
    static TimeState state;
    return state;
}

// Taken at the first use at the latest, whatever the order of static initialisation.
const double kProcessStart = SteadyClock::NowSeconds();

double ProcessStart()
{
    // Before kProcessStart is initialised it reads as zero, so an early caller takes the clock
    // itself, and that start then stays.
    static const double start = kProcessStart != 0 ? kProcessStart : SteadyClock::NowSeconds();
    return start;
}
} // namespace

double SteadyClock::NowSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float Time::deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::realtimeSinceStartup()
{
    if (S().realtimeFixed)
        return static_cast<float>(S().realtime);
    return static_cast<float>(SteadyClock::NowSeconds() - ProcessStart());
}
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float pSeconds)
{
    // A zero or negative step would make the fixed loop spin forever.
    S().fixedDeltaTime = std::max(pSeconds, 0.0001f);
}
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float pScale) { S().timeScale = std::max(pScale, 0.0f); }
int Time::frameCount() { return S().frameCount; }
float Time::maximumDeltaTime() { return S().maximumDeltaTime; }
// The floor of one fixed step lets a capped frame at scale 1 still cover a physics step.
void Time::SetMaximumDeltaTime(float pSeconds) { S().maximumDeltaTime = std::max(pSeconds, S().fixedDeltaTime); }
bool Time::inFixedTimeStep() { return S().inFixedStep; }

void TimeControl::Reset() { S() = TimeState{}; }

void TimeControl::BeginFrame(float pUnscaledDelta)
{
    TimeState& s = S();
    const float real = std::max(pUnscaledDelta, 0.0f);
    ++s.frameCount;
    s.unscaledDeltaTime = real;
    s.unscaledTime += real;
    // The cap comes before the scale: a 0.5 s frame at scale 2 gives 0.333 * 2 = 0.666, while the
    // unscaled clock gains 0.5.
    s.deltaTime = std::min(real, s.maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
}

void TimeControl::BeginFixedStep()
{
    TimeState& s = S();
    s.fixedTime += s.fixedDeltaTime;
    s.inFixedStep = true;
}

void TimeControl::EndFixedStep() { S().inFixedStep = false; }

// At scale 0.5, a 0.1 s frame adds 0.05; two steps of 0.02 leave 0.01 for the next frame.
double TimeControl::FixedTimeBehind() { return S().time - S().fixedTime; }

void TimeControl::SetRealtime(double pSeconds)
{
    S().realtimeFixed = true;
    S().realtime = pSeconds;
}

void TimeControl::ClearRealtime() { S().realtimeFixed = false; }
} // namespace engine
