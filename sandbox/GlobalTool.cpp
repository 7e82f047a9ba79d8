/*
 * Runs delayed actions from one persistent object and answers questions of distance, navigation
 * and placement. DelayInvoke queues an entry with its due time; Update takes the due entries out
 * of the queue and then runs them. The other helpers keep no state, and several measure from the
 * player's position.
 */
#include "sandbox/GlobalTool.h"

#include "sandbox/player/Player.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

engine::Ref<GlobalTool> GlobalTool::instance;

GlobalTool& GlobalTool::Instance()
{
    if (!instance)
    {
        engine::Ref<engine::GameObject> go = engine::GameObject::Create("GlobalTool");
        instance = go->AddComponent<GlobalTool>();
        DontDestroyOnLoad(go);
    }
    return *instance;
}

void GlobalTool::DelayInvoke(float pDelay, std::function<void()> pAction,
                             const engine::Ref<engine::Object>& pOwner)
{
    if (!pAction) return;
    // An owner that is gone and an owner never given both test as empty in Update. This flag tells
    // them apart, so only the first drops the action.
    const bool owned = pOwner.control() != nullptr;
    Instance().m_pending.push_back(
        {engine::Time::unscaledTime() + pDelay, std::move(pAction), pOwner, owned});
}

bool GlobalTool::CalculatePath(const engine::NavMeshAgent* pAgent, const engine::Component* pTarget)
{
    if (!pAgent || !pAgent->isActiveAndEnabled() || !pAgent->isOnNavMesh()) return false;
    if (!pTarget || !pTarget->CompareTag("Player")) return true;
    engine::NavMeshPath path;
    return engine::NavMesh::CalculatePath(pAgent->transform()->position(), pTarget->transform()->position(),
                                          pAgent->areaMask(), path) &&
           path.status() == engine::NavMeshPathStatus::PathComplete;
}

bool GlobalTool::CanPlaceItem(engine::Vector3 pPos, float pDistance)
{
    engine::NavMeshHit hit;
    // The area constant is an index while the query takes a mask, hence the shift.
    return engine::NavMesh::SamplePosition(pPos, hit, pDistance, 1 << engine::NavMesh::kWalkableArea);
}

void GlobalTool::Update()
{
    const float now = engine::Time::unscaledTime();
    std::vector<std::function<void()>> due;
    std::erase_if(m_pending,
                  [&](SPending& pEntry)
                  {
                      // Tested before the due time, so the entry of a gone owner leaves at the
                      // next Update instead of waiting for its turn.
                      if (pEntry.owned && !pEntry.owner) return true;
                      if (pEntry.due > now) return false;
                      // Actions due in the same frame run in the order they were queued, not by
                      // due time.
                      due.push_back(std::move(pEntry.action));
                      return true;
                  });
    // Taken out first: an action may schedule the next one.
    for (auto& action : due)
        action();
}

float GlobalTool::DamageRatio(engine::Vector3 pPos1, engine::Vector3 pPos2, float pRange, bool pOnlyHor)
{
    if (pOnlyHor) pPos2.y = pPos1.y;
    const float d = GetDistance(pPos1, pPos2);
    // With range 10, distance 5 gives 1, distance 6 gives 0.4 and distance 12 gives 0: the ratio
    // drops from 1 to just under 0.5 past half the range.
    const float r = d <= pRange / 2.0f ? 0.0f : d / pRange;
    return 1.0f - std::min(r, 1.0f);
}

float GlobalTool::GetDistance(engine::Vector3 pPos1, engine::Vector3 pPos2)
{
    return engine::Vector3::Distance(pPos1, pPos2);
}

engine::Vector3 GlobalTool::GetDirection(engine::Vector3 pPos1, engine::Vector3 pPos2)
{
    // Not normalised: its length is the distance.
    return pPos2 - pPos1;
}

bool GlobalTool::SafeDistance(engine::Vector3 pPos, float pDistance)
{
    const engine::Vector3 player = Player::Position();
    pPos.y = player.y;
    return GetDistance(player, pPos) > pDistance;
}

bool GlobalTool::SafeDistance(engine::Vector3 pPos, float pDistance, const engine::Component* pItem)
{
    const engine::Vector3 from = pItem ? pItem->transform()->position() : Player::Position();
    return GetDistance(from, pPos) > pDistance;
}

bool GlobalTool::SafePlacePoint(engine::Vector3 pPos, float pDistance, engine::Vector3& pPoint)
{
    const engine::Vector3 player = Player::Position();
    engine::Vector3 level = pPos;
    level.y = player.y;
    // For pPos 10 away and pDistance 3 the point lies 7 along the player's forward, which need not
    // be towards pPos. For pPos 5 away it would lie only 2 ahead, and the distance check below
    // refuses it.
    const float c = std::clamp(GetDistance(player, level) - pDistance, 0.0f, 99.0f);
    pPoint = player + Player::forward() * c;
    if (!CanPlaceItem(pPoint, 1.0f)) return false;
    if (GetDistance(player, pPoint) <= pDistance) return false;
    // The checks above use the point before this change of height. On false pPoint has been
    // overwritten too, so callers must go by the result.
    pPoint.y = pPos.y;
    return true;
}
