/*
 * Swaps a unit's visible piece, the parent of this object, for a pooled flying copy. BodyInit
 * prepares the live state and gathers the components that BodyDestroy later hands to the clone's
 * Init.
 */
#include "sandbox/BodyDestroyPart.h"

#include "sandbox/BodyDestroyClone.h"
#include "sandbox/PoolMgr.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void BodyDestroyPart::BodyInit()
{
    scale = transform()->lossyScale();
    if (!filter) filter = GetComponent<engine::MeshFilter>();
    if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
    if (!collider) collider = GetComponent<engine::BoxCollider>();
    if (const auto parent = transform()->parent()) parent->gameObject()->SetActive(true);
    gameObject()->SetActive(false);
}

void BodyDestroyPart::BodyDestroy()
{
    if (const auto parent = transform()->parent()) parent->gameObject()->SetActive(false);
    const auto piece = PoolMgr::Instance().Get(bodyClone, transform()->position(), transform()->rotation());
    // The parent is already hidden, so without a pooled piece the part just vanishes.
    if (!piece) return;
    // The scale is read afresh, so a change since BodyInit counts.
    if (auto clone = piece->GetComponent<BodyDestroyClone>())
        clone->Init(filter.Get(), renderer.Get(), collider.Get(), transform()->lossyScale());
}
