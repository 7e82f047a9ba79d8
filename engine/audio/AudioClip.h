#pragma once
// PCM sound data: from a WAV file (loadable and unloadable again) or made in code.
#include "engine/platform/ResourceLoader.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine
{
/// Where a clip's sample data stands.
enum class AudioDataLoadState
{
    Unloaded,
    Loading,
    Loaded,
    Failed
};

class AudioClip
{
public:
    /// A silent clip of pFrames frames made in code (fill it with SetData).
    static std::shared_ptr<AudioClip> Create(std::string pName, int pFrames, int pChannels, int pFrequency);
    /// Reads a WAV file; null (with an error logged) when it is missing or malformed.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& pPath);

    const std::string& name() const { return m_name; }
    /// Frames (samples per channel); known even while the data is unloaded.
    int samples() const { return m_frames; }
    int channels() const { return m_channels; }
    /// Sample rate in Hz.
    int frequency() const { return m_frequency; }
    /// Length in seconds.
    float length() const { return m_frequency > 0 ? static_cast<float>(m_frames) / static_cast<float>(m_frequency) : 0.0f; }

    AudioDataLoadState loadState() const { return m_state; }
    /// Reads the samples again from the file a clip came from; true when they are loaded afterwards.
    bool LoadAudioData();
    /// Drops the samples of a file clip (a clip made in code keeps them: it has nowhere to reload from).
    bool UnloadAudioData();

    /// Copies interleaved samples from frame pOffsetFrames on; false when the data is not loaded.
    bool GetData(std::span<float> pOut, int pOffsetFrames) const;
    /// Writes interleaved samples from frame pOffsetFrames on (what does not fit is dropped).
    bool SetData(std::span<const float> pData, int pOffsetFrames);
    /// Interleaved samples for the mixer; empty while unloaded.
    const std::vector<float>& data() const { return m_data; }

private:
    std::string m_name;
    std::filesystem::path m_file;
    std::vector<float> m_data;
    int m_frames = 0;
    int m_channels = 1;
    int m_frequency = 44100;
    AudioDataLoadState m_state = AudioDataLoadState::Unloaded;
};

template <> struct ResourceLoader<AudioClip>
{
    static std::vector<std::string> extensions() { return {".wav"}; }
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& pFile) { return AudioClip::LoadWav(pFile); }
};
} // namespace engine
