#pragma once
// The sound card through SDL's audio queue; the mixer keeps a short lead of queued sound.
#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>

namespace engine
{
class SdlAudioDevice final : public IAudioDevice
{
public:
    /// Opens the default output (48 kHz float stereo); null when there is no usable device.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int sampleRate() const override { return m_rate; }
    int FramesWanted(double pElapsedSeconds) override;
    void Write(std::span<const float> pStereo) override;

private:
    struct OpenKey
    {
    };

public:
    SdlAudioDevice(OpenKey, std::uint32_t pDevice, int pRate) : m_device(pDevice), m_rate(pRate) {}

private:
    std::uint32_t m_device;
    int m_rate;
};
} // namespace engine
