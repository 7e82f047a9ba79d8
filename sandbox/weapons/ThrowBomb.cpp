#include "sandbox/weapons/ThrowBomb.h"

#include "sandbox/PoolMgr.h"
#include "sandbox/player/Player.h"
#include "sandbox/weapons/Blast.h"
#include "sandbox/weapons/ExplosionItem.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void ThrowBomb::Awake()
{
    rigidbody = GetComponent<engine::Rigidbody>();
}

void ThrowBomb::Init(float pRangeValue, float pDamageValue)
{
    inited = true;
    range = pRangeValue;
    damage = pDamageValue;
    direction = Player::LookDir() + engine::Vector3(0.0f, 0.5f, 0.0f);
    if (rigidbody)
    {
        rigidbody->SetVelocity(engine::Vector3::zero());
        rigidbody->SetAngularVelocity(engine::Vector3::zero());
        rigidbody->AddForce(direction * force, engine::ForceMode::Force);
    }
    if (body)
    {
        swelling.Cancel();
        body->transform()->SetLocalScale(engine::Vector3::one());
        swelling = engine::tween::Scale(body, engine::Vector3::one() * 3.0f, 1.0f);
    }
    Invoke(
        "Recycle", [this] { Recycle(); }, lifeTime);
}

void ThrowBomb::OnCollisionEnter(const engine::Collision& pCollision)
{
    if (!inited) return;
    const engine::Vector3 at =
        pCollision.contacts.empty() ? transform()->position() : pCollision.contacts[0].point;
    const engine::Vector3 normal =
        pCollision.contacts.empty() ? engine::Vector3::up() : pCollision.contacts[0].normal;
    Explode(at, normal);
}

void ThrowBomb::Explode(engine::Vector3 pContact, engine::Vector3 pNormal)
{
    Blast blast;
    blast.center = transform()->position();
    blast.radius = range;
    blast.layerMask = layerMask_Damage;
    blast.damage = damage;
    blast.factor = Blast::HorizontalFalloff(blast.center, range);
    blast.cut = Shardwork::DestructionData(destructionType, pContact, pContact - pNormal * destructionRadius,
                                           destructionRadius);
    blast.Apply();
    if (explosion)
    {
        auto effect =
            PoolMgr::Instance().Get(explosion, transform()->position(), engine::Quaternion::identity());
        if (auto item = effect->GetComponent<ExplosionItem>()) item->Init(false);
    }
    Recycle();
}

void ThrowBomb::Recycle()
{
    if (!inited) return;
    inited = false;
    CancelInvoke("Recycle");
    swelling.Cancel();
    if (body) body->transform()->SetLocalScale(engine::Vector3::one());
    if (rigidbody)
    {
        rigidbody->SetVelocity(engine::Vector3::zero());
        rigidbody->SetAngularVelocity(engine::Vector3::zero());
    }
    PoolMgr::Instance().Push(gameObject());
}
