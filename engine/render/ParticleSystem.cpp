/*
 * Simulates particles on the CPU: Update passes frame time to Advance, which runs the cycle clock,
 * spawns by rate and bursts, then ages, moves and drops particles. Automatic spawning needs both
 * mPlaying and mEmitting, while mPaused stops Update altogether. Emission and Emit both go through
 * Spawn, which enforces the particle cap. Play comes before automatic emission, as it resets the
 * clock, the carry and the burst marks.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

ParticleSystem::ParticleSystem() : mRandom(std::random_device{}()) {}

// Copies the settings only: live particles and play state stay behind, and the copy seeds its own
// generator.
ParticleSystem::ParticleSystem(const ParticleSystem& pOther)
    : Behaviour(pOther), main(pOther.main), emission(pOther.emission), shape(pOther.shape),
      randomSeed(pOther.randomSeed), mRandom(std::random_device{}())
{
}

void ParticleSystem::Awake()
{
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::Start()
{
    // Leaves the system alone if a script has already played or paused it before Start.
    if (main.playOnAwake && !mPlaying && !mPaused) Play(false);
}

void ParticleSystem::Update()
{
    if (mPaused) return;
    const float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt * main.simulationSpeed);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool pWithChildren)
{
    std::vector<ParticleSystem*> family{this};
    // This system is already first in the list, so it is skipped here; a second entry would make
    // Simulate advance it twice.
    if (pWithChildren)
        for (auto& child : GetComponentsInChildren<ParticleSystem>(true))
            if (child.Get() && child.Get() != this) family.push_back(child.Get());
    return family;
}

void ParticleSystem::Play(bool pWithChildren)
{
    for (ParticleSystem* s : Family(pWithChildren))
    {
        if (!s->mPlaying)
        {
            // A nonzero seed makes each fresh start repeat the same random sequence; zero lets the
            // generator run on.
            if (s->randomSeed != 0) s->mRandom.seed(s->randomSeed);
            s->mTime = 0.0f;
            s->mEmitCarry = 0.0f;
            s->mBurstDone.assign(s->emission.bursts.size(), false);
        }
        s->mPlaying = true;
        s->mPaused = false;
        s->mEmitting = true;
    }
}

void ParticleSystem::Stop(bool pWithChildren, ParticleSystemStopBehavior pBehavior)
{
    for (ParticleSystem* s : Family(pWithChildren))
    {
        s->mPlaying = false;
        s->mPaused = false;
        s->mEmitting = false;
        s->mTime = 0.0f;
        // Without the clear, living particles stay, and Update goes on ageing them until they
        // expire.
        if (pBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->mParticles.clear();
    }
}

void ParticleSystem::Pause(bool pWithChildren)
{
    for (ParticleSystem* s : Family(pWithChildren))
    {
        s->mPaused = true;
        s->mPlaying = false;
    }
}

void ParticleSystem::Clear(bool pWithChildren)
{
    for (ParticleSystem* s : Family(pWithChildren)) s->mParticles.clear();
}

void ParticleSystem::Simulate(float pSeconds, bool pWithChildren, bool pRestart)
{
    for (ParticleSystem* s : Family(pWithChildren))
    {
        if (pRestart)
        {
            s->mParticles.clear();
            // Makes the Play below count as a fresh start, so clock, carry, bursts and seed are
            // reset too.
            s->mPlaying = false;
        }
        if (!s->mPlaying) s->Play(false);
        // Small steps keep bursts and lifetimes as exact as the frame loop would.
        float left = std::max(0.0f, pSeconds);
        while (left > 0.0f)
        {
            // 0.05 seconds runs as steps of about 0.02, 0.02 and 0.01.
            const float step = std::min(left, 0.02f);
            s->Advance(step);
            left -= step;
        }
        // Ends paused, so Update does not move the simulated state on.
        s->mPaused = true;
        s->mPlaying = false;
    }
}

void ParticleSystem::Emit(int pCount) { Spawn(pCount); }

int ParticleSystem::GetParticles(std::span<Particle> pOut) const
{
    const std::size_t count = std::min(pOut.size(), mParticles.size());
    std::copy_n(mParticles.begin(), count, pOut.begin());
    return static_cast<int>(count);
}

float ParticleSystem::Draw(MinMaxValue pValue)
{
    // A fixed value uses up no random number. Below, the bounds are put in order because the
    // distribution requires min not above max.
    if (pValue.min == pValue.max) return pValue.min;
    return std::uniform_real_distribution<float>(std::min(pValue.min, pValue.max),
                                                 std::max(pValue.min, pValue.max))(mRandom);
}

void ParticleSystem::Spawn(int pCount)
{
    // Never negative, even if maxParticles was lowered below the number alive; requests beyond the
    // room are dropped, not queued.
    const int room = std::max(0, main.maxParticles - static_cast<int>(mParticles.size()));
    pCount = std::min(pCount, room);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const auto& tr = transform();
    for (int i = 0; i < pCount; ++i)
    {
        Vector3 direction = Vector3::forward();
        Vector3 offset = Vector3::zero();
        if (shape.enabled && shape.shapeType == ParticleSystemShapeType::Sphere)
        {
            // Uniform z with a uniform angle spreads directions evenly over the sphere.
            const float z = unit(mRandom) * 2.0f - 1.0f;
            const float a = unit(mRandom) * 6.2831853f;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = Vector3(r * std::cos(a), r * std::sin(a), z);
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
            // which encloses an eighth of the volume.
            offset = direction * (shape.radius * std::cbrt(unit(mRandom)));
        }
        else if (shape.enabled)
        {
            // Clamped below 90 degrees, where the tangent grows without bound.
            const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            const float a = unit(mRandom) * 6.2831853f;
            // The square root fills the disc evenly. The same r tilts the direction, from straight
            // ahead at the centre to the full angle at the rim.
            const float r = std::sqrt(unit(mRandom));
            offset = Vector3(std::cos(a), std::sin(a), 0) * (shape.radius * r);
            direction = (Vector3::forward() + Vector3(std::cos(a), std::sin(a), 0) * (spread * r)).normalized();
        }
        Particle p;
        p.startLifetime = p.remainingLifetime = Draw(main.startLifetime);
        p.size = Draw(main.startSize);
        p.color = main.startColor;
        const float speed = Draw(main.startSpeed);
        if (world)
        {
            // Placed in world space at birth, so later movement of the emitter does not drag the
            // particle along.
            p.position = tr->TransformPoint(offset);
            p.velocity = tr->TransformDirection(direction) * speed;
        }
        else
        {
            p.position = offset;
            p.velocity = direction * speed;
        }
        mParticles.push_back(p);
    }
}

void ParticleSystem::Advance(float pSeconds)
{
    if (pSeconds <= 0.0f) return;
    // With emission off the loop is skipped, but existing particles still age and move below.
    float left = mPlaying && mEmitting ? pSeconds : 0.0f;
    while (left > 0.0f)
    {
        const float toEnd = std::max(0.0f, main.duration - mTime);
        // Stops at the cycle's end so that each loop pass stays within one cycle. With no time
        // left to the end, as with a zero duration, the whole rest is taken at once, or the loop
        // would not finish.
        const float step = std::min(left, toEnd > 0.0f ? toEnd : left);
        const float from = mTime;
        mTime += step;
        left -= step;
        if (emission.enabled)
        {
            mEmitCarry += emission.rateOverTime * step;
            // The fraction is carried over: a rate of 12 over 0.125 seconds gives 1.5, so one
            // particle spawns and 0.5 waits for the next step.
            const int count = static_cast<int>(mEmitCarry);
            mEmitCarry -= static_cast<float>(count);
            Spawn(count);
            if (mBurstDone.size() != emission.bursts.size()) mBurstDone.assign(emission.bursts.size(), false);
            // Both ends of the interval count, so a burst at time 0 fires; the done mark keeps one
            // that falls on the border of two steps from firing twice.
            for (std::size_t i = 0; i < emission.bursts.size(); ++i)
                if (!mBurstDone[i] && emission.bursts[i].time >= from && emission.bursts[i].time <= mTime)
                {
                    mBurstDone[i] = true;
                    Spawn(emission.bursts[i].count);
                }
        }
        if (mTime >= main.duration)
        {
            if (!main.loop)
            {
                mEmitting = false;
                break;
            }
            mTime = 0.0f;
            mBurstDone.assign(emission.bursts.size(), false);
        }
    }
    // Age and move everything, the particles born in this step included (constant gravity integrates exactly).
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Vector3 gravity = Vector3(0, -9.81f, 0) * main.gravityModifier;
    // Particles are stored in local axes here, so world-down gravity is turned into them.
    if (!world) gravity = Quaternion::Inverse(transform()->rotation()) * gravity;
    for (auto& p : mParticles)
    {
        p.remainingLifetime -= pSeconds;
        // Uses the velocity from before this step, so it must come before the velocity update, or
        // gravity would count too much.
        p.position += p.velocity * pSeconds + gravity * (0.5f * pSeconds * pSeconds);
        p.velocity += gravity * pSeconds;
    }
    mParticles.erase(std::remove_if(mParticles.begin(), mParticles.end(),
                                    [](const Particle& pP) { return pP.remainingLifetime <= 1e-6f; }),
                     mParticles.end());

    // A finished cycle that does not loop ends the system once its last particle is gone.
    if (mPlaying && !mEmitting && mParticles.empty()) mPlaying = false;
}

} // namespace engine
