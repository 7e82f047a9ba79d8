#include "engine/audio/AudioDevice.h"

#include <cmath>

namespace engine
{
int NullAudioDevice::FramesWanted(double pElapsedSeconds)
{
    // Fractions of a frame carry over so a second of frames always mixes exactly one second of sound.
    m_owed += pElapsedSeconds > 0.0 ? pElapsedSeconds * m_rate : 0.0;
    // Frame times arrive as floats (0.02f is a hair under 0.02): a thousandth of a frame counts as whole.
    const double whole = std::floor(m_owed + 1e-3);
    m_owed -= whole;
    return static_cast<int>(whole);
}

void NullAudioDevice::Write(std::span<const float> pStereo)
{
    m_framesWritten += pStereo.size() / 2;
    if (capture)
        m_captured.insert(m_captured.end(), pStereo.begin(), pStereo.end());
}
} // namespace engine
