#pragma once
// The app's bridge to the host activity: screen states out, rewarded videos with one pending grant, and the
// host's two answers. Lives on a persistent object for the whole run.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>

class IHostActivity;

class Constant : public engine::Behaviour
{
public:
    /// The bridge; set by the first one at its wake-up (later copies remove themselves).
    static engine::Ref<Constant> instance;

    /// Keeps every call away from the host (set in the scene).
    bool isTest = false;
    /// The last answers of the host; asked again on every call while a host is installed.
    bool storedReward = true;
    std::string storedChannel = "none";

    /// The bridge, made on a persistent object "Constant" when no scene brought one.
    static engine::Ref<Constant> Instance();
    /// The host the bridge talks to (the app installs one at start; none: calls stay in the app).
    static void SetHost(std::shared_ptr<IHostActivity> pHost);
    static IHostActivity* host();
    /// Queues a message of the host ("RewardSuccess"); safe from any thread, handled on the main thread.
    static void PostHostMessage(std::string pMessage);

    void Awake() override;
    void OnDestroy() override;

    void changeState(int pNum);
    /// Shows a rewarded video whose full watch runs pCall. Only the latest request is pending; without a
    /// host, or in test mode, the grant runs at once.
    void openVideo(std::function<void()> pCall);
    bool getReward();
    std::string getChannel();

    /// Runs the pending grant once and forgets it, so a repeated notice grants nothing more.
    void RunReward();
    bool hasPendingGrant() const { return static_cast<bool>(m_pendingGrant); }

    /// Hands the queued host messages to their handlers (the RewardNode's per-frame step calls it).
    static void DispatchHostMessages();

private:
    std::function<void()> m_pendingGrant;
};
