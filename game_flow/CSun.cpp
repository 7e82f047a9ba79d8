/*
 * Carries the sun around a centre that follows the player. Start takes the target and the speed
 * from the game controller and stores the offset from the centre. Each unpaused late update puts
 * that offset on the centre's new place, turns the sun and stores the offset again, so it keeps
 * its distance while the player walks.
 */
#include "game_flow/CSun.h"

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/scene/Transform.h"
#include "game_flow/CDayController.h"
#include "game_flow/CGameController.h"

void CSun::Start()
{
    if (!CGameController::IsNull())
    {
        engine::Ref<CGameController> game = CGameController::Instance();
        targetTransform = game->playerTransformRef;
        // A cycle of 720 seconds gives 0.5 degrees per second; without a positive length the speed
        // keeps its previous value.
        if (game->dayControllerRef && game->dayControllerRef->totalSeconds > 0.0f)
            speed = 360.0f / game->dayControllerRef->totalSeconds;
    }
    relativeDistance = transform()->position() - targetPosition();
}

void CSun::LateUpdate()
{
    if (!CGameController::IsNull() && CGameController::Instance()->paused()) return;
    Move(engine::Time::deltaTime());
}

void CSun::Move(float pDeltaTime)
{
    const engine::Vector3 p = targetPosition();
    transform()->SetPosition(p + relativeDistance);
    transform()->RotateAround(p, engine::Vector3(0.0f, 0.0f, 1.0f), speed * pDeltaTime);
    relativeDistance = transform()->position() - p;
}

float CSun::Intensity() const
{
    return sunLight ? sunLight->intensity : 0.0f;
}

engine::Vector3 CSun::targetPosition() const
{
    if (!targetTransform) return {0.0f, height, 0.0f};
    const engine::Vector3 target = targetTransform->position();
    return {target.x, height, target.z};
}

void CSun::SetIntensity(float pDelta)
{
    if (!sunLight) return;
    // With a full intensity of 1, a pDelta of 0.25 gives 0.75.
    sunLight->intensity = (1.0f - pDelta) * intensity;
    sunLight->SetEnabled(sunLight->intensity > 0.0f);
}
