#pragma once
// The host activity's stand-in on the desktop: it logs the screen states, answers from its settings and
// finishes a requested video after a short delay when rewards are on, so every reward road runs.
#include "host/IHostActivity.h"

#include <optional>
#include <string>
#include <vector>

struct SDesktopHostSettings
{
    /// Whether rewarded offers are enabled (--rewards on|off).
    bool rewards = true;
    /// The distribution channel (--channel TEXT).
    std::string channel = "none";
    /// Seconds of real time a video "plays" before it counts as watched; usually 1.5.
    float videoSeconds = 1.5f;
};

class DesktopHost : public IHostActivity
{
public:
    explicit DesktopHost(SDesktopHostSettings pSettings = {});

    void changeState(int pNum) override;
    /// Starts a video (a new request replaces one still playing); with rewards off no video is shown.
    void openVideo() override;
    bool getReward() override { return m_settings.rewards; }
    std::string getChannel() override { return m_settings.channel; }
    /// Posts "RewardSuccess" once the playing video's time is up.
    void Update(float pUnscaledTime) override;

    /// Every state code received, in call order.
    const std::vector<int>& states() const { return m_states; }
    /// True while a video plays.
    bool isPlayingVideo() const { return m_videoRequested || m_videoEnds.has_value(); }

private:
    SDesktopHostSettings m_settings;
    std::vector<int> m_states;
    // A request waits for the next Update to learn the time it started at.
    bool m_videoRequested = false;
    std::optional<float> m_videoEnds;
};
