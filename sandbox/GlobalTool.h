#pragma once
// Helpers of the sandbox: unscaled delayed actions on a persistent object, navigation and distance rules.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Component;
class NavMeshAgent;
} // namespace engine

#include <functional>
#include <vector>

class GlobalTool : public engine::Behaviour
{
public:
    static engine::Ref<GlobalTool> instance;

    /// The component on the persistent object "GlobalTool", made on first use.
    static GlobalTool& Instance();

    /// Runs pAction once after pDelay seconds of unscaled time; the pending action survives scene loads.
    /// With an owner it is dropped once the owner is gone, so it never calls into a released object.
    static void DelayInvoke(float pDelay, std::function<void()> pAction,
                            const engine::Ref<engine::Object>& pOwner = {});

    /// Whether a unit's agent may go for the target: never while the agent is off the nav mesh; always for a
    /// target not tagged "Player"; for the player only when a complete path reaches it.
    static bool CalculatePath(const engine::NavMeshAgent* pAgent, const engine::Component* pTarget);
    /// Whether the nav mesh (walkable area) has a point within pDistance of pPos.
    static bool CanPlaceItem(engine::Vector3 pPos, float pDistance);
    /// Whether pPos lies farther than pDistance from the player, horizontally.
    static bool SafeDistance(engine::Vector3 pPos, float pDistance);
    /// Whether pPos lies farther than pDistance from the item (the player when there is none), in 3D.
    static bool SafeDistance(engine::Vector3 pPos, float pDistance, const engine::Component* pItem);
    /// The point ahead of the player, pDistance short of pPos's horizontal distance, on the nav mesh and
    /// farther than pDistance from the player, at pPos's height; false when there is none.
    static bool SafePlacePoint(engine::Vector3 pPos, float pDistance, engine::Vector3& pPoint);

    /// 1 up to half the range, then 1 - distance / range, 0 at and beyond the range; horizontal distance
    /// only when pOnlyHor.
    static float DamageRatio(engine::Vector3 pPos1, engine::Vector3 pPos2, float pRange, bool pOnlyHor);
    static float GetDistance(engine::Vector3 pPos1, engine::Vector3 pPos2);
    static engine::Vector3 GetDirection(engine::Vector3 pPos1, engine::Vector3 pPos2);

    void Update() override;

    /// Actions waiting, for tests.
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    struct SPending
    {
        float due;
        std::function<void()> action;
        engine::Ref<engine::Object> owner;
        bool owned;
    };
    std::vector<SPending> m_pending;
};
