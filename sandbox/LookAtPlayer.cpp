#include "sandbox/LookAtPlayer.h"

#include "sandbox/HealthItem.h"
#include "sandbox/SandboxMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void LookAtPlayer::LateUpdate()
{
    // The player is where its health sits; the scene's registry knows it once the player is placed.
    if (!SandboxMgr::Instance || !SandboxMgr::Instance->playerHealth) return;
    const engine::Vector3 player = SandboxMgr::Instance->playerHealth->transform()->position();
    const engine::Vector3 own = transform()->position();
    const engine::Vector3 target(player.x, own.y, player.z);
    // Straight above or below: no direction to turn to, keep the last one.
    if ((target - own).sqrMagnitude() < 1e-8f) return;
    transform()->LookAt(target);
}
