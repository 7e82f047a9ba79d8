/*
 * Carries one arrow from launch to impact and makes it ready for reuse. Shoot frees it from its
 * last target, stores the shooter and gives the body an impulse. FixedUpdate then casts a ray one
 * step ahead and hands a hit to OnArrowHit, which returns false to let the flight go on or true
 * once the arrow has stopped. The hitted flag keeps that result, so a stopped arrow stays idle
 * until the next Shoot.
 */
#include "creatures/CSceneObjectArrow.h"

#include <algorithm>

#include "creatures/CBloodParticleManager.h"
#include "creatures/CConfigNPC.h"
#include "creatures/CConfigWeapons.h"
#include "creatures/CNpcBase.h"
#include "creatures/CNpcCollider.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gamecore/IGameController.h"
#include "gamecore/Layer.h"
#include "world/CChunk.h"
#include "world/CUtility.h"
#include "world/CWorld.h"
#include "world/services/CDamageEnemyHandler.h"
#include "world/services/CDamageHardHandler.h"
#include "world/services/IPlayerManager.h"

using engine::Vector3;

void CSceneObjectArrow::Awake()
{
    CSceneComponent::Awake();
    if (!boxCollider) engine::log::Warning(gameObject()->name() + ": boxCollider chybi");
    if (!body) engine::log::Warning(gameObject()->name() + ": body chybi");
    offsetUV = engine::Vector2::zero();
    IGameController* game = IGameController::Current();
    damageSource = DamageSource({}, transform(), game ? game->playerManager() : nullptr);
    weaponInfo = CConfigWeapons::GetWeaponInfo(EBlockType::StoneArrow);
}

void CSceneObjectArrow::SetActive(bool pActive)
{
    gameObject()->SetActive(pActive);
}

void CSceneObjectArrow::Detach()
{
    if (auto* block = dynamic_cast<CBlock*>(lastDamagedObject.Get()))
    {
        if (auto* chunk = dynamic_cast<CChunk*>(block->chunk))
        {
            // The chunk takes a cell counted from its own corner: world x 35 with the corner at x
            // 32 becomes 3. The cell comes from the arrow's present position, not from the stored
            // hit.
            const CPosition3 cell(transform()->position());
            const CPosition3 corner = chunk->chunkPosition();
            chunk->RemoveChild({cell.x - corner.x, cell.y - corner.y, cell.z - corner.z});
        }
    }
    lastDamagedObject = CDamageableHandle();
    if (stuckIn)
    {
        auto& list = stuckIn->arrows;
        list.erase(std::remove(list.begin(), list.end(), transform()), list.end());
    }
    stuckIn = {};
}

void CSceneObjectArrow::SetShooter(const engine::Ref<engine::Transform>& pShooter, IDamageable* pShooterDamageable)
{
    // The arrow strikes for whoever shot it: a creature hit by an archer's arrow turns on the archer's
    // side, not on the player.
    damageSource = DamageSource(pShooter, transform(), pShooterDamageable);
}

void CSceneObjectArrow::Shoot(float pForce, const engine::Ref<engine::Transform>& pShooter,
                              IDamageable* pShooterDamageable, EBlockType pArrowType)
{
    // A type that is not an arrow is only logged: the shot still leaves, with the weapon data
    // already held, at first the stone arrow's from Awake.
    if (CConfigWeapons::IsWeaponType(pArrowType, EWeaponType::Arrow))
        weaponInfo = CConfigWeapons::GetWeaponInfo(pArrowType);
    else
        engine::log::Warning("Strileny objekt neni sip");
    Detach();
    SetShooter(pShooter, pShooterDamageable);
    hitted = false;
    if (boxCollider) boxCollider->SetEnabled(true);
    if (body)
    {
        // Freeze leaves the body kinematic, and a kinematic body does not respond to forces, so
        // this comes before the impulse. Zeroing the velocity keeps an earlier flight's speed out
        // of this one.
        body->SetIsKinematic(false);
        body->SetVelocity(Vector3::zero());
        body->AddForce(transform()->forward() * pForce, engine::ForceMode::Impulse);
    }
}

void CSceneObjectArrow::FixedUpdate()
{
    if (hitted || !body) return;
    const Vector3 v = body->velocity();
    // The ray covers the path of one physics step, so a fast arrow does not skip a thin collider
    // between two steps: 30 units per second with a 0.02 s step gives 0.6 units.
    const float step = v.magnitude() * engine::Time::fixedDeltaTime();
    engine::RaycastHit hit;
    if (step > 0.0f && engine::Physics::Raycast(transform()->position(), transform()->forward(), hit, step,
                                                LayerMasks::ProjectileCollision,
                                                engine::QueryTriggerInteraction::Ignore))
        hitted = OnArrowHit(hit, EBlockType::None);
    if (boxCollider && boxCollider->enabled() && !hitted)
    {
        // Read again because a glance in OnArrowHit may have just changed the velocity. Near zero
        // there is no direction to face, so the old rotation stays.
        const Vector3 now = body->velocity();
        if (now.sqrMagnitude() > 1e-8f) transform()->SetRotation(engine::Quaternion::LookRotation(now));
    }
}

bool CSceneObjectArrow::OnArrowHit(const engine::RaycastHit& pHit, EBlockType pArrowType)
{
    if (pArrowType != EBlockType::None) weaponInfo = CConfigWeapons::GetWeaponInfo(pArrowType);
    if (!pHit.collider || pHit.collider->isTrigger()) return false;
    IGameController* game = IGameController::Current();
    engine::Ref<CWorld> world = game ? game->world() : engine::Ref<CWorld>{};
    const DamagedObjectInfo target = CUtility::GetDamagedObjectInfo(pHit, world ? world.Get() : nullptr);
    lastDamagedObject = target.damageable;
    if (!target.damageable) return false;
    CDamageHandlerBase* holder = target.damageHandler.get();
    if (dynamic_cast<CDamageHardHandler*>(holder) != nullptr || dynamic_cast<CDamageImmortalHandler*>(holder) != nullptr)
    {
        if (body)
        {
            const Vector3 v = body->velocity();
            const Vector3 n = pHit.normal;
            // Mirrors the velocity at the surface, then scales it: (10, -10, 0) against normal (0,
            // 1, 0) has dot product -10, becomes (10, 10, 0) and, with reflectedPower 0.2, leaves
            // as (2, 2, 0).
            body->SetVelocity((v - n * (2.0f * Vector3::Dot(v, n))) * reflectedPower);
        }
        // Leaves hitted unset, so the slowed arrow flies on and can strike again.
        return false;
    }
    transform()->SetParent(pHit.transform());
    IDamageable* living = target.damageable.Get();
    if (dynamic_cast<CDamageEnemyHandler*>(holder) != nullptr || dynamic_cast<IPlayerManager*>(living) != nullptr ||
        dynamic_cast<CNpcBase*>(living) != nullptr)
    {
        DamageInfo hit = weaponInfo.CreateDamageInfo(damageSource);
        const engine::Ref<CNpcCollider> part = pHit.collider->gameObject()->GetComponent<CNpcCollider>();
        if (part && part->IsHead)
            hit.damage = static_cast<int>(static_cast<float>(hit.damage) * CConfigNPC::NPC_HEADSHOT_MULTIPLIER);
        if (BloodParticleManager)
            BloodParticleManager->ShowBloodParticle(pHit.point, pHit.normal, !(part && part->IsHead));
        IDamageable* struck = target.damageable.Get();
        const bool killed = struck->GetDamage(hit, false);
        // An arrow that kills, or that strikes the player at all, is unparented and switched off
        // at once; a creature that survives keeps it.
        if (killed || dynamic_cast<IPlayerManager*>(struck) != nullptr)
        {
            transform()->SetParent({});
            SetActive(false);
            return true;
        }
        if (auto* creature = dynamic_cast<CNpcBase*>(struck))
        {
            // The link is held on both sides, in the creature's list and in stuckIn, and Detach
            // clears both.
            creature->AddArrow(transform());
            stuckIn = engine::MakeRef(creature);
        }
    }
    else if (auto chunk = pHit.collider->gameObject()->GetComponent<CChunk>())
        chunk->AddArrow(gameObject());
    else
        engine::log::Error(pHit.collider->gameObject()->name() + " is not chunk");
    Freeze();
    return true;
}

void CSceneObjectArrow::Freeze()
{
    if (body) body->SetIsKinematic(true);
    if (boxCollider) boxCollider->SetEnabled(false);
}
