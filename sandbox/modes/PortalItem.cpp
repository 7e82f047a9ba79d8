/*
 * Links portals through broadcast messages instead of direct references. The portal the player
 * walks into sends the start message with itself as argument; every subscribed portal then marks
 * itself busy, and one that was not entered asks the player to come to it. The busy mark keeps the
 * arrival from starting another teleport, and the end message, sent when the player leaves a
 * portal's trigger, lifts it. Init must run each time a portal is placed, as recycling ends its
 * subscriptions.
 */
#include "sandbox/modes/PortalItem.h"

#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/player/Player.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void PortalItem::Awake()
{
    collider = GetComponent<engine::Collider>();
}

void PortalItem::Init()
{
    // A pooled portal signs in again: once.
    Unsubscribe();
    m_subscribed = true;
    GameMsg::Register(Msg::SANDBOX_CLEARITEM, MsgCallback<>::Bind(this, &PortalItem::Recycle));
    GameMsg::Register<PortalItem*>(Msg::PORTAL_START, MsgCallback<PortalItem*>::Bind(this, &PortalItem::PortalStart));
    GameMsg::Register(Msg::PORTAL_End, MsgCallback<>::Bind(this, &PortalItem::PortalEnd));
    if (collider) collider->SetIsTrigger(true);
    // A pooled portal may still carry the state of its last use.
    portaling = false;
    currentItem = nullptr;
}

void PortalItem::Unsubscribe()
{
    // Makes repeated calls harmless: Recycle and a later OnDestroy both come through here.
    if (!m_subscribed) return;
    m_subscribed = false;
    GameMsg::Remove(Msg::SANDBOX_CLEARITEM, MsgCallback<>::Bind(this, &PortalItem::Recycle));
    GameMsg::Remove<PortalItem*>(Msg::PORTAL_START, MsgCallback<PortalItem*>::Bind(this, &PortalItem::PortalStart));
    GameMsg::Remove(Msg::PORTAL_End, MsgCallback<>::Bind(this, &PortalItem::PortalEnd));
}

void PortalItem::OnDestroy()
{
    Unsubscribe();
    if (SandboxMgr::Instance) SandboxMgr::Instance->RemovePortal(this);
}

void PortalItem::FixedUpdate()
{
    if (portaling || !Player::Instance) return;
    const engine::Vector3 own = transform()->position();
    lookPoint = Player::Position();
    // Levelled to the portal's own height so it turns without tilting. The 3 unit limit is
    // therefore horizontal: a player 4 away turns it, one 2 away does not.
    lookPoint.y = own.y;
    if (engine::Vector3::Distance(own, lookPoint) > 3.0f) transform()->LookAt(lookPoint);
}

void PortalItem::OnTriggerEnter(engine::Collider& pOther)
{
    if (portaling || !pOther.CompareTag("Player")) return;
    GameMsg::Send<PortalItem*>(Msg::PORTAL_START, this);
}

void PortalItem::OnTriggerExit(engine::Collider& pOther)
{
    if (pOther.CompareTag("Player")) GameMsg::Send(Msg::PORTAL_End);
}

void PortalItem::PortalStart(PortalItem* pItem)
{
    currentItem = engine::Ref<PortalItem>(pItem);
    portaling = true;
    // The sender receives its own message too, so it has to rule itself out as the destination.
    if (pItem != this && Player::Instance) Player::Instance->Portal(*this);
}

void PortalItem::PortalEnd()
{
    portaling = false;
}

void PortalItem::Recycle()
{
    if (SandboxMgr::Instance) SandboxMgr::Instance->RemovePortal(this);
    // Before the push, or a portal resting in the pool would still answer the start message and
    // draw the player to it.
    Unsubscribe();
    PoolMgr::Instance().Push(gameObject());
}
