/*
 * Carries calls from the app to an installed host and brings the host's messages back. Posted
 * messages wait in a mutex-guarded queue until DispatchHostMessages takes them, and a
 * "RewardSuccess" ends in RunReward, which spends the grant that openVideo stored. The host
 * pointer and the queue belong to the file, not to the component, so both can be used before a
 * bridge exists.
 */
#include "host/Constant.h"

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "host/IHostActivity.h"
#include "host/RewardNode.h"

#include <deque>
#include <mutex>

engine::Ref<Constant> Constant::instance;

namespace
{
std::shared_ptr<IHostActivity> gHost;
std::mutex gInboxMutex;
std::deque<std::string> gInbox;

void ClearInbox()
{
    std::lock_guard lock(gInboxMutex);
    gInbox.clear();
}

void AddResetHookOnce()
{
    static bool added = false;
    if (added) return;
    added = true;
    // Tests start each case without messages of the last one.
    engine::AddResetHook([] { ClearInbox(); });
}
} // namespace

engine::Ref<Constant> Constant::Instance()
{
    if (!instance)
    {
        // The return below relies on Awake having set instance by the time AddComponent<Constant>
        // comes back.
        engine::Ref<engine::GameObject> go = engine::GameObject::Create("Constant");
        go->AddComponent<RewardNode>();
        go->AddComponent<Constant>();
    }
    return instance;
}

void Constant::SetHost(std::shared_ptr<IHostActivity> pHost)
{
    gHost = std::move(pHost);
}

IHostActivity* Constant::host()
{
    return gHost.get();
}

void Constant::PostHostMessage(std::string pMessage)
{
    AddResetHookOnce();
    std::lock_guard lock(gInboxMutex);
    gInbox.push_back(std::move(pMessage));
}

void Constant::DispatchHostMessages()
{
    std::deque<std::string> messages;
    {
        // The queue is swapped out so that handlers run without the lock. A handler that posts a
        // message would otherwise lock the same non-recursive mutex twice; now its message waits
        // for the next dispatch.
        std::lock_guard lock(gInboxMutex);
        messages.swap(gInbox);
    }
    for (const std::string& message : messages)
    {
        if (message != "RewardSuccess")
        {
            engine::log::Warning("host: unknown message '" + message + "'");
            continue;
        }
        // The message has already left the queue, so without a bridge it is dropped.
        if (!instance) continue;
        if (engine::Ref<RewardNode> node = instance->gameObject()->GetComponent<RewardNode>())
            node->RewardSuccess();
        else
            instance->RunReward();
    }
}

void Constant::Awake()
{
    if (instance && instance.Get() != this)
    {
        Destroy(gameObject());
        return;
    }
    instance = engine::Ref<Constant>(this);
    DontDestroyOnLoad(gameObject());
}

void Constant::OnDestroy()
{
    // A duplicate destroyed from Awake gets here too and must not clear the registered bridge.
    if (instance.Get() == this) instance = nullptr;
}

void Constant::changeState(int pNum)
{
    engine::log::Info("changeState " + std::to_string(pNum));
    if (!isTest && gHost) gHost->changeState(pNum);
}

void Constant::openVideo(std::function<void()> pCall)
{
    engine::log::Info("openVideo");
    // Stored before the host is asked, so an early answer already finds the grant.
    m_pendingGrant = std::move(pCall);
    if (isTest || !gHost)
    {
        RunReward();
        return;
    }
    gHost->openVideo();
}

bool Constant::getReward()
{
    if (isTest)
    {
        engine::log::Info("getReward：false");
        return false;
    }
    // Without a host the field itself is the answer, true unless something changed it.
    if (gHost) storedReward = gHost->getReward();
    engine::log::Info(std::string("getReward：") + (storedReward ? "true" : "false"));
    return storedReward;
}

std::string Constant::getChannel()
{
    if (isTest)
    {
        engine::log::Info("getChannel：none");
        return "none";
    }
    if (gHost) storedChannel = gHost->getChannel();
    engine::log::Info("getChannel：" + storedChannel);
    return storedChannel;
}

void Constant::RunReward()
{
    if (!m_pendingGrant) return;
    // Taken out before it runs: the grant may ask for the next video.
    std::function<void()> grant = std::move(m_pendingGrant);
    // A moved-from std::function has no specified content, so it is emptied explicitly. Doing this
    // after grant() would wipe a request the grant has just made.
    m_pendingGrant = nullptr;
    grant();
}
