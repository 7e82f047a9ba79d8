/*
 * Keeps a limited number of reward pick-ups in the world, drawn from one object pool per resource.
 * Awake builds the pools, OnWorldGenerated starts a single coroutine, and that coroutine places a
 * bed and then refills the world at intervals. pointList is the shared record: its size limits the
 * refills and its entries keep new pick-ups at a distance, so pick-ups must leave through
 * RemoveReward to free their place.
 */
#include "game_flow/RewardPointManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/pool/CResourcesPool.h"
#include "game_flow/CGameController.h"
#include "game_flow/RewardPointPoolId.h"
#include "world/CWorld.h"

namespace
{
engine::Ref<CGameController> Game()
{
    return CGameController::IsNull() ? nullptr : CGameController::Instance();
}
} // namespace

RewardPointManager::RewardPointManager() = default;

// Written by hand because the pools are held by unique_ptr and can't be copied. The copy starts
// with no pools, no pick-ups and no spawner, and builds its own pools in Awake.
RewardPointManager::RewardPointManager(const RewardPointManager& pOther)
    : CSceneComponent(pOther), maxPoints(pOther.maxPoints), templates(pOther.templates)
{
}

RewardPointManager::~RewardPointManager() = default;

void RewardPointManager::Awake()
{
    if (const engine::Ref<CGameController> game = Game()) world = game->worldRef;
    pointList.clear();
    for (const engine::Ref<RewardPointPoolId>& poolTemplate : templates)
    {
        // Pools are looked up by the number of the resource type, so the bed template must carry
        // id 100, meat 101 and so on; id 0 counts as not set.
        if (!poolTemplate || poolTemplate->GetId() == 0) continue;
        const int id = poolTemplate->GetId();
        // The first template with an id wins; later ones are logged and skipped.
        if (poolDatabase.contains(id))
        {
            engine::log::Error("ID重复");
            continue;
        }
        poolDatabase.emplace(id, std::make_unique<TolvarEngine::CResourcesPool>(
                                     poolTemplate, poolTemplate->PoolSize(), transform()));
    }
}

void RewardPointManager::OnWorldGenerated()
{
    // A spawner the scene switched off spawns nothing.
    if (m_spawning || !isActiveAndEnabled()) return;
    const engine::Ref<CGameController> game = Game();
    if (!game || !game->host.getReward || !game->host.getReward()) return;
    // Set only once the host offers rewards, so a call that came too early can be repeated, while
    // a second spawner can't start.
    m_spawning = true;
    StartRoutine(SpawnRoutine());
}

engine::Ref<engine::GameObject> RewardPointManager::Get(int pId, bool pSetActive)
{
    const auto found = poolDatabase.find(pId);
    if (found == poolDatabase.end()) return {};
    engine::Ref<RewardPointPoolId> copy = found->second->Get<RewardPointPoolId>(pSetActive);
    if (!copy) return {};
    copy->OnGetFromPool();
    return copy->gameObject();
}

void RewardPointManager::GenerateReward(ResourceType pType, const CPosition3& pPosition)
{
    // The enum value serves as the pool id. A failed draw leaves pointList untouched, which
    // SpawnRoutine uses to notice that nothing was placed.
    const engine::Ref<engine::GameObject> point = Get(static_cast<int>(pType), true);
    if (!point)
    {
        engine::log::Error("RewardPointManager: no pick-up of type " + ToString(pType));
        return;
    }
    point->transform()->SetPositionAndRotation(pPosition.ToVector3(), engine::Quaternion::identity());
    pointList.push_back(point);
}

void RewardPointManager::GenerateRanomReward(const CPosition3& pPosition)
{
    // The upper bound is excluded, so the draw is 1, 2 or 3 and the default case is stone with the
    // same chance as the others.
    switch (engine::Random::Range(1, 4))
    {
    case 1:
        GenerateReward(ResourceType::Meat, pPosition);
        break;
    case 2:
        GenerateReward(ResourceType::Diamond, pPosition);
        break;
    default:
        GenerateReward(ResourceType::Stone, pPosition);
        break;
    }
}

void RewardPointManager::Return(const engine::Ref<engine::GameObject>& pObject, bool pToHolder)
{
    if (!pObject) return;
    const engine::Ref<RewardPointPoolId> poolId = pObject->GetComponent<RewardPointPoolId>();
    if (!poolId) return;
    const auto found = poolDatabase.find(poolId->GetId());
    if (found == poolDatabase.end()) return;
    // Told while it is still out of the pool, and only after its id is known to belong here.
    poolId->OnReturnToPool();
    if (pToHolder) pObject->transform()->SetParent(transform(), false);
    found->second->Return(poolId);
}

void RewardPointManager::RemoveReward(const engine::Ref<engine::GameObject>& pObject)
{
    Return(pObject, false);
    // Frees the slot, so a later refill may place a new pick-up, also near the old spot.
    std::erase(pointList, pObject);
}

std::optional<CPosition3> RewardPointManager::RandomSurface() const
{
    return world ? world->randomPositionOnTop() : std::nullopt;
}

float RewardPointManager::DistanceToPlayer(const CPosition3& pPosition) const
{
    const engine::Ref<CGameController> game = Game();
    // Zero passes the first pick-up's distance test, so without a player the bed goes to the first
    // surface found instead of the search going on forever.
    if (!game || !game->playerTransformRef) return 0.0f;
    return engine::Vector3::Distance(game->playerTransformRef->position(), pPosition.ToVector3());
}

bool RewardPointManager::NearAnotherPoint(const CPosition3& pPosition) const
{
    return std::any_of(pointList.begin(), pointList.end(),
                       [&](const engine::Ref<engine::GameObject>& pPoint)
                       {
                           // Strictly less: a spot exactly 8 units away is accepted.
                           return pPoint && engine::Vector3::Distance(pPoint->transform()->position(),
                                                                      pPosition.ToVector3()) < C_SPACING;
                       });
}

engine::Routine RewardPointManager::SpawnRoutine()
{
    // The first pick-up is a bed close to the player, so every world shows what pick-ups are.
    std::optional<CPosition3> position = RandomSurface();
    // Tries one spot per frame, so a long search doesn't stall the game. A spot 12 units away is
    // drawn again, one at 10 is taken.
    while (!position || DistanceToPlayer(*position) > C_FIRST_DISTANCE)
    {
        position = RandomSurface();
        co_await engine::NextFrame{};
    }
    GenerateReward(ResourceType::Bed, *position);
    co_await engine::Seconds{1.0f};

    for (;;)
    {
        while (true)
        {
            // Looked up anew each frame, since the controller may go away during the wait; without
            // one there is no pause to wait for.
            const engine::Ref<CGameController> game = Game();
            if (!game || !game->paused()) break;
            co_await engine::NextFrame{};
        }
        // With maxPoints at 5 the first pass adds four to the bed; after two are taken, the next
        // adds two. The cast keeps the comparison signed, so a negative limit means no refill.
        while (static_cast<int>(pointList.size()) < maxPoints)
        {
            position = RandomSurface();
            while (!position || NearAnotherPoint(*position))
            {
                position = RandomSurface();
                co_await engine::NextFrame{};
            }
            // Without a pool for the drawn kind nothing was placed; the next refill tries again.
            const std::size_t placed = pointList.size();
            GenerateRanomReward(*position);
            // Leads to the timed wait below; looping on instead could spin without ever yielding,
            // because a good first spot skips the frame wait above.
            if (pointList.size() == placed) break;
        }
        engine::log::Info("点位生成完成");
        co_await engine::Seconds{C_REFILL_SECONDS};
    }
}
