/*
 * Casts one ray per frame toward the aim point and keeps the result in hitSomething and hit. The
 * beam, the end marker and the attack all work from that one result, so they agree on where the
 * beam ends.
 */
#include "sandbox/weapons/WeaponLaseEye.h"

#include "sandbox/HealthItem.h"
#include "sandbox/player/FollowTailItem.h"
#include "sandbox/player/Player.h"
#include "sandbox/weapons/Blast.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void WeaponLaseEye::Awake()
{
    // Without a player at this moment railItem keeps its value; while it is null, Update aims
    // straight ahead.
    if (Player::Instance) railItem = Player::Instance->tailItem;
}

void WeaponLaseEye::Show()
{
    if (line) line->SetEnabled(true);
    if (hitObj) hitObj->gameObject()->SetActive(false);
    Weapon::Show();
}

void WeaponLaseEye::Hide()
{
    if (hitObj) hitObj->gameObject()->SetActive(false);
    if (line) line->SetEnabled(false);
    Weapon::Hide();
}

void WeaponLaseEye::Update()
{
    Weapon::Update();
    const engine::Vector3 from = transform()->position();
    const engine::Vector3 aim = railItem ? railItem->Position() : from + transform()->forward();
    const engine::Vector3 direction = (aim - from).normalized();
    hitSomething = engine::Physics::Raycast(from, direction, hit, atkRange, layerMask);
    const engine::Vector3 end = hitSomething ? hit.point : from + direction * atkRange;
    if (line)
    {
        line->SetPositionCount(2);
        line->SetPosition(0, from);
        line->SetPosition(1, end);
    }
    if (hitObj)
    {
        hitObj->gameObject()->SetActive(hitSomething);
        if (hitSomething) hitObj->SetPosition(end);
    }
    // Comes last because Attack reads the hit this frame's ray has just stored.
    if (!attacking) Attack();
}

void WeaponLaseEye::Attack()
{
    Weapon::Attack();
    if (!hitSomething || !hit.collider) return;
    if (hit.collider->CompareTag("Player"))
    {
        if (auto health = HealthItem::Of(*hit.collider)) health->Hurt(atkDamage);
        // Stops before the blast: its mask includes the Player layer too, so a direct hit could
        // otherwise hurt twice.
        return;
    }
    Blast blast;
    blast.center = hit.point;
    blast.radius = 2.0f;
    blast.layerMask = layerMask_Damage;
    blast.damage = atkDamage;
    // The cut's range repeats the blast's radius of 2, so change both together.
    blast.cut = Shardwork::DestructionData(Shardwork::DestructionType::Sphere, hit.point, hit.point, 2.0f);
    blast.Apply();
}
