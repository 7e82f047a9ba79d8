/*
 * Keeps a recoil value and a smoothed spread that follows it, and feeds the spread to the one
 * current crosshair. AddImpulse raises only the target; FixedUpdate lets it settle and moves the
 * shown size after it. The minimum is kept here and passed on to whichever crosshair is current.
 */
#include "framework/hud/CCrosshairController.h"

#include "framework/hud/CCrosshairBase.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace TolvarEngine
{
void CCrosshairController::Awake()
{
    if (crosshairs.empty())
        engine::log::Error("CCrosshairController: musí být vyplněn alespoň jeden crosshair",
                           "CCrosshairController");
    Init();
}

void CCrosshairController::Init()
{
    if (isInited) return;
    isInited = true;
    for (const engine::Ref<CCrosshairBase>& crosshair : crosshairs)
    {
        if (!crosshair) continue;
        crosshair->Init();
        // When two crosshairs give the same type, the later one in the list replaces the earlier.
        crosshairsDb[crosshair->GetCrosshairType()] = crosshair;
    }
}

void CCrosshairController::EnableCrosshair(std::int32_t pType)
{
    // Fills the lookup if this is called before Awake; Init does its work only once.
    Init();
    const auto found = crosshairsDb.find(pType);
    // Hiding comes before showing, so enabling the type that is already current leaves it visible.
    if (currentActive) currentActive->SetActivaState(false);
    if (found != crosshairsDb.end() && found->second)
    {
        currentActive = found->second;
        currentActive->SetActivaState(true);
    }
    if (currentActive) currentActive->min = min * 50.0f;
}

float CCrosshairController::AddImpulse(float pForce)
{
    const float before = currentSize;
    targetSize = engine::Mathf::Clamp(targetSize + pForce, 0.0f, maxRecoil);
    return before;
}

void CCrosshairController::SetMinimumSpread(float pMin)
{
    min = pMin;
    if (currentActive) currentActive->min = pMin * 50.0f;
}

void CCrosshairController::SetCrossharActive(bool pState)
{
    if (currentActive) currentActive->SetActivaState(pState);
}

std::optional<float> CCrosshairController::GetCrosshairSpread(std::int32_t pType) const
{
    const auto found = crosshairsDb.find(pType);
    if (found == crosshairsDb.end() || !found->second) return std::nullopt;
    return found->second->visualSpreadModificator;
}

void CCrosshairController::FixedUpdate()
{
    const float step = engine::Time::deltaTime();
    // The clamp keeps a long step from overshooting. With a step of 0.02, a minimum of 0 and the
    // default speeds, a target of 10 settles to 9.4, and a shown size of 0 then moves 0.14 of the
    // way, to 1.316.
    const float settle = engine::Mathf::Clamp01(step * decreseSpeed);
    const float follow = engine::Mathf::Clamp01(step * increaseSpeed);
    targetSize += (min - targetSize) * settle;
    currentSize += (targetSize - currentSize) * follow;
    if (currentActive) currentActive->UpdatePosition(currentSize);
}
} // namespace TolvarEngine
