#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"
#include "world/services/ITorchLight.h"

namespace engine {
class Light;
}

/// The light of a pooled torch-light object: keeps the base intensity and range the world gives it and
/// hands them to the point light on its object. While enabled it dims the light every half second as the
/// sky brightens: full at an ambient red of 0.1 (night), none at 0.8 (day).
class CTorchLight : public CSceneComponent, public ITorchLight
{
public:
    static constexpr float UPDATE_TIME = 0.5f;
    static constexpr float CONVERT_RATIO = 1.4285715f;

    /// The point light it drives (set by the template).
    engine::Ref<engine::Light> pointLight;

    void Awake() override;
    void OnEnable() override;

    float intensity() const override { return mIntensity; }
    void SetIntensity(float pIntensity) override;
    float range() const override { return mRange; }
    void SetRange(float pRange) override;
    bool isActive() const;
    void isActive(bool pActive);

    /// The light's intensity under an ambient sky colour whose red is pAmbientRed.
    float IntensityUnderSky(float pAmbientRed) const;
    /// Applies the current ambient sky colour to the light.
    void UpdateIntensity();

private:
    float mIntensity = 2.0f;
    float mRange = 15.0f;
};
