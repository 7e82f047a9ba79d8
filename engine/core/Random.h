#pragma once
// Random numbers: the global source `Random` and the plain seeded generator `SeededRandom`.
// The global source is for the main thread only (it keeps one unguarded state, like the rest of the
// scene code); worker code makes its own SeededRandom.
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine
{
/// Where random bits come from; tests inject scripted sources.
class IRandomSource
{
public:
    virtual ~IRandomSource() = default;
    /// The next 32 uniformly distributed bits.
    virtual std::uint32_t NextBits() = 0;
};

/// Maps raw bits onto the usual ranges; shared by the global source and the seeded generator.
struct RandomMapping
{
    /// A value in [0, 1], both ends reachable (24-bit resolution).
    static float Value(std::uint32_t pBits) { return static_cast<float>(pBits >> 8) / 16777215.0f; }
    /// The bits that make `Value` return `pValue` (clamped to [0, 1]); for scripted sources.
    static std::uint32_t BitsForValue(float pValue);
    /// An integer in [pMin, pMax); pMin when the range is empty; for pMin > pMax one in (pMax, pMin].
    static int Range(std::uint32_t pBits, int pMin, int pMax);
    /// A float in [pMin, pMax], both ends inclusive.
    static float Range(std::uint32_t pBits, float pMin, float pMax);
};

/// Xorshift128 generator with a 32-bit seed; same seed, same sequence, on every platform.
class SeededRandom final : public IRandomSource
{
public:
    explicit SeededRandom(std::int32_t pSeed = 0) { SetSeed(pSeed); }
    /// Restarts the sequence of this seed.
    void SetSeed(std::int32_t pSeed);
    std::uint32_t NextBits() override;

    /// A non-negative integer below 2^31 - 1.
    int Next() { return static_cast<int>(NextBits() % 2147483647u); }
    /// An integer in [0, pMax); 0 when pMax <= 0.
    int Next(int pMax) { return pMax <= 0 ? 0 : Range(0, pMax); }
    /// An integer in [pMin, pMax).
    int Range(int pMin, int pMax) { return RandomMapping::Range(NextBits(), pMin, pMax); }
    /// A float in [pMin, pMax], both ends inclusive.
    float Range(float pMin, float pMax) { return RandomMapping::Range(NextBits(), pMin, pMax); }
    /// A float in [0, 1].
    float Value() { return RandomMapping::Value(NextBits()); }
    /// A double in [0, 1).
    double NextDouble() { return static_cast<double>(NextBits()) / 4294967296.0; }

private:
    std::uint32_t m_x = 0, m_y = 0, m_z = 0, m_w = 0;
};

/// A source that hands out queued bits, then falls back to a fixed seeded sequence.
class ScriptedRandomSource final : public IRandomSource
{
public:
    /// Queues raw bits.
    void PushBits(std::uint32_t pBits) { m_queue.push_back(pBits); }
    /// Queues the bits that make the next `Random::value()` (and the ranges built on it) see `pValue`.
    void PushValue(float pValue) { m_queue.push_back(RandomMapping::BitsForValue(pValue)); }
    std::uint32_t NextBits() override;
    std::size_t Pending() const { return m_queue.size(); }

private:
    std::deque<std::uint32_t> m_queue;
    SeededRandom m_fallback{12345};
};

/// The global random source (main thread only).
class Random
{
public:
    /// An integer in [pMin, pMax) (max exclusive); pMin when pMin == pMax.
    static int Range(int pMin, int pMax);
    /// A float in [pMin, pMax] (both ends inclusive).
    static float Range(float pMin, float pMax);
    /// A float in [0, 1], both ends inclusive.
    static float value();
    /// A point inside or on the circle of radius 1.
    static Vector2 insideUnitCircle();
    /// A point inside or on the sphere of radius 1.
    static Vector3 insideUnitSphere();
    /// A point on the sphere of radius 1.
    static Vector3 onUnitSphere();
    /// A uniformly distributed rotation.
    static Quaternion rotation();
    /// Restarts the built-in generator with a seed (an injected source is left alone).
    static void InitState(int pSeed);

    /// Replaces the source (nullptr restores the built-in generator); returns the previous one.
    /// The caller keeps the source alive while it is set.
    static IRandomSource* SetSource(IRandomSource* pSource);
    /// The source in use.
    static IRandomSource& Source();
};

/// Sets a source for one scope and restores the previous one.
class ScopedRandomSource
{
public:
    explicit ScopedRandomSource(IRandomSource& pSource) : m_previous(Random::SetSource(&pSource)) {}
    ~ScopedRandomSource() { Random::SetSource(m_previous); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    IRandomSource* m_previous;
};
} // namespace engine
