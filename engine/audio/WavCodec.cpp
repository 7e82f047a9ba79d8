/*
 * Converts between RIFF/WAVE bytes and interleaved float samples. Decode walks the chunks,
 * remembers the format fields and where the sample data lies, validates them together after the
 * walk, and then converts sample by sample through ReadSample. Encode16 builds a fixed 44-byte
 * header followed by 16-bit samples, and Write16 stores that result in a file. Byte order is
 * handled explicitly in both directions, so the host's own order does not matter.
 */
#include "engine/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine::wav
{
namespace
{
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Refuse absurd headers before allocating anything.
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;

// Little-endian. The top byte is widened to unsigned first, because shifting a promoted int by 24
// could reach the sign bit.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::optional<WavData> Fail(std::string* pError, const char* pWhy)
{
    if (pError)
        *pError = pWhy;
    return std::nullopt;
}

// Scales one sample to [-1, 1]. The caller has already checked the width, so the default case
// means 32-bit integer PCM.
float ReadSample(const std::uint8_t* p, int pBits, bool pFloat)
{
    if (pFloat)
    {
        float f;
        std::uint32_t bits = U32(p);
        std::memcpy(&f, &bits, 4);
        // NaN and infinities become silence, so they cannot spread through later mixing.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (pBits)
    {
    case 8:
        // 8-bit WAV is unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
        std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
        // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, and subtracting 16777216 gives
        // -1.
        if (v & 0x800000)
            v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    default:
        return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

void Put16(std::vector<std::uint8_t>& pOut, std::uint16_t pV)
{
    pOut.push_back(static_cast<std::uint8_t>(pV & 0xFF));
    pOut.push_back(static_cast<std::uint8_t>(pV >> 8));
}
void Put32(std::vector<std::uint8_t>& pOut, std::uint32_t pV)
{
    for (int i = 0; i < 4; ++i)
        pOut.push_back(static_cast<std::uint8_t>((pV >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& pOut, const char* pTag) { pOut.insert(pOut.end(), pTag, pTag + 4); }
} // namespace

std::optional<WavData> Decode(std::span<const std::uint8_t> pBytes, std::string* pError)
{
    const std::size_t size = pBytes.size();
    const std::uint8_t* base = pBytes.data();
    if (size < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        return Fail(pError, "not a RIFF/WAVE file");

    bool haveFormat = false;
    std::uint16_t format = 0;
    int channels = 0, frequency = 0, bits = 0, blockAlign = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t at = 12;
    // A chunk header takes 8 bytes; fewer leftover bytes end the walk without an error.
    while (at + 8 <= size)
    {
        const std::uint8_t* chunk = base + at;
        const std::size_t chunkSize = U32(chunk + 4);
        const std::size_t bodyAt = at + 8;
        const std::size_t available = size - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (chunkSize < 16 || chunkSize > available)
                return Fail(pError, "truncated format chunk");
            const std::uint8_t* f = base + bodyAt;
            format = U16(f);
            channels = U16(f + 2);
            // Capped so the cast to int cannot turn negative; such a rate is refused by the range
            // check below.
            frequency = static_cast<int>(std::min<std::uint32_t>(U32(f + 4), 0x7FFFFFFF));
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible)
            {
                if (chunkSize < 40)
                    return Fail(pError, "truncated extensible format chunk");
                // The extensible form keeps the real encoding in the first two bytes of its
                // sub-format field, at offset 24.
                format = U16(f + 24);
            }
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            data = base + bodyAt;
            // Some writers leave the size open (streamed files): take what is there.
            dataSize = std::min(chunkSize, available);
            // If the data comes before the format chunk, the walk goes on to look for the format.
            if (haveFormat)
                break;
        }
        if (chunkSize > available)
            break;
        // Chunks are padded to even length, and the pad byte is not part of the stored size: a
        // 5-byte body advances by 6.
        at = bodyAt + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat)
        return Fail(pError, "no format chunk");
    if (!data)
        return Fail(pError, "no data chunk");
    const bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat)
        return Fail(pError, "unsupported sample encoding");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Fail(pError, "unsupported sample width");
    if (channels < 1 || channels > kMaxChannels || frequency < 1 || frequency > kMaxFrequency)
        return Fail(pError, "unsupported channel count or sample rate");
    const int bytesPerSample = bits / 8;
    // With at least one channel and one byte per sample, this equality also guarantees a non-zero
    // divisor for the frame count below.
    if (blockAlign != bytesPerSample * channels)
        return Fail(pError, "inconsistent block size");

    WavData out;
    out.channels = channels;
    out.frequency = frequency;
    // Rounds down, dropping an incomplete last frame: 1003 bytes of 16-bit stereo give 250 frames,
    // or 500 samples.
    const std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
    out.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = ReadSample(data + i * static_cast<std::size_t>(bytesPerSample), bits, isFloat);
    return out;
}

std::vector<std::uint8_t> Encode16(std::span<const float> pSamples, int pChannels, int pFrequency)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pSamples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes of WAVE tag, 24 of format chunk and
    // 8 of data header make 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<std::uint16_t>(pChannels));
    Put32(out, static_cast<std::uint32_t>(pFrequency));
    Put32(out, static_cast<std::uint32_t>(pFrequency * pChannels * 2));
    Put16(out, static_cast<std::uint16_t>(pChannels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : pSamples)
    {
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps +1 within 16 bits. Decoding divides by 32768, so a full-scale 1.0
        // comes back as about 0.99997.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

bool Write16(const std::filesystem::path& pPath, std::span<const float> pSamples, int pChannels, int pFrequency)
{
    const auto bytes = Encode16(pSamples, pChannels, pFrequency);
    std::ofstream file(pPath, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
} // namespace engine::wav
