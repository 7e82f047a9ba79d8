/*
 * Keeps bosses coming through messages alone. The create message spawns a random template under
 * this object, and the destroyed message, sent by the boss itself, starts a timer that leads back
 * to the same spawn method.
 */
#include "sandbox/modes/BurstBossMgr.h"

#include "sandbox/GameMsg.h"
#include "sandbox/LoadScene.h"
#include "sandbox/Msg.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>

void BurstBossMgr::Start()
{
    GameMsg::Register(Msg::BURST_BOSSCREATE, MsgCallback<>::Bind(this, &BurstBossMgr::Boss_Created));
    GameMsg::Register(Msg::BURST_BOSSDESTROY, MsgCallback<>::Bind(this, &BurstBossMgr::Boss_Destroyed));
    // With no LoadScene instance around, the first boss is spawned right here instead of on the
    // create message.
    if (!LoadScene::Instance) Boss_Created();
}

void BurstBossMgr::OnDestroy()
{
    // Both subscriptions are bound to this object, so they have to go before it does.
    GameMsg::Remove(Msg::BURST_BOSSCREATE, MsgCallback<>::Bind(this, &BurstBossMgr::Boss_Created));
    GameMsg::Remove(Msg::BURST_BOSSDESTROY, MsgCallback<>::Bind(this, &BurstBossMgr::Boss_Destroyed));
}

void BurstBossMgr::Boss_Created()
{
    GameMsg::Send<std::string>(Msg::GAME_MESSAGE, "Boss出现啦");
    if (boss.empty())
    {
        engine::log::Warning("Burst has no boss templates", "BurstBossMgr");
        return;
    }
    // The empty list was turned away above, so there is at least one index to pick.
    const int pick = engine::Random::Range(0, static_cast<int>(boss.size()));
    const auto& chosen = boss[static_cast<std::size_t>(pick)];
    if (!chosen) return;
    // At the template's own place, taken relative to the spawner.
    const auto spawned = engine::Object::Instantiate(chosen, transform());
    engine::log::Info("Burst: the boss " + spawned->name() + " appears");
}

void BurstBossMgr::Boss_Destroyed()
{
    // With the default interval of 5, the next boss comes five seconds after this message.
    Invoke(
        "Boss_Created", [this] { Boss_Created(); }, interval);
}
