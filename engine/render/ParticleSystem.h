#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace engine
{

/// A value that is either a constant or drawn uniformly between two constants.
struct MinMaxValue
{
    float min = 0.0f;
    float max = 0.0f;
    MinMaxValue() = default;
    MinMaxValue(float pValue) : min(pValue), max(pValue) {}
    MinMaxValue(float pMin, float pMax) : min(pMin), max(pMax) {}
};

enum class ParticleSystemSimulationSpace : std::uint8_t
{
    Local = 0,
    World = 1
};

enum class ParticleSystemShapeType : std::uint8_t
{
    /// Directions all around, from anywhere inside the radius.
    Sphere = 0,
    /// Directions within `angle` degrees of the object's +z, from a disc of the radius.
    Cone = 4
};

enum class ParticleSystemStopBehavior : std::uint8_t
{
    StopEmittingAndClear = 0,
    StopEmitting = 1
};

/// CPU particles: emitted over time and in bursts, moved by their speed and gravity, drawn by the
/// ParticleSystemRenderer on the same object (added when missing). Uses its own random sequence so effects
/// never disturb the game's.
class ParticleSystem : public Behaviour
{
public:
    struct MainModule
    {
        /// Length of one cycle in seconds.
        float duration = 5.0f;
        bool loop = true;
        MinMaxValue startLifetime{5.0f};
        MinMaxValue startSpeed{5.0f};
        MinMaxValue startSize{1.0f};
        Color startColor = Color::white();
        /// Share of Physics-style gravity (0, -9.81, 0) applied to the particles.
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    };
    struct Burst
    {
        float time = 0.0f;
        int count = 1;
    };
    struct EmissionModule
    {
        bool enabled = true;
        /// Particles per second.
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    struct ShapeModule
    {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;
    };
    struct Particle
    {
        /// World position for world simulation, else local to the object.
        Vector3 position;
        Vector3 velocity;
        float remainingLifetime = 0.0f;
        float startLifetime = 0.0f;
        float size = 1.0f;
        Color color = Color::white();
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& pOther);

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    /// Seed of the system's own random sequence; 0 draws a fresh seed at each Play.
    std::uint32_t randomSeed = 0;

    /// Starts (or resumes) emitting; also for the systems below when pWithChildren.
    void Play(bool pWithChildren = true);
    /// Stops emitting; live particles finish their lives unless cleared.
    void Stop(bool pWithChildren = true, ParticleSystemStopBehavior pBehavior = ParticleSystemStopBehavior::StopEmitting);
    /// Freezes time for emission and particles.
    void Pause(bool pWithChildren = true);
    /// Removes every live particle.
    void Clear(bool pWithChildren = true);
    /// Runs pSeconds of simulation now (from the start when pRestart) and leaves the system paused.
    void Simulate(float pSeconds, bool pWithChildren = true, bool pRestart = true);
    /// Emits pCount particles at once, playing or not.
    void Emit(int pCount);

    bool isPlaying() const { return mPlaying; }
    bool isPaused() const { return mPaused; }
    bool isStopped() const { return !mPlaying && !mPaused && mParticles.empty(); }
    bool isEmitting() const { return mPlaying && mEmitting; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return mPlaying || !mParticles.empty(); }
    int particleCount() const { return static_cast<int>(mParticles.size()); }
    /// Seconds into the current cycle.
    float time() const { return mTime; }
    const std::vector<Particle>& particles() const { return mParticles; }
    /// Copies up to pOut's size of live particles and answers how many.
    int GetParticles(std::span<Particle> pOut) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Advance(float pSeconds);
    void Spawn(int pCount);
    float Draw(MinMaxValue pValue);
    std::vector<ParticleSystem*> Family(bool pWithChildren);

    std::vector<Particle> mParticles;
    bool mPlaying = false;
    bool mPaused = false;
    bool mEmitting = false;
    float mTime = 0.0f;
    float mEmitCarry = 0.0f;
    std::vector<bool> mBurstDone;
    std::mt19937 mRandom;
};

} // namespace engine
