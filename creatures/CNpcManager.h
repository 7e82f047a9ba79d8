#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "blocks/EBlockType.h"
#include "creatures/CConfigNPC.h"
#include "creatures/CEnemyWaveManager.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "framework/pool/CPoolControllerBase.h"
#include "gamecore/CPosition2.h"
#include "gamecore/CSceneComponent.h"
#include "world/services/EMovingState.h"
#include "world/services/INpcManager.h"
#include "world/storage/SerializedNPCs.h"

class CNpcBase;
class CWorld;

/// The creatures of a running world: the list of creatures handed out, the creature pool, the weighted
/// choice of what spawns where, the population cap, creatures parked until their ground is shown, pausing,
/// and saving and restoring them with the world.
class CNpcManager : public CSceneComponent, public INpcManager
{
public:
    /// Seconds between spawn attempts (set by the scene; none when 0).
    float spawningTimer = 0.0f;
    /// Blocks a creature may stand on when spawned (set by the scene).
    std::vector<EBlockType> spawningBlocks;
    /// The creature pool: one template per type (set by the scene).
    TolvarEngine::CPoolControllerBase poolManager;

    /// Every creature handed out and not yet returned, in spawn order.
    std::vector<engine::Ref<CNpcBase>> npcList;

    CNpcManager() = default;
    CNpcManager(const CNpcManager&) = delete;
    CNpcManager& operator=(const CNpcManager&) = delete;

    void Awake() override;

    SerializedNPCs* Save() override;
    void Load(const SerializedNPCs* pNpcData, int pVersion) override;
    void OnChunkLoaded(const CPosition3& pChunkCorner) override;
    void RemoveNpcsAtChunk(const CPosition3& pChunkCorner) override;
    engine::Ref<CNpcBase> GenerateRandomNpcOnBlock(int pX, int pY, int pZ) override;

    /// The level around the player exists: the spawning routine starts.
    void OnWorldGenerated();
    /// Enemies leave the player alone for that many seconds of game time (nothing while there are none).
    void IgnorePlayerFor(float pSeconds);
    /// Pauses or resumes every creature.
    void OnPause(bool pPaused);
    void OnDayStart();
    void OnNightStart();

    engine::Ref<CNpcBase> GenerateRandomNPC(const engine::Vector3& pPosition, bool pCheckDistances,
                                            bool pCheckGround, bool pSearchHeight);
    engine::Ref<CNpcBase> GenerateRandomNPC(ENpcCategory pCategory, const engine::Vector3& pPosition,
                                            bool pCheckDistances, bool pCheckGround, bool pSearchHeight);
    engine::Ref<CNpcBase> GenerateNPC(ENpcType pType, engine::Vector3 pPosition, const engine::Quaternion& pRotation,
                                      const engine::Vector3& pVelocity, bool pCheckDistances, bool pCheckGround,
                                      bool pSearchHeight, bool pIgnoreConditions, EMovingState pState,
                                      std::int16_t pHealth, std::int16_t pArmor, bool pClimbing);
    /// Accepts a placed creature unless its body overlaps something.
    bool OnNpcGenerated(const engine::Ref<CNpcBase>& pNpc);
    /// The creature leaves the list and goes back to the pool.
    void OnNpcDied(const engine::Ref<CNpcBase>& pNpc);

    /// The population cap: (2 x visibility + 1)^2 x 0.7, rounded half to even.
    int maxNpcCount() const;
    /// Friendly or enemy, by the game mode.
    ENpcCategory randomCategory() const;
    /// The types allowed on the current day, in table order.
    std::vector<std::pair<ENpcType, SNpcGeneratorData>> possibleNpcsToGenerate() const;
    /// The weighted choice among the candidates; None when there are none.
    ENpcType GetRandomNPC(const std::vector<ENpcType>& pCandidates) const;

    CEnemyWaveManager waveManager;

    bool worldGenerated = false;
    bool paused = false;
    float lastIgnoreSeconds = 0.0f;

private:
    struct CPosition2Hash
    {
        std::size_t operator()(const CPosition2& pKey) const;
    };

    void SetCanAttackAtPlayerToAllZombies(bool pCan);
    bool IsParked(const engine::Ref<CNpcBase>& pNpc) const;
    /// Whether what a creature at that cell stands or falls on is shown (otherwise it is parked).
    static bool GroundShown(CWorld& pWorld, const CPosition3& pCell);

    /// Set while stored creatures are put back.
    bool loading = false;
    /// Stored creatures parked before they were put back.
    std::vector<engine::Ref<CNpcBase>> restored;
    engine::Routine SpawningRoutine();

    /// Creatures kept back until the first chunk of their column is shown.
    std::unordered_map<CPosition2, std::vector<engine::Ref<CNpcBase>>, CPosition2Hash> npcToActivate;
    SerializedNPCs serializedNpcs;
};
