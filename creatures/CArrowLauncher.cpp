/*
 * Fires arrows from a fixed ring, reusing them in turn instead of creating new ones. A shot frees
 * the next arrow from whatever it hangs on, tints and places it, then looks one unit ahead. A
 * target that close is either hit at once or refuses the shot; with nothing there the arrow is
 * launched. The ring moves on only after a shot that succeeded.
 */
#include "creatures/CArrowLauncher.h"

#include "creatures/CSceneObjectArrow.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gamecore/IGameController.h"
#include "gamecore/Layer.h"
#include "world/CUtility.h"
#include "world/CWorld.h"
#include "world/services/CDamageHardHandler.h"

namespace
{
// Not owned: Awake sets it and OnDestroy clears it.
CArrowLauncher* current = nullptr;
}

CArrowLauncher* CArrowLauncher::Current()
{
    return current;
}

void CArrowLauncher::Awake()
{
    CSceneComponent::Awake();
    current = this;
}

void CArrowLauncher::OnDestroy()
{
    // A newer launcher may already have taken the place in its own Awake, and destroying the old
    // one must not clear that.
    if (current == this) current = nullptr;
}

bool CArrowLauncher::ShootArrow(const engine::Ref<engine::Transform>& pShooter, IDamageable* pShooterDamageable,
                                const engine::Vector3& pPosition, const engine::Quaternion& pRotation,
                                const engine::Vector2& pOffsetUV, EBlockType pArrowType)
{
    // Also keeps the remainder below from dividing by zero.
    if (arrows.empty()) return false;
    // nextArrow and arrows are both public, so the index is brought back into range before use: 12
    // with ten arrows becomes 2.
    nextArrow %= static_cast<int>(arrows.size());
    const engine::Ref<CSceneObjectArrow> arrow = arrows[static_cast<std::size_t>(nextArrow)];
    if (!arrow) return false;
    // The eleventh shot reuses the first arrow wherever it is: out of the creature or cell it stuck in.
    arrow->Detach();
    arrow->transform()->SetParent(container);

    // The bow's material tints its arrows.
    if (arrow->mesh && arrow->mesh->sharedMesh() && (pOffsetUV - arrow->offsetUV).sqrMagnitude() > 0.0f)
    {
        // The coordinates still carry the arrow's last offset, so only the difference is added:
        // going from 0.25 to 0.5 shifts them by 0.25.
        const std::shared_ptr<engine::Mesh> mesh = arrow->mesh->sharedMesh();
        std::vector<engine::Vector2> uvs = mesh->uv();
        for (auto& uv : uvs) uv += pOffsetUV - arrow->offsetUV;
        mesh->SetUVs(0, std::move(uvs));
    }
    arrow->offsetUV = pOffsetUV;
    arrow->transform()->SetPositionAndRotation(pPosition, pRotation);
    arrow->SetActive(true);

    engine::RaycastHit hit;
    const engine::Vector3 forward = arrow->transform()->forward();
    if (engine::Physics::Raycast(pPosition, forward, hit, 1.0f, LayerMasks::ProjectileCollision,
                                 engine::QueryTriggerInteraction::Ignore))
    {
        IGameController* game = IGameController::Current();
        engine::Ref<CWorld> world = game ? game->world() : engine::Ref<CWorld>{};
        const DamagedObjectInfo target = CUtility::GetDamagedObjectInfo(hit, world ? world.Get() : nullptr);
        CDamageHandlerBase* holder = target.damageHandler.get();
        // A hit on something that cannot be damaged, or whose handler is of the hard or immortal
        // kind, refuses the shot. The arrow is hidden again, and the next shot takes the same one.
        if (!target.damageable || dynamic_cast<CDamageHardHandler*>(holder) != nullptr ||
            dynamic_cast<CDamageImmortalHandler*>(holder) != nullptr)
        {
            arrow->SetActive(false);
            return false;
        }
        // The arrow is set a third of a unit ahead of the start, whatever the distance of the hit.
        arrow->transform()->SetPosition(pPosition + forward / 3.0f);
        arrow->SetShooter(pShooter, pShooterDamageable);
        arrow->OnArrowHit(hit, pArrowType);
    }
    else
        arrow->Shoot(arrowForce, pShooter, pShooterDamageable, pArrowType);
    // Both the near hit and the launch arrive here; with ten arrows, index 9 wraps to 0.
    nextArrow = (nextArrow + 1) % static_cast<int>(arrows.size());
    return true;
}
