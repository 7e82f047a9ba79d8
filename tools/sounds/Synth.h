#pragma once
// Small building blocks for synthesised clips: oscillators, noise, envelopes and filters over float buffers.
#include <cstdint>
#include <vector>

namespace sounds
{
inline constexpr int kRate = 22050;
using Buffer = std::vector<float>;

/// Deterministic noise so every build writes the same bytes.
class Noise
{
public:
    explicit Noise(std::uint32_t pSeed) : m_state(pSeed ? pSeed : 1u) {}
    /// Uniform in [-1, 1].
    float Next();
    /// Uniform in [pMin, pMax].
    float Range(float pMin, float pMax) { return pMin + (Next() * 0.5f + 0.5f) * (pMax - pMin); }

private:
    std::uint32_t m_state;
};

enum class Wave
{
    Sine,
    Square,
    Saw,
    Triangle
};

/// Silence of pSeconds.
Buffer Silence(float pSeconds);
/// A tone sliding from pStartHz to pEndHz (exponentially), with vibrato of pVibratoHz / pVibratoDepth (0..1).
Buffer Tone(Wave pWave, float pSeconds, float pStartHz, float pEndHz, float pVibratoHz = 0.0f,
            float pVibratoDepth = 0.0f);
/// White noise.
Buffer WhiteNoise(float pSeconds, Noise& pNoise);
/// One-pole low-pass at pHz (repeated pPasses times for a steeper slope).
void LowPass(Buffer& pBuffer, float pHz, int pPasses = 1);
/// One-pole high-pass at pHz.
void HighPass(Buffer& pBuffer, float pHz);
/// Attack, then exponential decay to about -60 dB at the end.
void Envelope(Buffer& pBuffer, float pAttackSeconds, float pDecayShape = 6.9f);
/// Attack, hold, release as a trapezoid (for notes).
void Adsr(Buffer& pBuffer, float pAttack, float pRelease);
/// Amplitude modulation by a sine of pHz and depth 0..1.
void Tremolo(Buffer& pBuffer, float pHz, float pDepth);
/// Multiplies by pGain.
void Gain(Buffer& pBuffer, float pGain);
/// Adds pOther into pBuffer starting at pAtSeconds (growing pBuffer as needed).
void MixAt(Buffer& pBuffer, const Buffer& pOther, float pAtSeconds, float pGain = 1.0f);
/// Scales so the loudest sample reaches pPeak.
void Normalize(Buffer& pBuffer, float pPeak);
/// Short fades at both ends so clips start and stop without a click.
void Declick(Buffer& pBuffer, float pSeconds = 0.004f);
/// Soft saturation for grit.
void Drive(Buffer& pBuffer, float pAmount);
} // namespace sounds
