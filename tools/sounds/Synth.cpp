/*
 * Makes and shapes sound clips held as float samples, kRate of them per second. Silence, Tone and
 * WhiteNoise return new buffers; the rest change one in place, so the order of a caller's calls
 * shapes the clip. Mixing does not limit the sum, so Normalize belongs after the last MixAt.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace sounds
{
namespace
{
constexpr float kTwoPi = 6.28318530718f;
// Negative times give 0 frames and fractions are cut off: 0.004 s is 88.
std::size_t Frames(float pSeconds) { return static_cast<std::size_t>(std::max(0.0f, pSeconds) * kRate); }

float Osc(Wave pWave, float pPhase)
{
    // Wraps the phase to one cycle, 0 up to 1, so callers may let it grow.
    const float p = pPhase - std::floor(pPhase);
    switch (pWave)
    {
    case Wave::Square:
        return p < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
        return 2.0f * p - 1.0f;
    case Wave::Triangle:
        return 1.0f - 4.0f * std::fabs(p - 0.5f);
    case Wave::Sine:
    default:
        return std::sin(kTwoPi * p);
    }
}
} // namespace

// A zero state would stay zero, which is why the constructor replaces it; a nonzero state never
// becomes zero.
float Noise::Next()
{
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
}

Buffer Silence(float pSeconds) { return Buffer(Frames(pSeconds), 0.0f); }

Buffer Tone(Wave pWave, float pSeconds, float pStartHz, float pEndHz, float pVibratoHz, float pVibratoDepth)
{
    Buffer out(Frames(pSeconds));
    float phase = 0.0f;
    const float n = static_cast<float>(std::max<std::size_t>(1, out.size()));
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / n;
        // Equal ratios per step, so 440 to 880 Hz passes 622 halfway; neither frequency may be 0.
        float hz = pStartHz * std::pow(pEndHz / pStartHz, t);
        if (pVibratoDepth > 0.0f)
            hz *= 1.0f + pVibratoDepth * std::sin(kTwoPi * pVibratoHz * static_cast<float>(i) / kRate);
        // Adding up the phase keeps the wave continuous while the pitch moves.
        phase += hz / kRate;
        out[i] = Osc(pWave, phase);
    }
    return out;
}

Buffer WhiteNoise(float pSeconds, Noise& pNoise)
{
    Buffer out(Frames(pSeconds));
    for (float& v : out)
        v = pNoise.Next();
    return out;
}

void LowPass(Buffer& pBuffer, float pHz, int pPasses)
{
    const float a = 1.0f - std::exp(-kTwoPi * pHz / kRate);
    for (int pass = 0; pass < pPasses; ++pass)
    {
        // Starts again from silence on each pass.
        float y = 0.0f;
        for (float& v : pBuffer)
            v = y += a * (v - y);
    }
}

// Keeps what the low-pass misses: the sample minus its running average.
void HighPass(Buffer& pBuffer, float pHz)
{
    const float a = 1.0f - std::exp(-kTwoPi * pHz / kRate);
    float low = 0.0f;
    for (float& v : pBuffer)
    {
        low += a * (v - low);
        v -= low;
    }
}

void Envelope(Buffer& pBuffer, float pAttackSeconds, float pDecayShape)
{
    const std::size_t attack = std::max<std::size_t>(1, Frames(pAttackSeconds));
    const float n = static_cast<float>(std::max<std::size_t>(1, pBuffer.size()));
    for (std::size_t i = 0; i < pBuffer.size(); ++i)
    {
        const float rise = i < attack ? static_cast<float>(i) / attack : 1.0f;
        pBuffer[i] *= rise * std::exp(-pDecayShape * static_cast<float>(i) / n);
    }
}

void Adsr(Buffer& pBuffer, float pAttack, float pRelease)
{
    const std::size_t attack = std::max<std::size_t>(1, Frames(pAttack));
    const std::size_t release = std::max<std::size_t>(1, Frames(pRelease));
    for (std::size_t i = 0; i < pBuffer.size(); ++i)
    {
        float g = 1.0f;
        if (i < attack)
            g = static_cast<float>(i) / attack;
        const std::size_t left = pBuffer.size() - i;
        // Short notes can be in both ramps; the lower gain wins.
        if (left < release)
            g = std::min(g, static_cast<float>(left) / release);
        pBuffer[i] *= g;
    }
}

void Tremolo(Buffer& pBuffer, float pHz, float pDepth)
{
    for (std::size_t i = 0; i < pBuffer.size(); ++i)
        pBuffer[i] *= 1.0f - pDepth * (0.5f + 0.5f * std::sin(kTwoPi * pHz * static_cast<float>(i) / kRate));
}

void Gain(Buffer& pBuffer, float pGain)
{
    for (float& v : pBuffer)
        v *= pGain;
}

void MixAt(Buffer& pBuffer, const Buffer& pOther, float pAtSeconds, float pGain)
{
    const std::size_t at = Frames(pAtSeconds);
    // pOther must be a different buffer, as this resize would change it too.
    if (pBuffer.size() < at + pOther.size())
        pBuffer.resize(at + pOther.size(), 0.0f);
    for (std::size_t i = 0; i < pOther.size(); ++i)
        pBuffer[at + i] += pOther[i] * pGain;
}

void Normalize(Buffer& pBuffer, float pPeak)
{
    float peak = 0.0f;
    for (float v : pBuffer)
        peak = std::max(peak, std::fabs(v));
    // Near silence is left alone, which avoids dividing by zero.
    if (peak > 1e-6f)
        Gain(pBuffer, pPeak / peak);
}

void Declick(Buffer& pBuffer, float pSeconds)
{
    // At most half the clip, so the two fades never overlap.
    const std::size_t n = std::min(Frames(pSeconds), pBuffer.size() / 2);
    for (std::size_t i = 0; i < n; ++i)
    {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        pBuffer[i] *= g;
        pBuffer[pBuffer.size() - 1 - i] *= g;
    }
}

void Drive(Buffer& pBuffer, float pAmount)
{
    // Keeps full scale at full scale: 1 maps to 1. pAmount must not be 0.
    const float norm = std::tanh(pAmount);
    for (float& v : pBuffer)
        v = std::tanh(v * pAmount) / norm;
}
} // namespace sounds
