/*
 * Holds interleaved float samples and moves them between a WAV file, memory and callers. A clip
 * with a path in m_file can drop its samples and decode them again, while one made by Create has
 * no path and stays loaded. m_state gates access: GetData and SetData work only while it is
 * Loaded, and both take offsets in frames.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine
{
namespace
{
std::optional<WavData> ReadWav(const std::filesystem::path& pPath, std::string& pError)
{
    std::ifstream file(pPath, std::ios::binary);
    if (!file)
    {
        pError = "cannot be opened";
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return wav::Decode(bytes, &pError);
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string pName, int pFrames, int pChannels, int pFrequency)
{
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(pName);
    // Negative frames give an empty clip. At least one channel and 1 Hz keep the size product and
    // the division in length() meaningful.
    clip->m_frames = std::max(0, pFrames);
    clip->m_channels = std::max(1, pChannels);
    clip->m_frequency = std::max(1, pFrequency);
    clip->m_data.assign(static_cast<std::size_t>(clip->m_frames) * static_cast<std::size_t>(clip->m_channels), 0.0f);
    clip->m_state = AudioDataLoadState::Loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& pPath)
{
    std::string error;
    std::optional<WavData> wav = ReadWav(pPath, error);
    if (!wav)
    {
        log::Error("Sound file " + pPath.string() + " " + error, "AudioClip");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = pPath.stem().string();
    // The stored path is what later lets the clip unload and reload.
    clip->m_file = pPath;
    clip->m_frames = wav->frames();
    clip->m_channels = wav->channels;
    clip->m_frequency = wav->frequency;
    clip->m_data = std::move(wav->samples);
    clip->m_state = AudioDataLoadState::Loaded;
    return clip;
}

bool AudioClip::LoadAudioData()
{
    if (m_state == AudioDataLoadState::Loaded)
        return true;
    if (m_file.empty())
        return false;
    m_state = AudioDataLoadState::Loading;
    std::string error;
    std::optional<WavData> wav = ReadWav(m_file, error);
    if (!wav)
    {
        log::Error("Sound file " + m_file.string() + " " + error, "AudioClip");
        // Only Loaded returns early above, so a later call after a failure tries the file again.
        m_state = AudioDataLoadState::Failed;
        return false;
    }
    // The format is taken anew along with the samples, since the file may have changed since the
    // last read and the counts must match m_data.
    m_frames = wav->frames();
    m_channels = wav->channels;
    m_frequency = wav->frequency;
    m_data = std::move(wav->samples);
    m_state = AudioDataLoadState::Loaded;
    return true;
}

bool AudioClip::UnloadAudioData()
{
    if (m_file.empty())
        return false;
    m_data.clear();
    // clear() alone keeps the capacity; this asks for the memory back. The frame count and rate
    // stay, so length() still answers.
    m_data.shrink_to_fit();
    m_state = AudioDataLoadState::Unloaded;
    return true;
}

bool AudioClip::GetData(std::span<float> pOut, int pOffsetFrames) const
{
    if (m_state != AudioDataLoadState::Loaded || pOffsetFrames < 0)
        return false;
    // Frame 100 of a stereo clip starts at sample 200.
    const std::size_t start = static_cast<std::size_t>(pOffsetFrames) * static_cast<std::size_t>(m_channels);
    // Whatever lies past the clip's end is filled with zeros, so a successful call writes the
    // whole of pOut.
    for (std::size_t i = 0; i < pOut.size(); ++i)
        pOut[i] = start + i < m_data.size() ? m_data[start + i] : 0.0f;
    return true;
}

bool AudioClip::SetData(std::span<const float> pData, int pOffsetFrames)
{
    if (m_state != AudioDataLoadState::Loaded || pOffsetFrames < 0)
        return false;
    const std::size_t start = static_cast<std::size_t>(pOffsetFrames) * static_cast<std::size_t>(m_channels);
    for (std::size_t i = 0; i < pData.size() && start + i < m_data.size(); ++i)
        m_data[start + i] = pData[i];
    return true;
}
} // namespace engine
