#include "world/CTorchLight.h"

#include "engine/render/Light.h"

void CTorchLight::SetIntensity(float pIntensity)
{
    mIntensity = pIntensity;
    if (pointLight) pointLight->intensity = pIntensity;
}

void CTorchLight::SetRange(float pRange)
{
    mRange = pRange;
    if (pointLight) pointLight->range = pRange;
}
