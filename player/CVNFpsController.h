#pragma once

#include "player/CFirstPersonController.h"
#include "world/services/IFpsController.h"

/// The game's movement controller: the first-person walk, held still while the level around the player is
/// being built.
class CVNFpsController : public CFirstPersonController, public IFpsController
{
public:
    void FixedUpdate() override;

    bool isGrounded() const override;
    /// Holds the body where it is (the world around it is still being built).
    void DeactivateGravity();
    void ActivateGravity();
    bool gravityActive() const { return m_gravityOn; }
    /// Forgets the touches in flight (after a pause, so no stale drag turns the view).
    void ResetTouchTracker();
    int touchResets() const { return m_touchResets; }

private:
    bool m_gravityOn = true;
    int m_touchResets = 0;
};
