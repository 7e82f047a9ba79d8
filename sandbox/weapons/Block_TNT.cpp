/*
 * Adds a detonation message to the block's life cycle. The explosion hits the area around the
 * block, starts the pooled effect if one is set, and recycles the block.
 */
#include "sandbox/weapons/Block_TNT.h"

#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/weapons/Blast.h"
#include "sandbox/weapons/ExplosionItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace
{
MsgCallback<> ExplosionOf(Block_TNT* pBlock)
{
    return MsgCallback<>::Bind(pBlock, &Block_TNT::Explosion);
}
} // namespace

void Block_TNT::Init()
{
    Block::Init();
    GameMsg::Register(Msg::SANDBOX_TNTEXPLOSION, ExplosionOf(this));
}

void Block_TNT::Recycle()
{
    Block::Recycle();
    GameMsg::Remove(Msg::SANDBOX_TNTEXPLOSION, ExplosionOf(this));
}

void Block_TNT::Explosion()
{
    // A block that has already been recycled must not explode again from the pool.
    if (!inited) return;
    const engine::Vector3 at = transform()->position();
    Blast blast;
    blast.center = at;
    blast.radius = range;
    blast.layerMask = layerMask_Damage;
    blast.damage = damage;
    blast.factor = Blast::HorizontalFalloff(at, range);
    // The second point lies destructionRadius along the block's own down axis: an upright block at
    // height 5 with a radius of 2 gives height 3. A tilted block tilts that direction with it.
    blast.cut = Shardwork::DestructionData(destructionType, at, at - transform()->up() * destructionRadius,
                                           destructionRadius);
    blast.Apply();
    if (explosion)
    {
        auto effect = PoolMgr::Instance().Get(explosion, at);
        if (auto item = effect->GetComponent<ExplosionItem>()) item->Init(true);
    }
    // Comes last because it hands the object back to the pool, after the blast and the effect have
    // used its data.
    Recycle();
}
