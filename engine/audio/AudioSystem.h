#pragma once
// The mixer behind every AudioSource: at the end of each frame it mixes as much sound as the device wants
// (the null device: the frame's real time) and hands it over. Main thread only.
#include "engine/audio/AudioDevice.h"
#include "engine/scene/ISystem.h"

#include <memory>
#include <span>

namespace engine
{
class AudioSource;

class AudioSystem final : public ISystem
{
public:
    /// Plugs the mixer into the frame loop (with the null device unless one was set); idempotent.
    static void EnsureRunning();
    /// Replaces the output device (the window layer installs the sound card).
    static void SetDevice(std::unique_ptr<IAudioDevice> pDevice);
    /// Sends the mix to the sound card; false (the null device stays) when there is none.
    static bool UseSoundCard();
    /// The current device (the null device when none was set).
    static IAudioDevice& device();
    /// The current device when it is the null device, else null.
    static NullAudioDevice* nullDevice();
    /// Mixes pOut.size() / 2 stereo frames of every playing source at the device's rate, advancing them.
    static void Mix(std::span<float> pOut);

    static void RegisterSource(AudioSource* pSource);
    static void UnregisterSource(AudioSource* pSource);

    void EndFrame() override;

private:
    static AudioSystem& Get();
};
} // namespace engine
