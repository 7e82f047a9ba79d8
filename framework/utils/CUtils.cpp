/*
 * Implements the horizontal measurements, which ignore y, and the activity and layer setters,
 * which accept null references and do nothing for them.
 */
#include "framework/utils/CUtils.h"

#include "engine/scene/Transform.h"

#include <cmath>

namespace TolvarEngine
{

float CUtils::HorizontalDistance(engine::Vector3 pPos1, engine::Vector3 pPos2)
{
    const float dx = pPos1.x - pPos2.x;
    const float dz = pPos1.z - pPos2.z;
    return std::sqrt(dx * dx + dz * dz);
}

float CUtils::HorizontalAngle(engine::Vector3 pVec1, engine::Vector3 pVec2)
{
    const engine::Vector2 a{pVec1.x, pVec1.z};
    const engine::Vector2 b{pVec2.x, pVec2.z};
    const float lengths = a.magnitude() * b.magnitude();
    // Without this guard a zero vector would divide by zero.
    if (lengths < 1e-15f) return 0.0f;
    return std::acos(engine::Mathf::Clamp(engine::Vector2::Dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
}

void CUtils::SetActive(const engine::Ref<engine::GameObject>& pGo, bool pState)
{
    // The comparison uses the object's own flag, so an object hidden only by an inactive parent
    // still counts as active here.
    if (pGo && pGo->activeSelf() != pState) pGo->SetActive(pState);
}

void CUtils::SetActive(const engine::Ref<engine::Behaviour>& pComponent, bool pState)
{
    if (pComponent && pComponent->enabled() != pState) pComponent->SetEnabled(pState);
}

void CUtils::SetLayerRecursively(const engine::Ref<engine::GameObject>& pGo, int pLayerNumber)
{
    if (!pGo) return;
    pGo->SetLayer(pLayerNumber);
    // The recursion goes one call deeper per hierarchy level, and a childless object ends it.
    for (engine::Transform* child : pGo->transform()->childrenView())
        if (child != nullptr) SetLayerRecursively(child->gameObject(), pLayerNumber);
}

} // namespace TolvarEngine
