/*
 * Checks WAV reading and writing at the byte level. A small builder makes files in memory for each
 * sample encoding and for each kind of damage, and Decode must either return the expected samples
 * or refuse with an error text. A clip is then written to disk, loaded, unloaded and loaded again.
 * The last test feeds randomly altered files to Decode and checks that whatever it accepts is
 * still consistent.
 */
#include "support/TempDir.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace
{
// A WAV header for pFormat/pChannels/pBits followed by a data chunk holding pData.
std::vector<std::uint8_t> Wav(std::uint16_t pFormat, std::uint16_t pChannels, std::uint16_t pBits,
                              std::vector<std::uint8_t> pData, std::uint32_t pRate = 8000)
{
    std::vector<std::uint8_t> b;
    // WAV numbers are little-endian, so the low byte goes first; u32 below writes its low half
    // before its high half for the same reason.
    auto u16 = [&](std::uint32_t v) {
        b.push_back(v & 0xFF);
        b.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    // Bytes per frame over all channels: 2 channels of 16 bits give 4.
    const std::uint16_t align = static_cast<std::uint16_t>(pChannels * pBits / 8);
    tag("RIFF");
    u32(static_cast<std::uint32_t>(36 + pData.size()));
    tag("WAVE");
    tag("LIST"); // an unrelated chunk first, as many writers put one there
    // The chunk has 3 bytes of content, and RIFF pads odd chunks to an even length, hence the
    // fourth byte 0 that the size leaves out. A reader that does not skip the pad would miss the
    // "fmt " tag by one byte.
    u32(3);
    b.insert(b.end(), {1, 2, 3, 0});
    tag("fmt ");
    u32(16);
    u16(pFormat);
    u16(pChannels);
    u32(pRate);
    u32(pRate * align);
    u16(align);
    u16(pBits);
    tag("data");
    u32(static_cast<std::uint32_t>(pData.size()));
    b.insert(b.end(), pData.begin(), pData.end());
    return b;
}
} // namespace

TEST(WavCodec, DecodesEverySupportedSampleEncoding)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int channels;
        std::vector<float> expected;
    };
    // Integers are scaled by their negative full range. 8-bit is centred on 128, so 255 gives 127
    // / 128. 16-bit 0x7FFF gives 32767 / 32768, and 24-bit 0xC00000 is -4194304 / 8388608 = -0.5.
    // In the last case 3 bytes hold one whole 2-byte frame, and the rest is dropped.
    const Case cases[] = {
        {"8-bit unsigned", Wav(1, 1, 8, {0, 128, 255}), 1, {-1.0f, 0.0f, 127.0f / 128.0f}},
        {"16-bit", Wav(1, 1, 16, {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x40}), 1, {-1.0f, 32767.0f / 32768.0f, 0.5f}},
        {"24-bit", Wav(1, 1, 24, {0x00, 0x00, 0xC0}), 1, {-0.5f}},
        {"32-bit int", Wav(1, 1, 32, {0, 0, 0, 0x40}), 1, {0.5f}},
        {"32-bit float", Wav(3, 1, 32, {0x00, 0x00, 0x00, 0x3F}), 1, {0.5f}},
        {"stereo 16-bit", Wav(1, 2, 16, {0x00, 0x40, 0x00, 0xC0}), 2, {0.5f, -0.5f}},
        {"odd trailing byte is no frame", Wav(1, 1, 16, {0x00, 0x40, 0x11}), 1, {0.5f}},
    };
    for (const Case& c : cases)
    {
        std::string error;
        const auto wav = wav::Decode(c.bytes, &error);
        // Decode's result is dereferenced below, so a refusal stops the test and prints the
        // reason.
        ASSERT_TRUE(wav) << c.name << ": " << error;
        EXPECT_EQ(wav->channels, c.channels) << c.name;
        EXPECT_EQ(wav->frequency, 8000) << c.name;
        ASSERT_EQ(wav->samples.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(wav->samples[i], c.expected[i], 1e-6f) << c.name << " sample " << i;
    }
}

TEST(WavCodec, RefusesMalformedFilesWithoutReadingPastTheEnd)
{
    std::vector<std::uint8_t> truncatedFormat = Wav(1, 1, 16, {});
    // RIFF header and LIST chunk take 24 bytes, so byte 30 falls inside the fmt chunk's own 8-byte
    // header.
    truncatedFormat.resize(30);
    std::vector<std::uint8_t> noData = Wav(1, 1, 16, {});
    // With no samples the file ends in the data chunk's tag and size, and cutting 8 bytes removes
    // the whole chunk.
    noData.resize(noData.size() - 8);
    std::vector<std::uint8_t> badAlign = Wav(1, 2, 16, {0, 0, 0, 0});
    // The offset adds the RIFF header (12), the LIST chunk (12), the fmt chunk header (8) and the
    // fields before block align (12). Two 16-bit channels need 4 here, so 3 contradicts them.
    badAlign[12 + 12 + 8 + 12] = 3; // block align of the fmt chunk
    std::vector<std::uint8_t> hugeChunk = Wav(1, 1, 16, {0, 0});
    // The LIST size field starts at 16, after the 12-byte RIFF header and the 4-byte tag. The four
    // bytes make 0x7FFFFFFF, the largest positive 32-bit signed value, which tests the reader's
    // offset arithmetic.
    hugeChunk[16] = 0xFF; // size of the LIST chunk far beyond the file
    hugeChunk[17] = 0xFF;
    hugeChunk[18] = 0xFF;
    hugeChunk[19] = 0x7F;
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"truncated format chunk", truncatedFormat},
        {"no data chunk", noData},
        {"compressed encoding", Wav(2, 1, 16, {0, 0})},
        {"12-bit samples", Wav(1, 1, 12, {0, 0})},
        {"no channels", Wav(1, 0, 16, {0, 0})},
        {"64-bit float", Wav(3, 1, 64, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"block align disagrees", badAlign},
        {"chunk size past the end", hugeChunk},
        {"zero sample rate", Wav(1, 1, 16, {0, 0}, 0)},
    };
    for (const auto& [name, bytes] : cases)
    {
        std::string error;
        EXPECT_FALSE(wav::Decode(bytes, &error)) << name;
        // A refusal must also say why, so an empty error text fails the test.
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(WavCodec, ClipFileRoundTripsAndReloadsAfterUnload)
{
    vmtest::TempDir dir;
    std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    ASSERT_TRUE(wav::Write16(dir / "tone.wav", samples, 2, 22050));
    auto clip = AudioClip::LoadWav(dir / "tone.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // samples() counts frames per channel: 6 interleaved values in 2 channels are 3.
    EXPECT_EQ(clip->samples(), 3);
    std::vector<float> read(6);
    ASSERT_TRUE(clip->GetData(read, 0));
    // One 16-bit step is 1 / 32768, so the tolerance forgives an error of about one step, such as
    // 1.0 becoming 32767 / 32768.
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(read[i], samples[i], 1.0f / 32000.0f);

    ASSERT_TRUE(clip->UnloadAudioData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(clip->samples(), 3) << "the length stays known";
    // Unloading drops the sample data, so GetData reports failure until LoadAudioData brings the
    // data back.
    EXPECT_FALSE(clip->GetData(read, 0));
    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->data().size(), 6u);

    EXPECT_FALSE(AudioClip::LoadWav(dir / "missing.wav"));
}

TEST(WavCodec, MutatedFilesNeverReadOutOfBounds)
{
    std::vector<float> samples(64);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i) / 64.0f - 0.5f;
    const std::vector<std::uint8_t> good = wav::Encode16(samples, 2, 8000);
    // A xorshift generator with a fixed seed, so each run makes the same files and a failure can
    // be repeated. The state must not be 0, since shifts and xors would keep it there.
    std::uint32_t state = 12345;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int round = 0; round < 3000; ++round)
    {
        std::vector<std::uint8_t> bytes = good;
        const int edits = 1 + static_cast<int>(next() % 6);
        for (int e = 0; e < edits; ++e)
            bytes[next() % bytes.size()] = static_cast<std::uint8_t>(next());
        // Every third file is also cut to a random shorter length, possibly 0, to reach the checks
        // for missing bytes.
        if (round % 3 == 0)
            bytes.resize(next() % bytes.size());
        const auto decoded = wav::Decode(bytes);
        if (decoded)
        {
            ASSERT_GT(decoded->channels, 0);
            // Accepted data must consist of whole frames. It also cannot hold more samples than
            // the file has bytes, as a sample takes at least one byte.
            ASSERT_EQ(decoded->samples.size() % static_cast<std::size_t>(decoded->channels), 0u);
            ASSERT_LE(decoded->samples.size(), bytes.size());
            // An edit may turn the format into float, where random bits can be NaN or huge. NaN
            // fails both comparisons, so this also demands that none gets through.
            for (float s : decoded->samples)
                ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
        }
    }
}
