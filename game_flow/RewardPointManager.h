#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game_flow/ResourceType.h"
#include "gamecore/CPosition3.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class GameObject;
}

namespace TolvarEngine
{
class CResourcesPool;
}

class CWorld;
class RewardPointPoolId;

/// Spawns the reward pick-ups on the ground around the player while the host offers rewarded videos:
/// a bed near the player first, then meat, diamonds and stone apart from each other, up to maxPoints.
class RewardPointManager : public CSceneComponent
{
public:
    /// The first pick-up lies at most this far from the player.
    static constexpr float C_FIRST_DISTANCE = 10.0f;
    /// No pick-up lies closer than this to another.
    static constexpr float C_SPACING = 8.0f;
    /// Seconds between refills.
    static constexpr float C_REFILL_SECONDS = 5.0f;

    /// Pick-ups in the world at a time, the bed included.
    int maxPoints = 5;
    /// One pooled template per resource; set by the scene.
    std::vector<engine::Ref<RewardPointPoolId>> templates;
    std::map<int, std::unique_ptr<TolvarEngine::CResourcesPool>> poolDatabase;
    /// The pick-ups in the world, in spawn order.
    std::vector<engine::Ref<engine::GameObject>> pointList;
    engine::Ref<CWorld> world;

    RewardPointManager();
    /// A copy shares the settings, not the pools or the pick-ups.
    RewardPointManager(const RewardPointManager& pOther);
    ~RewardPointManager() override;

    void Awake() override;

    /// The level around the player exists: the spawner starts once per scene when rewards are offered.
    void OnWorldGenerated();
    /// A pick-up from the pool of that id (told it was taken); null when there is no such pool.
    engine::Ref<engine::GameObject> Get(int pId, bool pSetActive);
    void GenerateReward(ResourceType pType, const CPosition3& pPosition);
    /// Meat, diamonds or stone; never a bed.
    void GenerateRanomReward(const CPosition3& pPosition);
    /// Gives a pick-up back to its pool (optionally under this object); nothing for anything else.
    void Return(const engine::Ref<engine::GameObject>& pObject, bool pToHolder);
    void RemoveReward(const engine::Ref<engine::GameObject>& pObject);

    bool spawning() const { return m_spawning; }

private:
    engine::Routine SpawnRoutine();
    std::optional<CPosition3> RandomSurface() const;
    float DistanceToPlayer(const CPosition3& pPosition) const;
    bool NearAnotherPoint(const CPosition3& pPosition) const;

    bool m_spawning = false;
};
