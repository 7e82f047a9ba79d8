/*
 * Pulls sound from the registered sources once per frame and passes it to one output device.
 * EndFrame asks the device how many frames it wants, sizes a shared buffer, lets Mix fill it and
 * writes it out. Device, source list and buffer live in one function-local state, and
 * EnsureRunning fills in a null device before the device is used.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
struct State
{
    std::unique_ptr<IAudioDevice> device;
    // Raw pointers that are not owned here; a source has to be unregistered before it dies.
    std::vector<AudioSource*> sources;
    std::vector<float> buffer;
    bool hookAdded = false;
};
State& S()
{
    static State state;
    return state;
}

ListenerState CurrentListener()
{
    ListenerState out;
    out.paused = AudioListener::pause;
    out.volume = AudioListener::volume;
    if (AudioListener* l = AudioListener::Active())
    {
        out.present = true;
        out.position = l->transform()->position();
        out.right = l->transform()->right();
    }
    return out;
}
} // namespace

AudioSystem& AudioSystem::Get()
{
    static AudioSystem system;
    return system;
}

void AudioSystem::EnsureRunning()
{
    State& s = S();
    if (!s.device)
        s.device = std::make_unique<NullAudioDevice>();
    if (!s.hookAdded)
    {
        s.hookAdded = true;
        // After a reset the test starts from silence on a fresh null device.
        AddResetHook([] {
            S().device = std::make_unique<NullAudioDevice>();
            AudioListener::pause = false;
            AudioListener::volume = 1.0f;
        });
    }
    // Asked of the frame loop on each call instead of being remembered in a flag, so a lost
    // registration is restored.
    if (!FrameLoop::IsRegistered(&Get()))
        FrameLoop::RegisterSystem(&Get(), SystemOrder::kAudio);
}

void AudioSystem::SetDevice(std::unique_ptr<IAudioDevice> pDevice)
{
    EnsureRunning();
    // A null argument leaves the current device in place; otherwise the old device is destroyed
    // here.
    if (pDevice)
        S().device = std::move(pDevice);
}

bool AudioSystem::UseSoundCard()
{
    std::unique_ptr<SdlAudioDevice> card = SdlAudioDevice::Open();
    if (!card)
        return false;
    SetDevice(std::move(card));
    return true;
}

IAudioDevice& AudioSystem::device()
{
    EnsureRunning();
    return *S().device;
}

NullAudioDevice* AudioSystem::nullDevice() { return dynamic_cast<NullAudioDevice*>(&device()); }

void AudioSystem::RegisterSource(AudioSource* pSource)
{
    EnsureRunning();
    S().sources.push_back(pSource);
}

void AudioSystem::UnregisterSource(AudioSource* pSource) { std::erase(S().sources, pSource); }

void AudioSystem::Mix(std::span<float> pOut)
{
    std::fill(pOut.begin(), pOut.end(), 0.0f);
    const int frames = static_cast<int>(pOut.size() / 2);
    if (frames == 0)
        return;
    const ListenerState listener = CurrentListener();
    const int rate = device().sampleRate();
    // A source may stop or be unregistered while mixing; walk a copy.
    const std::vector<AudioSource*> sources = S().sources;
    for (AudioSource* source : sources)
        if (std::find(S().sources.begin(), S().sources.end(), source) != S().sources.end())
            source->MixInto(pOut, frames, rate, listener);
    for (float& v : pOut)
        v = std::clamp(v, -1.0f, 1.0f);
}

void AudioSystem::EndFrame()
{
    IAudioDevice& out = device();
    const int frames = out.FramesWanted(Time::unscaledDeltaTime());
    if (frames <= 0)
        return;
    // Kept between frames to reuse its capacity; Mix zeroes the old contents.
    std::vector<float>& buffer = S().buffer;
    buffer.resize(static_cast<std::size_t>(frames) * 2);
    Mix(buffer);
    out.Write(buffer);
}
} // namespace engine
