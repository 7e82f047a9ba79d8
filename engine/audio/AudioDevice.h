#pragma once
// Where mixed sound goes: the sound card, or nowhere (headless runs and tests, which can read what was mixed).
#include <cstddef>
#include <span>
#include <vector>

namespace engine
{
class IAudioDevice
{
public:
    virtual ~IAudioDevice() = default;
    /// Output rate in Hz (stereo float frames).
    virtual int sampleRate() const = 0;
    /// Frames to mix now, after pElapsedSeconds of real time since the last call.
    virtual int FramesWanted(double pElapsedSeconds) = 0;
    /// Takes mixed interleaved stereo frames.
    virtual void Write(std::span<const float> pStereo) = 0;
};

/// Advances with real time and mixes like a sound card would, but keeps the samples (when asked) instead.
class NullAudioDevice final : public IAudioDevice
{
public:
    explicit NullAudioDevice(int pSampleRate = 48000) : m_rate(pSampleRate) {}
    int sampleRate() const override { return m_rate; }
    int FramesWanted(double pElapsedSeconds) override;
    void Write(std::span<const float> pStereo) override;

    /// Keep the written samples for reading (off by default so long runs hold no memory).
    bool capture = false;
    /// Interleaved stereo samples written while capturing.
    const std::vector<float>& captured() const { return m_captured; }
    void ClearCapture() { m_captured.clear(); }
    /// Frames written since creation.
    std::size_t framesWritten() const { return m_framesWritten; }

private:
    int m_rate;
    double m_owed = 0.0;
    std::vector<float> m_captured;
    std::size_t m_framesWritten = 0;
};
} // namespace engine
