/*
 * Feeds an SDL output device by queueing samples instead of using a callback. Open acquires the
 * audio subsystem and the device, FramesWanted measures how far the queue is below the lead, and
 * Write tops it up.
 */
#include "engine/audio/SdlAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine
{
namespace
{
// About three frames at 60 Hz: enough to ride out a slow frame, short enough to feel immediate.
constexpr double kLeadSeconds = 0.05;
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        log::Warning(std::string("No audio output: ") + SDL_GetError(), "Audio");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0)
    {
        log::Warning(std::string("No audio output: ") + SDL_GetError(), "Audio");
        // Balances the successful init above, since no object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; without this the queue would never drain.
    SDL_PauseAudioDevice(id, 0);
    return std::make_unique<SdlAudioDevice>(OpenKey{}, id, have.freq);
}

SdlAudioDevice::~SdlAudioDevice()
{
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::FramesWanted(double)
{
    // A stereo float frame is 8 bytes. At 48000 Hz the lead is 2400 frames, so 6400 queued bytes
    // (800 frames) ask for 1600 more.
    const double queued = static_cast<double>(SDL_GetQueuedAudioSize(m_device)) / (2.0 * sizeof(float));
    const double missing = kLeadSeconds * m_rate - queued;
    return missing > 0.0 ? static_cast<int>(missing) : 0;
}

void SdlAudioDevice::Write(std::span<const float> pStereo)
{
    SDL_QueueAudio(m_device, pStereo.data(), static_cast<Uint32>(pStereo.size_bytes()));
}
} // namespace engine
