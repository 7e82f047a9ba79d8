#pragma once
// The player's pain display: the framework's flash and damage arrows, measured from the player's camera.
#include "framework/hud/CPainHudBase.h"

#include "engine/scene/Ref.h"

class CPainHUD : public TolvarEngine::CPainHudBase
{
public:
    /// The player camera's transform; set in the scene.
    engine::Ref<engine::Transform> cameraTransform;

    void Awake() override;

protected:
    engine::Ref<engine::Transform> GetCameraTransform() override { return cameraTransform; }
};
