// The hit lookups of CUtility, apart from the pure helpers because they need physics and scene objects.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "framework/debug/CDebug.h"
#include "world/CUtility.h"
#include "world/ExtensionHelpers.h"
#include "world/services/INpcBase.h"
#include "world/services/IPlayerManager.h"

const engine::RaycastHit CUtility::emptyHit{};

CPosition3 CUtility::GetHitCell(const engine::Vector3& pPoint, const engine::Vector3& pNormal)
{
    // Stepping back a twentieth of the normal moves the point off the face and into the struck
    // block before rounding. With normal (0, 1, 0) a hit at y = 5.5 becomes 5.45 and rounds to
    // cell 5; without the step, half-to-even rounding would give 6, the empty cell above.
    const engine::Vector3 inside(pPoint.x - pNormal.x / 20.0f, pPoint.y - pNormal.y / 20.0f,
                                 pPoint.z - pNormal.z / 20.0f);
    return CPosition3(inside, true);
}

// The two other overloads end here. A null pWorld matters only after player and creature are ruled
// out, so those two are still found without a world.
DamagedObjectInfo CUtility::GetDamagedObjectInfo(const engine::Vector3& pPoint,
                                                 const engine::Vector3& pNormal,
                                                 const engine::Ref<engine::GameObject>& pObject,
                                                 IDamageableBlocks* pWorld)
{
    if (pObject)
    {
        if (const auto player = pObject->GetComponent<IPlayerManager>())
            return {CDamageableHandle(player.Get()), pObject, player->GetDamageHandler()};
        // A creature's hit boxes hang below its body.
        if (const auto creature = pObject->GetComponentInParent<INpcBase>())
        {
            // The interface is cross-cast to the engine component to reach the body's own object.
            // If that fails, the struck hit box stands in as the scene object.
            const auto* component = dynamic_cast<const engine::Component*>(creature.Get());
            return {CDamageableHandle(creature.Get()), component ? component->gameObject() : pObject,
                    creature->GetDamageHandler()};
        }
    }
    if (pWorld == nullptr) return DamagedObjectInfo::none();
    return pWorld->GetDamagedBlockInfo(GetHitCell(pPoint, pNormal));
}

DamagedObjectInfo CUtility::GetDamagedObjectInfo(const engine::Collision& pCollision,
                                                 IDamageableBlocks* pWorld, bool pEnableWarning)
{
    // Must come before GetContact(0), which needs at least one contact.
    if (pCollision.contacts.empty()) return DamagedObjectInfo::none();
    if (pCollision.contactCount() > 1 && pEnableWarning)
    {
        TolvarEngine::CDebug::LogWarning("Collision has " + std::to_string(pCollision.contactCount()) +
                                             " contacts, but only first one is used",
                                         pCollision.gameObject);
    }
    const engine::ContactPoint& contact = pCollision.GetContact(0);
    return GetDamagedObjectInfo(contact.point, contact.normal, pCollision.gameObject, pWorld);
}

DamagedObjectInfo CUtility::GetDamagedObjectInfo(const engine::RaycastHit& pHit, IDamageableBlocks* pWorld)
{
    const engine::Ref<engine::Transform> transform = pHit.transform();
    // A hit without a transform passes a null object, so the lookup goes straight to the block at
    // the hit point.
    const engine::Ref<engine::GameObject> object = transform ? transform->gameObject() : nullptr;
    return GetDamagedObjectInfo(pHit.point, pHit.normal, object, pWorld);
}

bool ExtensionForRaycastHit::IsColliderHit(const engine::RaycastHit& pHit)
{
    return pHit.collider && !pHit.collider->isTrigger();
}

bool ExtensionForRaycastHit::IsTriggerHit(const engine::RaycastHit& pHit)
{
    return pHit.collider && pHit.collider->isTrigger();
}

bool ExtensionForRaycastHit::IsPlayer(const engine::RaycastHit& pHit)
{
    const engine::Ref<engine::GameObject> object = pHit.gameObject();
    return object && static_cast<bool>(object->GetComponent<IPlayerManager>());
}

bool ExtensionForRigidbody::SweepTest(const engine::Rigidbody& pBody, const engine::Vector3& pDirection,
                                      float pMaxDistance, engine::QueryTriggerInteraction pTriggers)
{
    engine::RaycastHit hit;
    return pBody.SweepTest(pDirection, hit, pMaxDistance, pTriggers);
}

// Casts a ray that ignores pBody's own colliders: while the nearest hit belongs to pBody, the
// origin moves forward and the ray is cast again with what is left of the range.
bool ExtensionForRigidbody::Raycast(const engine::Rigidbody& pBody, engine::Vector3 pOrigin,
                                    const engine::Vector3& pDirection, float pMaxDistance,
                                    std::int32_t pLayerMask, engine::QueryTriggerInteraction pTriggers,
                                    float pStep)
{
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(pOrigin, pDirection, hit, pMaxDistance, pLayerMask, pTriggers))
        return false;
    // The steps are in world units, so the direction is normalized here even though the casts take
    // it as given.
    const engine::Vector3 unit = pDirection.normalized();
    const engine::Object* self = &pBody;
    for (;;)
    {
        const engine::Ref<engine::Rigidbody> owner =
            hit.collider ? hit.collider->attachedRigidbody() : nullptr;
        // A collider with no rigidbody, such as plain scenery, counts as a foreign hit and ends
        // the search with true.
        if (!owner || owner.Get() != self) return true;
        // With 10 left and pStep 0.5, an own surface at 0.2 moves the origin by 0.5 and leaves
        // 9.5; one at 3 moves it to the hit point and leaves 7.
        if (pStep > hit.distance)
        {
            pOrigin = pOrigin + unit * pStep;
            pMaxDistance -= pStep;
        }
        else
        {
            pOrigin = hit.point;
            pMaxDistance -= hit.distance;
        }
        // Each pass eats at least pStep or the distance to the body's own surface; a zero step on a
        // zero-distance hit would never end, so at least a hair is taken.
        if (pStep <= 0.0f && hit.distance <= 0.0f)
        {
            pOrigin = pOrigin + unit * 1e-4f;
            pMaxDistance -= 1e-4f;
        }
        // Once the range is used up by the body's own surfaces, nothing else was within reach.
        if (pMaxDistance <= 0.0f) return false;
        if (!engine::Physics::Raycast(pOrigin, pDirection, hit, pMaxDistance, pLayerMask, pTriggers))
            return false;
    }
}
