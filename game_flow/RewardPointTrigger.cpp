/*
 * Offers a pick-up's resource when the player touches it and asks the reward manager to remove the
 * pick-up once the player is far away. Both steps end quietly when the controller they need is
 * absent.
 */
#include "game_flow/RewardPointTrigger.h"

#include "engine/core/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game_flow/CGameController.h"
#include "game_flow/RewardController.h"
#include "game_flow/RewardPointManager.h"
#include "game_flow/RewardPointPoolId.h"

#include <stdexcept>

TolvarEngine::CPoolControllerBase* RewardPointPoolId::GetPoolController()
{
    throw std::logic_error("reward pick-ups have no pool controller");
}

void RewardPointTrigger::OnTriggerEnter(engine::Collider& pOther)
{
    if (!pOther.CompareTag("Player") || RewardController::IsNull()) return;
    RewardController::Instance()->ShowResourceReward(gameObject(), type);
}

void RewardPointTrigger::FixedUpdate()
{
    if (CGameController::IsNull()) return;
    const engine::Ref<CGameController> game = CGameController::Instance();
    if (!game || !game->playerTransformRef || !game->rewardPointManager) return;
    // Full 3D distance, so height counts too. The test is strict: at exactly 40 the pick-up stays,
    // at 40.5 it goes.
    if (engine::Vector3::Distance(game->playerTransformRef->position(), transform()->position()) >
        C_REMOVE_DISTANCE)
        game->rewardPointManager->RemoveReward(gameObject());
}
