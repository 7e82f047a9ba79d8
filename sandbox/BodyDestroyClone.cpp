/*
 * Runs the flights of a pooled body piece. Init copies the look and box, switches the physics on,
 * pushes the piece off and has Recycle schedule its return. Awake and the return both leave
 * collider and gravity off, so the piece waits inert until the next Init.
 */
#include "sandbox/BodyDestroyClone.h"

#include "sandbox/GlobalTool.h"
#include "sandbox/PoolMgr.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void BodyDestroyClone::Awake()
{
    if (collider) collider->SetEnabled(false);
    if (rigidbody) rigidbody->SetUseGravity(false);
}

void BodyDestroyClone::Init(const engine::MeshFilter* pFilter, const engine::MeshRenderer* pRenderer,
                            const engine::BoxCollider* pCollider, engine::Vector3 pScale)
{
    if (filter && pFilter) filter->SetSharedMesh(pFilter->sharedMesh());
    if (renderer && pRenderer) renderer->SetSharedMaterials(pRenderer->sharedMaterials());
    transform()->SetLocalScale(pScale);
    if (collider)
    {
        if (pCollider)
        {
            collider->SetCenter(pCollider->center());
            collider->SetSize(pCollider->size());
        }
        // Enabled only after the box is copied, so the piece does not collide with the previous
        // part's box. Without a source collider it keeps the box it had.
        collider->SetEnabled(true);
    }
    if (rigidbody) rigidbody->SetUseGravity(true);
    AddRandomForce();
    Recycle();
}

void BodyDestroyClone::AddRandomForce()
{
    if (!rigidbody) return;
    const float a = engine::Random::Range(0.2f, 1.0f);
    const float b = engine::Random::Range(0.2f, 1.0f);
    // With a = 0.5 and b = 1 the piece gains (0, 2, 8).
    rigidbody->AddForce(engine::Vector3(0, 4 * a, 8 * b), engine::ForceMode::VelocityChange);
}

void BodyDestroyClone::Recycle()
{
    // The delayed call keeps its own copy of this number. If the piece is launched again first,
    // say 3 became 4, the older call sees the mismatch and leaves the new flight alone.
    const int life = ++m_life;
    engine::Ref<BodyDestroyClone> self(this);
    GlobalTool::DelayInvoke(
        engine::Random::Range(minLife, maxLife),
        [self, life]
        {
            if (!self || self->m_life != life) return;
            if (self->rigidbody) self->rigidbody->SetUseGravity(false);
            if (self->collider) self->collider->SetEnabled(false);
            PoolMgr::Instance().Push(self->gameObject());
        },
        self);
}
