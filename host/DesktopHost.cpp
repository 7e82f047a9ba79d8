/*
 * Imitates a video by timing: openVideo only marks a request, the next Update turns it into an end
 * time, and the Update that reaches that time posts the message.
 */
#include "host/DesktopHost.h"

#include "engine/core/Log.h"
#include "host/Constant.h"

DesktopHost::DesktopHost(SDesktopHostSettings pSettings) : m_settings(std::move(pSettings)) {}

void DesktopHost::changeState(int pNum)
{
    m_states.push_back(pNum);
    engine::log::Info("host: screen state " + std::to_string(pNum));
}

void DesktopHost::openVideo()
{
    if (!m_settings.rewards)
    {
        engine::log::Info("host: rewarded videos are off; no video shown");
        return;
    }
    engine::log::Info("host: rewarded video playing");
    m_videoRequested = true;
    // Forgets the end of a video still playing, so two overlapping requests give one message.
    m_videoEnds.reset();
}

void DesktopHost::Update(float pUnscaledTime)
{
    if (m_videoRequested)
    {
        m_videoRequested = false;
        // With 1.5 seconds, a request picked up at 10.0 ends at the first Update at or after 11.5.
        m_videoEnds = pUnscaledTime + m_settings.videoSeconds;
    }
    if (m_videoEnds && pUnscaledTime >= *m_videoEnds)
    {
        m_videoEnds.reset();
        engine::log::Info("host: rewarded video watched");
        Constant::PostHostMessage("RewardSuccess");
    }
}
