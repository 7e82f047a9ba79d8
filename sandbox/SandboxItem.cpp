/*
 * Joins a unit to the game and takes it out again. Init marks it live and subscribes it to the
 * pause, fight, clear and reset messages; Recycle undoes this, hands the object to the pool and
 * unlists it. Each Init needs its Recycle, or the subscriptions stay behind.
 */
#include "sandbox/SandboxItem.h"

#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxMgr.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace
{
// The bound methods are virtual, so a message reaches the override of the derived class. Register
// and Remove both build their callbacks here, which keeps the two matching.
MsgCallback<bool> PausedOf(SandboxItem* pItem) { return MsgCallback<bool>::Bind(pItem, &SandboxItem::GamePaused); }
MsgCallback<bool> FightOf(SandboxItem* pItem) { return MsgCallback<bool>::Bind(pItem, &SandboxItem::FightState); }
MsgCallback<> RecycleOf(SandboxItem* pItem) { return MsgCallback<>::Bind(pItem, &SandboxItem::Recycle); }
} // namespace

void SandboxItem::Init(bool)
{
    dead = false;
    inited = true;
    GameMsg::Register<bool>(Msg::GAME_PAUSED, PausedOf(this));
    GameMsg::Register<bool>(Msg::SANDBOX_FIGHTSTATE, FightOf(this));
    GameMsg::Register(Msg::SANDBOX_CLEARITEM, RecycleOf(this));
    GameMsg::Register(Msg::GAME_RESET, RecycleOf(this));
}

void SandboxItem::Move(engine::Vector3 pPoint) { transform()->SetPosition(pPoint); }

void SandboxItem::Recycle()
{
    inited = false;
    PoolMgr::Instance().Push(gameObject());
    if (SandboxMgr::Instance) SandboxMgr::Instance->RemoveItem(this);
    GameMsg::Remove<bool>(Msg::GAME_PAUSED, PausedOf(this));
    GameMsg::Remove<bool>(Msg::SANDBOX_FIGHTSTATE, FightOf(this));
    GameMsg::Remove(Msg::SANDBOX_CLEARITEM, RecycleOf(this));
    GameMsg::Remove(Msg::GAME_RESET, RecycleOf(this));
}

engine::Vector3 SandboxItem::CenterPoint() const
{
    if (renderer) return renderer->bounds().center;
    return transform()->position();
}
