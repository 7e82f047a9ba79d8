/*
 * Derives the fog factor and the sky clear colour from the static scene-wide settings, and
 * restores those settings to their defaults.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/render/Material.h"

namespace engine
{

float RenderSettings::FogAmount(float pDistance)
{
    if (!fog) return 0.0f;
    float visible = 1.0f;
    switch (fogMode)
    {
    case FogMode::Linear:
        // Avoids dividing by zero or a negative range below; fog becomes a hard step at the end
        // distance.
        if (fogEndDistance <= fogStartDistance) return pDistance >= fogEndDistance ? 1.0f : 0.0f;
        // With start 0 and end 300, a distance of 75 leaves 0.75 visible, so the result is 0.25.
        visible = (fogEndDistance - pDistance) / (fogEndDistance - fogStartDistance);
        break;
    case FogMode::Exponential:
        visible = std::exp(-fogDensity * pDistance);
        break;
    case FogMode::ExponentialSquared:
        visible = std::exp(-(fogDensity * pDistance) * (fogDensity * pDistance));
        break;
    }
    return 1.0f - Mathf::Clamp01(visible);
}

void RenderSettings::Reset()
{
    // These values repeat the initialisers in the header, so a changed default has to be changed
    // in both places.
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    ambientSkyColor = Color(0.212f, 0.227f, 0.259f, 1.0f);
    ambientLight = ambientSkyColor;
    ambientIntensity = 1.0f;
    skybox.reset();
}

Color RenderSettings::SkyColor(Color pBackground)
{
    if (!skybox) return pBackground;
    return Color::Lerp(skybox->GetColor("_Tint"), skybox->GetColor("_Tint2"), Mathf::Clamp01(skybox->GetFloat("_Blend")));
}

} // namespace engine
