#include "sandbox/SandboxPaper.h"

#include "sandbox/HealthItem.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

void SandboxPaper::Awake()
{
    // The figure's flat picture, wherever it hangs below the unit.
    renderer = GetComponentInChildren<engine::Renderer>();
    SandboxFighter::Awake();
}

void SandboxPaper::StartAttack()
{
    if (atk == SandboxAtk::Melee && TargetAlive()) target->Hurt(static_cast<float>(atkDamage));
}
