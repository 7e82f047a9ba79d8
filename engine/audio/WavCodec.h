#pragma once
// Reading and writing RIFF/WAVE files: PCM 8/16/24/32-bit and 32-bit float in, 16-bit PCM out.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine
{
/// Decoded sound: interleaved samples in [-1, 1].
struct WavData
{
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;
    /// Frames (samples per channel).
    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

namespace wav
{
/// Decodes WAV bytes; nullopt (and the reason in pError) for anything malformed or unsupported.
std::optional<WavData> Decode(std::span<const std::uint8_t> pBytes, std::string* pError = nullptr);
/// Encodes interleaved samples as 16-bit PCM WAV (values outside [-1, 1] are clipped).
std::vector<std::uint8_t> Encode16(std::span<const float> pSamples, int pChannels, int pFrequency);
/// Writes Encode16's bytes to a file; false when it cannot be written.
bool Write16(const std::filesystem::path& pPath, std::span<const float> pSamples, int pChannels, int pFrequency);
} // namespace wav
} // namespace engine
