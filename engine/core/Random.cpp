/*
 * Produces random bits and shapes them into integers, floats, points and rotations. The Random
 * functions draw 32 bits at a time from the current source, which is the injected one if set and
 * otherwise a clock-seeded generator, and RandomMapping converts those bits. The number and order
 * of draws per call are fixed, so a seed or a scripted queue reproduces the same results.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace engine
{
std::uint32_t RandomMapping::BitsForValue(float pValue)
{
    const float v = std::clamp(pValue, 0.0f, 1.0f);
    // Rounds to the nearest of 2^24 - 1 steps in double precision: 0.5 becomes step 8388608,
    // giving bits 0x80000000. The low 8 bits stay zero because Value discards them.
    const auto steps = static_cast<std::uint32_t>(std::lround(static_cast<double>(v) * 16777215.0));
    return steps << 8;
}

int RandomMapping::Range(std::uint32_t pBits, int pMin, int pMax)
{
    if (pMin == pMax)
        return pMin;
    // Multiply-shift keeps every value of the span equally likely enough and never overflows.
    if (pMin < pMax)
    {
        // Widened to 64 bits first, since the span of two ints may not fit in an int. Bits
        // 0x80000000 with range 10 to 20 give (2^31 * 10) >> 32 = 5, so 15.
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(pMax) - pMin);
        return static_cast<int>(pMin + static_cast<std::int64_t>((pBits * span) >> 32));
    }
    // Reversed bounds exclude pMax instead: from 5 to 2 the span is 3 and the results are 3, 4 and
    // 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(pMin) - pMax);
    return static_cast<int>(pMax + 1 + static_cast<std::int64_t>((pBits * span) >> 32));
}

float RandomMapping::Range(std::uint32_t pBits, float pMin, float pMax)
{
    const float t = Value(pBits);
    const float result = pMin + (pMax - pMin) * t;
    // Rounding of the product must not step outside the inclusive range.
    return std::clamp(result, std::min(pMin, pMax), std::max(pMin, pMax));
}

void SeededRandom::SetSeed(std::int32_t pSeed)
{
    // Each word derives from the previous by the usual linear-congruential spread.
    m_x = static_cast<std::uint32_t>(pSeed);
    m_y = m_x * 1812433253u + 1u;
    m_z = m_y * 1812433253u + 1u;
    m_w = m_z * 1812433253u + 1u;
    if ((m_x | m_y | m_z | m_w) == 0)
        m_w = 1; // an all-zero state would stay zero forever
}

std::uint32_t SeededRandom::NextBits()
{
    // Must read the oldest word before the shift below overwrites it; each following copy likewise
    // runs before its source changes.
    const std::uint32_t t = m_x ^ (m_x << 11);
    m_x = m_y;
    m_y = m_z;
    m_z = m_w;
    m_w = m_w ^ (m_w >> 19) ^ t ^ (t >> 8);
    return m_w;
}

std::uint32_t ScriptedRandomSource::NextBits()
{
    // Queued bits leave the fallback untouched, so its sequence starts only at the first draw on
    // an empty queue.
    if (m_queue.empty())
        return m_fallback.NextBits();
    const std::uint32_t bits = m_queue.front();
    m_queue.pop_front();
    return bits;
}

namespace
{
SeededRandom& BuiltIn()
{
    static SeededRandom generator(static_cast<std::int32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^
        std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

// Not owned; null means the built-in generator is in use.
IRandomSource*& Injected()
{
    static IRandomSource* source = nullptr;
    return source;
}

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
} // namespace

IRandomSource& Random::Source() { return Injected() ? *Injected() : BuiltIn(); }

IRandomSource* Random::SetSource(IRandomSource* pSource)
{
    IRandomSource* previous = Injected();
    Injected() = pSource;
    return previous;
}

void Random::InitState(int pSeed) { BuiltIn().SetSeed(pSeed); }

// Draws even when pMin == pMax, so an empty range still advances the source.
int Random::Range(int pMin, int pMax) { return RandomMapping::Range(Source().NextBits(), pMin, pMax); }

float Random::Range(float pMin, float pMax) { return RandomMapping::Range(Source().NextBits(), pMin, pMax); }

float Random::value() { return RandomMapping::Value(Source().NextBits()); }

Vector2 Random::insideUnitCircle()
{
    // Angle and square-rooted radius: uniform over the disc with a fixed number of draws.
    const float angle = value() * kTwoPi;
    // The area within a radius grows with its square, so a draw of 0.25 must give radius 0.5.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere()
{
    // Slices of equal height have equal area on a sphere, so a uniform z spreads points evenly.
    const float z = value() * 2.0f - 1.0f;
    const float angle = value() * kTwoPi;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere()
{
    const Vector3 direction = onUnitSphere();
    // Volume grows with the cube of the radius: a draw of 0.125 gives 0.5.
    const float radius = std::cbrt(value());
    return {direction.x * radius, direction.y * radius, direction.z * radius};
}

Quaternion Random::rotation()
{
    // Uniform rotation from three uniform values.
    const float u1 = value(), u2 = value() * kTwoPi, u3 = value() * kTwoPi;
    // a * a + b * b is 1, which makes the quaternion unit length.
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}
} // namespace engine
