#include "creatures/CPlayerCollisionController.h"

#include "creatures/CEnemyNpc.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void CPlayerCollisionController::OnTriggerEnter(engine::Collider& pOther)
{
    // The enemy may be touched through one of its hit boxes below its root.
    if (engine::Ref<CEnemyNpc> enemy = pOther.gameObject()->GetComponentInParent<CEnemyNpc>())
        enemy->SetLookingDirection(transform()->position());
}
