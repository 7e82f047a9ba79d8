#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Camera;
class Image;
class Transform;
} // namespace engine

class CWorld;

/// Tints the screen blue and widens the view while the player's head is in water.
class CFilterController : public CSceneComponent
{
public:
    /// Set by the scene: the full-screen image and the player camera.
    engine::Ref<engine::Image> filter;
    engine::Ref<engine::Camera> cam;
    /// Watching the head; Reset switches it on again.
    bool active = true;
    bool isFilterActive = false;
    engine::Color waterFilter{0.0f, 0.0f, 1.0f, 0.2f};
    engine::Color normalFilter{1.0f, 1.0f, 1.0f, 0.0f};
    /// Field of view out of and under water.
    float normalFieldOfView = 85.0f;
    float waterFieldOfView = 90.0f;
    /// Taken from the game scene controller at wake-up when the scene leaves them unset.
    engine::Ref<CWorld> world;
    engine::Ref<engine::Transform> playerPos;

    void Awake() override;
    void Update() override;
    /// Clears the image and watches again (respawn).
    void Reset();
};
