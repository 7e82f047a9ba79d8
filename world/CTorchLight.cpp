/*
 * Scales a point light by the ambient sky colour. The repeating timer from OnEnable and
 * SetIntensity both go through UpdateIntensity, so the base value is kept apart from the dimmed
 * one.
 */
#include "world/CTorchLight.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "framework/threading/CTimerExtensionsForComponent.h"

void CTorchLight::Awake()
{
    CSceneComponent::Awake();
    // A light already set is kept; otherwise the one on the same object is used.
    if (!pointLight) pointLight = GetComponent<engine::Light>();
}

void CTorchLight::OnEnable()
{
    // Ends with the component: a pooled torch restarts it each time it is placed again.
    TolvarEngine::CTimerExtensionsForComponent::Timer(*this, [this] { UpdateIntensity(); }, 0.0f, UPDATE_TIME, true);
}

float CTorchLight::IntensityUnderSky(float pAmbientRed) const
{
    // With a base of 2, a red of 0.45 gives the factor 0.5 and an intensity of 1.
    return mIntensity * (1.0f - (pAmbientRed - 0.1f) * CONVERT_RATIO);
}

void CTorchLight::UpdateIntensity()
{
    if (pointLight) pointLight->intensity = IntensityUnderSky(engine::RenderSettings::ambientSkyColor.r);
}

void CTorchLight::SetIntensity(float pIntensity)
{
    mIntensity = pIntensity;
    UpdateIntensity();
}

void CTorchLight::SetRange(float pRange)
{
    mRange = pRange;
    if (pointLight) pointLight->range = pRange;
}

bool CTorchLight::isActive() const
{
    return gameObject()->activeSelf();
}

void CTorchLight::isActive(bool pActive)
{
    gameObject()->SetActive(pActive);
}
