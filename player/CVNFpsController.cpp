#include "player/CVNFpsController.h"

void CVNFpsController::FixedUpdate()
{
    if (!m_gravityOn) return;
    BaseFixedUpdate();
}

bool CVNFpsController::isGrounded() const
{
    return m_CharacterController && m_CharacterController->isGrounded();
}

void CVNFpsController::DeactivateGravity()
{
    m_gravityOn = false;
    m_MoveDir = engine::Vector3::zero();
}

void CVNFpsController::ActivateGravity()
{
    m_gravityOn = true;
}

void CVNFpsController::ResetTouchTracker()
{
    touchController.Reset();
    ++m_touchResets;
}
