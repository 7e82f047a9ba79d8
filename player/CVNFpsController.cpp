#include "player/CVNFpsController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

void CVNFpsController::Awake()
{
    CSceneComponent::Awake();
    m_body = GetComponent<engine::CharacterController>();
    enabledMove = true;
}

void CVNFpsController::FixedUpdate()
{
    if (!m_body || !m_gravityOn) return;
    const float dt = engine::Time::deltaTime();
    if (m_body->isGrounded() && m_velocity.y < 0.0f) m_velocity.y = -1.0f;
    m_velocity.y = std::max(m_velocity.y - gravity * dt, -maxFallSpeed);
    m_body->Move(engine::Vector3(0.0f, m_velocity.y * dt, 0.0f));
}

bool CVNFpsController::isGrounded() const
{
    return m_body && m_body->isGrounded();
}

void CVNFpsController::DeactivateGravity()
{
    m_gravityOn = false;
    m_velocity = {0, 0, 0};
}

void CVNFpsController::ActivateGravity()
{
    m_gravityOn = true;
}
