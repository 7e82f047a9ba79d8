#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "world/services/IFpsController.h"

namespace engine
{
class CharacterController;
}

/// The player's movement and look controller. For now the body stands and falls under gravity; walking,
/// jumping, flying and looking join it with the player's controls.
class CVNFpsController : public CSceneComponent, public IFpsController
{
public:
    /// Downward acceleration in m/s^2 while gravity is on; set by the scene.
    float gravity = 20.0f;
    /// Fastest fall in m/s; set by the scene.
    float maxFallSpeed = 50.0f;
    /// Look sensitivities; the game controller derives them from the stored sensitivity.
    float XSensitivity = 40.0f;
    float YSensitivity = 30.0f;

    /// Movement and look allowed (switched by the game controller's pause).
    bool enabledMove = true;

    void Awake() override;
    void FixedUpdate() override;

    bool isGrounded() const override;
    /// Holds the body where it is (the world around it is still being built).
    void DeactivateGravity();
    void ActivateGravity();
    bool gravityActive() const { return m_gravityOn; }
    /// Forgets the touches in flight (after a pause, so no stale drag turns the view).
    void ResetTouchTracker() { m_touchResets++; }
    int touchResets() const { return m_touchResets; }

private:
    engine::Ref<engine::CharacterController> m_body;
    engine::Vector3 m_velocity{0, 0, 0};
    bool m_gravityOn = true;
    int m_touchResets = 0;
};
