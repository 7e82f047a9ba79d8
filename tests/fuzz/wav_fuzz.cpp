// The WAV reader: whatever it accepts is a playable sound that survives writing as 16-bit PCM and reading
// back.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/WavCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const std::optional<engine::WavData> sound = engine::wav::Decode(std::span<const std::uint8_t>(pData, pSize));
    if (!sound)
        return 0;
    if (sound->channels < 1 || sound->channels > 8 || sound->frequency < 1 || sound->frequency > 384000)
        std::abort();
    // Every sample takes at least one byte of the file.
    if (sound->samples.size() > pSize || sound->samples.size() % static_cast<std::size_t>(sound->channels) != 0)
        std::abort();
    for (float s : sound->samples)
        if (!(s >= -1.0f && s <= 1.0f))
            std::abort();

    const std::vector<std::uint8_t> again = engine::wav::Encode16(sound->samples, sound->channels, sound->frequency);
    const std::optional<engine::WavData> back = engine::wav::Decode(again);
    if (!back || back->channels != sound->channels || back->frequency != sound->frequency ||
        back->samples.size() != sound->samples.size())
        std::abort();
    for (std::size_t i = 0; i < back->samples.size(); ++i)
        if (std::fabs(back->samples[i] - sound->samples[i]) > 1.0f / 16384.0f)
            std::abort();
    return 0;
}
