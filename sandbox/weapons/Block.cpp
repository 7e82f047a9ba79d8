/*
 * Ties a placed block to the two clearing messages: Init starts listening, and the first Recycle
 * returns the object to the pool and stops. Init has to run again on each reuse, because Recycle
 * does nothing until it has.
 */
#include "sandbox/weapons/Block.h"

#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace
{
MsgCallback<> RecycleOf(Block* pBlock)
{
    return MsgCallback<>::Bind(pBlock, &Block::Recycle);
}
} // namespace

void Block::Awake()
{
    rigidbody = GetComponent<engine::Rigidbody>();
}

void Block::Init()
{
    inited = true;
    GameMsg::Register(Msg::SANDBOX_CLEARITEM, RecycleOf(this));
    GameMsg::Register(Msg::GAME_RESET, RecycleOf(this));
}

void Block::Recycle()
{
    // Lets one Init lead to one Recycle, so a repeated call does not push the same object into the
    // pool twice.
    if (!inited) return;
    inited = false;
    PoolMgr::Instance().Push(gameObject());
    GameMsg::Remove(Msg::SANDBOX_CLEARITEM, RecycleOf(this));
    GameMsg::Remove(Msg::GAME_RESET, RecycleOf(this));
}
