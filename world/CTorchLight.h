#pragma once

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "world/services/ITorchLight.h"

namespace engine {
class Light;
}

/// The light of a pooled torch-light object: keeps the base intensity and range the world gives it
/// and hands them to the point light on its object.
class CTorchLight : public CSceneComponent, public ITorchLight
{
public:
    /// The point light it drives (set by the template).
    engine::Ref<engine::Light> pointLight;

    float intensity() const override { return mIntensity; }
    void SetIntensity(float pIntensity) override;
    float range() const override { return mRange; }
    void SetRange(float pRange) override;

private:
    float mIntensity = 2.0f;
    float mRange = 15.0f;
};
