#pragma once
// Small helpers on ray hits, engine objects and rigid bodies.

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

class CChunk;

struct ExtensionForRaycastHit
{
    /// The hit has a live collider that is not a trigger.
    static bool IsColliderHit(const engine::RaycastHit& pHit);
    /// The hit has a live collider that is a trigger.
    static bool IsTriggerHit(const engine::RaycastHit& pHit);
    /// The hit object carries a live player manager.
    static bool IsPlayer(const engine::RaycastHit& pHit);
    /// The hit object carries a live chunk: a block was hit.
    template <class TChunk = CChunk> static bool IsBlock(const engine::RaycastHit& pHit)
    {
        const engine::Ref<engine::GameObject> object = pHit.gameObject();
        return object && static_cast<bool>(object->template GetComponent<TChunk>());
    }
};

struct ExtensionForEngineObject
{
    /// The reference is set and its object not destroyed.
    template <class T> static bool IsNotNull(const engine::Ref<T>& pObject)
    {
        return static_cast<bool>(pObject);
    }
    template <class T> static bool IsNull(const engine::Ref<T>& pObject) { return !IsNotNull(pObject); }
};

struct ExtensionForRigidbody
{
    /// The body's sweep test along pDirection, without the hit details.
    static bool SweepTest(const engine::Rigidbody& pBody, const engine::Vector3& pDirection,
                          float pMaxDistance, engine::QueryTriggerInteraction pTriggers);
    /// A ray cast that steps through the body's own colliders (by pStep, or to the hit point when
    /// that is nearer) and answers whether something else lies within pMaxDistance.
    static bool Raycast(const engine::Rigidbody& pBody, engine::Vector3 pOrigin,
                        const engine::Vector3& pDirection, float pMaxDistance, std::int32_t pLayerMask,
                        engine::QueryTriggerInteraction pTriggers, float pStep);
};
