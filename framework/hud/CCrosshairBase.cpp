#include "framework/hud/CCrosshairBase.h"

#include "framework/hud/CCrosshairPart.h"

namespace TolvarEngine
{
void CCrosshairBase::SetActivaState(bool pState)
{
    gameObject()->SetActive(pState);
}

void CCrosshairBase::Init()
{
    for (const engine::Ref<CCrosshairPart>& part : parts)
        if (part) part->Init();
}

void CCrosshairBase::UpdatePosition(float pRelativeSpread)
{
    const float offset = min + visualSpreadModificator * pRelativeSpread;
    for (const engine::Ref<CCrosshairPart>& part : parts)
    {
        if (!part) continue;
        const engine::Ref<engine::Transform>& t = part->trans();
        // The piece's own x axis in its parent's space, so a piece turned to face outward moves outward.
        const engine::Vector3 right = t->localRotation() * engine::Vector3::right();
        t->SetLocalPosition(part->defaultPosition + right * offset);
    }
}
} // namespace TolvarEngine
