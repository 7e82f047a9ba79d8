#pragma once
// Clips made in code for the mixer tests.
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <memory>

namespace audiotest
{
/// A mono sine of amplitude 1 at the mixer's rate, so samples map one to one.
inline std::shared_ptr<engine::AudioClip> Sine(float pSeconds, float pHz = 440.0f, int pRate = 48000)
{
    const int frames = static_cast<int>(pSeconds * pRate);
    auto clip = engine::AudioClip::Create("sine", frames, 1, pRate);
    std::vector<float> data(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        data[static_cast<std::size_t>(i)] = std::sin(2.0f * 3.14159265f * pHz * static_cast<float>(i) / pRate);
    clip->SetData(data, 0);
    return clip;
}

/// A mono clip that holds 1 everywhere (the mixer's gain shows up directly in the output).
inline std::shared_ptr<engine::AudioClip> Dc(float pSeconds, int pRate = 48000)
{
    const int frames = static_cast<int>(pSeconds * pRate);
    auto clip = engine::AudioClip::Create("dc", frames, 1, pRate);
    std::vector<float> data(static_cast<std::size_t>(frames), 1.0f);
    clip->SetData(data, 0);
    return clip;
}
} // namespace audiotest
