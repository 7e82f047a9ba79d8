/*
 * Chooses, places, tracks and stores the creatures of the running world. Random requests go from a
 * category to a weighted type and end, like stored and explicit ones, in GenerateNPC, which
 * applies the cap and the requested place tests before taking a creature from the pool. A creature
 * whose ground is not shown yet waits switched off in npcToActivate until OnChunkLoaded wakes its
 * column. npcList holds everything handed out, waiting creatures included, and OnNpcDied takes a
 * creature out of every list before it returns to the pool. The timed spawning starts only with
 * OnWorldGenerated.
 */
#include "creatures/CNpcManager.h"

#include <algorithm>
#include <cmath>

#include "creatures/CEnemyNpc.h"
#include "creatures/CNpcBase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gamecore/IGameController.h"
#include "gamecore/Layer.h"
#include "world/CBlock.h"
#include "world/CChunk.h"
#include "world/CConfigDebug.h"
#include "world/CWorld.h"
#include "world/generation/CLevelGenerator.h"
#include "world/services/IDayController.h"

using engine::Vector3;

namespace
{
// Can be null, so the helpers below fall back to daytime, day 1 and survival mode.
IGameController* Game()
{
    return IGameController::Current();
}

bool IsDay()
{
    IDayController* day = Game() ? Game()->dayController() : nullptr;
    return day == nullptr || day->isDay();
}

int DayCount()
{
    IDayController* day = Game() ? Game()->dayController() : nullptr;
    return day ? day->dayCount() : 1;
}

EGameMode Mode()
{
    return Game() ? Game()->gameMode() : EGameMode::SurvivalMode;
}

// Drops the height: creatures wait per column, so the first chunk reported for a column wakes all
// of them, whatever its y. The key's y holds the world z.
CPosition2 ColumnKey(const CPosition3& pChunkCorner)
{
    return {pChunkCorner.x, pChunkCorner.z};
}
} // namespace

// The casts to unsigned make negative coordinates wrap in a defined way. The product is taken
// before the XOR, so swapped coordinates differ: (1, 0) gives 397 and (0, 1) gives 1.
std::size_t CNpcManager::CPosition2Hash::operator()(const CPosition2& pKey) const
{
    return static_cast<std::size_t>(static_cast<std::uint32_t>(pKey.x) * 397u ^ static_cast<std::uint32_t>(pKey.y));
}

void CNpcManager::Awake()
{
    CSceneComponent::Awake();
    serializedNpcs.Init();
    poolManager.Init();
}

// --- The cap and the choice ---------------------------------------------------------------------------------

int CNpcManager::maxNpcCount() const
{
    engine::Ref<CLevelGenerator> level = Game() ? Game()->levelGenerator() : engine::Ref<CLevelGenerator>{};
    // Side of the square of visible chunks around the centre one: a visibility of 3 gives 7, so 49
    // chunks. Without a level it counts as 1, which gives 9 chunks.
    const int n = 2 * (level ? level->chunksVisibility() : 1) + 1;
    const float cap = static_cast<float>(n * n) * CConfigNPC::MAX_NPC_COUNT_PER_CHUNK;
    const double rounded = std::nearbyint(static_cast<double>(cap));
    // Compared as a double before the cast, so a large product ends at the limit and cannot
    // overflow the int.
    return rounded >= CConfigNPC::MAX_LIMIT_NPC_COUNT ? CConfigNPC::MAX_LIMIT_NPC_COUNT : static_cast<int>(rounded);
}

// In survival the draw covers the whole creature probability and its lower part belongs to the
// friendly ones: with a total of 10 and a friendly part of 3, a draw of 2 is friendly and one of 3
// or more is an enemy. A mode other than survival and creative gives None, which GenerateRandomNPC
// refuses.
ENpcCategory CNpcManager::randomCategory() const
{
    switch (Mode())
    {
    case EGameMode::SurvivalMode:
        return engine::Random::Range(0.0f, CConfigNPC::NPC_PROBABILITY_PER_CHUNK) >=
                       CConfigNPC::FRIENDLY_NPC_PROBABILITY_PER_CHUNK
                   ? ENpcCategory::Enemy
                   : ENpcCategory::Friendly;
    case EGameMode::CreativeMode:
        return ENpcCategory::Friendly;
    default:
        return ENpcCategory::None;
    }
}

// The first day is inclusive: a type with minDaysCount 3 can already appear on day 3.
std::vector<std::pair<ENpcType, SNpcGeneratorData>> CNpcManager::possibleNpcsToGenerate() const
{
    std::vector<std::pair<ENpcType, SNpcGeneratorData>> possible;
    const int day = DayCount();
    for (const auto& entry : CConfigNPC::npcGeneratorData())
        if (entry.second.minDaysCount <= day) possible.push_back(entry);
    return possible;
}

// Weighted draw among the candidates that the current day allows. With weights 2, 3 and 5 the
// total is 10; a draw of 4 passes the first type, leaves 2, and 3 > 2 picks the second.
ENpcType CNpcManager::GetRandomNPC(const std::vector<ENpcType>& pCandidates) const
{
    std::vector<std::pair<ENpcType, float>> weights;
    float total = 0.0f;
    const bool isDay = IsDay();
    const int day = DayCount();
    for (const auto& [type, data] : possibleNpcsToGenerate())
    {
        if (std::find(pCandidates.begin(), pCandidates.end(), type) == pCandidates.end()) continue;
        const float weight = data.GetProbability(isDay, day);
        weights.emplace_back(type, weight);
        total += weight;
    }
    // Happens when the day rules out every candidate; GenerateNPC does not spawn None.
    if (weights.empty()) return ENpcType::None;
    float r = engine::Random::Range(0.0f, total);
    for (const auto& [type, weight] : weights)
    {
        if (weight > r) return type;
        r -= weight;
    }
    // Reached when the draw equals the total or rounding leaves a remainder after the last
    // subtraction.
    return weights.back().first;
}

// Runs without the height search, so an unsuitable block refuses the creature and does not move it
// elsewhere.
engine::Ref<CNpcBase> CNpcManager::GenerateRandomNpcOnBlock(int pX, int pY, int pZ)
{
    return GenerateRandomNPC(Vector3(static_cast<float>(pX), static_cast<float>(pY) + 0.6f, static_cast<float>(pZ)),
                             true, true, false);
}

engine::Ref<CNpcBase> CNpcManager::GenerateRandomNPC(const Vector3& pPosition, bool pCheckDistances,
                                                     bool pCheckGround, bool pSearchHeight)
{
    return GenerateRandomNPC(randomCategory(), pPosition, pCheckDistances, pCheckGround, pSearchHeight);
}

engine::Ref<CNpcBase> CNpcManager::GenerateRandomNPC(ENpcCategory pCategory, const Vector3& pPosition,
                                                     bool pCheckDistances, bool pCheckGround, bool pSearchHeight)
{
    engine::Ref<CWorld> world = Game() ? Game()->world() : engine::Ref<CWorld>{};
    // Stays All when there is no world or no chunk at the point; the candidates are then just the
    // ones common to all biomes.
    EBiomeType biome = EBiomeType::All;
    if (world)
        if (engine::Ref<CChunk> chunk = world->GetChunkByWorldPosition(CPosition3(pPosition))) biome = chunk->biomeType;
    if (pCategory == ENpcCategory::None)
    {
        engine::log::Warning(std::string("Nejsou specifikovane NPC pro biom") +
                             (biome == EBiomeType::All ? "All" : std::to_string(static_cast<int>(biome))));
        return {};
    }
    // The biome's own types come first, then those of every biome; a type found in both is kept
    // once.
    std::vector<ENpcType> candidates = CConfigNPC::Candidates(pCategory, biome);
    for (ENpcType type : CConfigNPC::Candidates(pCategory, EBiomeType::All))
        if (std::find(candidates.begin(), candidates.end(), type) == candidates.end()) candidates.push_back(type);
    const ENpcType type = GetRandomNPC(candidates);
    // Turned about the vertical axis only, so the creature stands upright.
    const auto rotation = engine::Quaternion::AngleAxis(static_cast<float>(engine::Random::Range(0, 360)), Vector3::up());
    return GenerateNPC(type, pPosition, rotation, Vector3::zero(), pCheckDistances, pCheckGround, pSearchHeight, false,
                       EMovingState::Standing, 0, 0, false);
}

// --- Spawning -----------------------------------------------------------------------------------------------

engine::Ref<CNpcBase> CNpcManager::GenerateNPC(ENpcType pType, Vector3 pPosition, const engine::Quaternion& pRotation,
                                               const Vector3& pVelocity, bool pCheckDistances, bool pCheckGround,
                                               bool pSearchHeight, bool pIgnoreConditions, EMovingState pState,
                                               std::int16_t pHealth, std::int16_t pArmor, bool pClimbing)
{
    // pIgnoreConditions lifts this debug switch and nothing else: the cap and the requested place
    // tests still apply.
    if (CConfigDebug::Get().noGenerateEnemies && !pIgnoreConditions) return {};
    const std::string name = NpcTypeName(pType);
    if (pType == ENpcType::None)
    {
        engine::log::Error("Cannot generate " + name);
        return {};
    }
    // Waiting creatures are in npcList too, so they use up the cap before they are seen.
    const int cap = maxNpcCount();
    if (static_cast<int>(npcList.size()) >= cap)
    {
        engine::log::Warning("Cannot generate new NPC, there is " + std::to_string(npcList.size()) + "/" +
                             std::to_string(cap) + " NPCs in world");
        return {};
    }
    // Only a notice: the spawn goes on.
    if (Mode() == EGameMode::CreativeMode && CConfigNPC::GetCategory(pType) == ENpcCategory::Enemy)
        engine::log::Warning("Generating enemy (" + name + ") in Creative mode!");

    engine::Ref<CWorld> world = Game() ? Game()->world() : engine::Ref<CWorld>{};
    if (pCheckDistances)
    {
        const engine::Ref<engine::Transform> player = Game() ? Game()->playerTransform() : engine::Ref<engine::Transform>{};
        // Distance on the ground plane. A point 30 below the player but 2 to the side counts as 2
        // away.
        auto flat = [](const Vector3& a, const Vector3& b) { return engine::Vector2(a.x - b.x, a.z - b.z).magnitude(); };
        if (player)
        {
            const engine::Ref<engine::Camera> camera = engine::Camera::main();
            bool inView = false;
            if (camera)
            {
                const Vector3 v = camera->WorldToViewportPoint(pPosition);
                // Viewport coordinates run from 0 to 1 across the screen, and a positive z lies in
                // front of the camera. The point must be both in view and near to be refused, so a
                // creature may appear close behind the player's back.
                inView = v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f;
            }
            if (inView && flat(pPosition, player->position()) < CConfigNPC::MIN_SPAWNING_DISTANCE_FROM_PLAYER)
            {
                engine::log::Warning("Cannot generate " + name + ", it will be too close to player");
                return {};
            }
        }
        // Only the last bed in the list counts, and here the distance alone decides, in view or
        // not.
        if (world && !world->bedPositions.empty())
            if (flat(pPosition, world->bedPositions.back().ToVector3()) < CConfigNPC::MIN_SPAWNING_DISTANCE_FROM_BED)
            {
                engine::log::Warning("Cannot generate " + name + ", it will be too close to bed");
                return {};
            }
    }
    if (pCheckGround && world)
    {
        CPosition3 below(pPosition);
        below.y -= 1;
        CBlock* ground = world->GetBlock(below, true);
        auto allowed = [this](const CBlock* pBlock)
        { return std::find(spawningBlocks.begin(), spawningBlocks.end(), pBlock->type) != spawningBlocks.end(); };
        if (ground == nullptr || !allowed(ground))
        {
            if (!pSearchHeight)
            {
                engine::log::Warning(ground == nullptr ? "Cannot generate " + name + " on empty space"
                                                       : "Cannot generate " + name + " on unsupported block (" +
                                                             ToString(ground->type) + ")");
                return {};
            }
            // Searches down the column for a block that can carry a creature. From 12, an
            // unsupported top at 9 moves the limit to 8; if the block at 8 is allowed, the
            // creature is placed at y 9. The x and z stay as given.
            int c = below.y;
            for (;;)
            {
                CBlock* top = world->GetHighestBlock(below.x, below.z, c);
                if (top == nullptr)
                {
                    engine::log::Warning("Cannot generate " + name);
                    return {};
                }
                // The block's y is relative to its chunk, so the chunk's own height is added to
                // get the world height.
                const int height = top->chunk->chunkPosition().y + top->y;
                if (allowed(top))
                {
                    c = height;
                    break;
                }
                // Goes below the rejected block; with the same limit the search would find it
                // again and never end.
                c = height - 1;
            }
            pPosition.y = static_cast<float>(c + 1);
        }
    }

    // The type's number is the pool id. An empty result ends the spawn before any list has
    // changed.
    engine::Ref<CNpcBase> npc = poolManager.Get<CNpcBase>(static_cast<int>(pType), true);
    if (!npc) return {};
    npc->transform()->SetPositionAndRotation(pPosition, pRotation);
    npc->Spawn(pState, pVelocity, pHealth, pArmor, pClimbing);

    // Taken after the height search, so the ground test below looks under the final place.
    const CPosition3 cell(pPosition);
    if (npc->typeOfMove() == EMovingType::Flying)
    {
        // Rounds down to the corner of a ten-wide square, also for negative coordinates: -3 gives
        // -10, where a plain integer division would give 0.
        const int cx = static_cast<int>(std::floor(pPosition.x / 10.0f)) * 10;
        const int cz = static_cast<int>(std::floor(pPosition.z / 10.0f)) * 10;
        if (world && world->GetHighestBlock(cx, cz) == nullptr)
            npc->gameObject()->SetActive(false);
        else if (!OnNpcGenerated(npc))
            return {};
    }
    else
    {
        // Without shown ground the creature would have nothing to stand on, so it is kept switched
        // off under its column's key. Its space test is put off until OnChunkLoaded wakes it.
        if (world && !GroundShown(*world, cell))
        {
            const CPosition3 corner = CPosition3(cell.x, cell.y - 1, cell.z).ToChunkCorner();
            npcToActivate[ColumnKey(corner)].push_back(npc);
            npc->gameObject()->SetActive(false);
        }
        else if (!OnNpcGenerated(npc))
            return {};
    }
    // A refused creature has already been removed and never gets here. The one returned may still
    // be switched off, which Load relies on to recognise it.
    npcList.push_back(npc);
    return npc;
}

// Tells whether the creature can be switched on now: the chunk under its feet must have had its
// first update.
bool CNpcManager::GroundShown(CWorld& pWorld, const CPosition3& pCell)
{
    const engine::Ref<CChunk> ground = pWorld.GetChunkByWorldPosition({pCell.x, pCell.y - 1, pCell.z});
    if (ground) return !ground->firstUpdate;
    // No chunk below: air over a column already shown (chunks of air are never made) is ground enough, since
    // the creature falls onto the column's shown top; waiting for a first mesh there would park it for good.
    const CBlock* top = pWorld.GetHighestBlock(pCell.x, pCell.z, pCell.y - 1);
    // With no block below, or one whose owner is not a CChunk, the ground counts as not shown and
    // the creature waits.
    const auto* chunk = top != nullptr ? dynamic_cast<const CChunk*>(top->chunk) : nullptr;
    return chunk != nullptr && !chunk->firstUpdate;
}

// Last test of a creature already taken from the pool. On false it has been removed here, so the
// caller must only let go of it.
bool CNpcManager::OnNpcGenerated(const engine::Ref<CNpcBase>& pNpc)
{
    // A stored creature goes back where it was: one saved leaning into a block is pushed out by the physics
    // rather than lost.
    if (loading) return true;
    if (const auto it = std::find(restored.begin(), restored.end(), pNpc); it != restored.end())
    {
        // The exemption holds for one waking only.
        restored.erase(it);
        return true;
    }
    // Overlap, not contact: a creature standing on the ground touches it without being inside it. Creatures
    // crowding each other push apart by themselves; only blocks and the player refuse a place.
    bool occupied = false;
    if (pNpc->mainCollider)
    {
        const engine::Ref<engine::Transform> body = pNpc->transform();
        const Vector3 size = pNpc->mainCollider->size();
        // Feet and flanks may rest a little inside the blocks they lean on; the test box keeps off them.
        constexpr float kFeet = 0.15f;
        // A collider 0.8 wide and 1.8 high gives half sizes 0.25 and 0.75, and the centre rises by
        // 0.075: the bottom ends 0.225 above the feet, the top 0.075 below the head. The lower
        // bound keeps the box from vanishing or turning negative for tiny colliders.
        const Vector3 half(std::max(size.x * 0.5f - kFeet, 0.01f), std::max(size.y * 0.5f - kFeet, 0.01f),
                           std::max(size.z * 0.5f - kFeet, 0.01f));
        const Vector3 centre = pNpc->mainCollider->center() + Vector3(0.0f, kFeet * 0.5f, 0.0f);
        for (const engine::Ref<engine::Collider>& other :
             engine::Physics::OverlapBox(body->TransformPoint(centre), half, body->rotation(),
                                         LayerMasks::NotNPC, engine::QueryTriggerInteraction::Ignore))
            if (other && !other->transform()->IsChildOf(body))
            {
                occupied = true;
                break;
            }
    }
    if (occupied)
    {
        engine::log::Warning("Cannot generate " + pNpc->ToString() + " in occupied space");
        pNpc->Remove();
        return false;
    }
    return true;
}

// Wakes the creatures waiting for this column and gives them the space test they missed.
void CNpcManager::OnChunkLoaded(const CPosition3& pChunkCorner)
{
    const auto it = npcToActivate.find(ColumnKey(pChunkCorner));
    if (it == npcToActivate.end()) return;
    // The list is moved out and its entry erased before the loop, because a refused creature is
    // removed on the way and OnNpcDied edits the lists in npcToActivate.
    std::vector<engine::Ref<CNpcBase>> parked = std::move(it->second);
    npcToActivate.erase(it);
    for (const engine::Ref<CNpcBase>& npc : parked)
    {
        // Only creatures still handed out come back; one that went back to the pool meanwhile stays there.
        if (!npc || std::find(npcList.begin(), npcList.end(), npc) == npcList.end()) continue;
        npc->gameObject()->SetActive(true);
        // The result is not needed: a refused creature has been removed by the call itself.
        OnNpcGenerated(npc);
    }
}

void CNpcManager::RemoveNpcsAtChunk(const CPosition3& pChunkCorner)
{
    // Runs backwards because Remove can shorten npcList: the entries that shift down have been
    // visited already. The check below covers more than one entry going at once, and the copied
    // reference outlives its slot.
    for (std::size_t i = npcList.size(); i-- > 0;)
    {
        if (i >= npcList.size()) continue;
        const engine::Ref<CNpcBase> npc = npcList[i];
        if (!npc) continue;
        const Vector3 p = npc->transform()->position();
        // The upper edge is left out, so a creature at exactly 10 belongs to the next chunk and
        // not to both.
        auto inside = [](float v, int corner) { return v >= static_cast<float>(corner) && v < static_cast<float>(corner + 10); };
        if (inside(p.x, pChunkCorner.x) && inside(p.y, pChunkCorner.y) && inside(p.z, pChunkCorner.z)) npc->Remove();
    }
}

// Takes the creature out of every list before the pool gets it. A leftover entry in restored would
// let the same object skip the space test at a later spawn, and one in npcToActivate would wake it
// with the wrong column.
void CNpcManager::OnNpcDied(const engine::Ref<CNpcBase>& pNpc)
{
    restored.erase(std::remove(restored.begin(), restored.end(), pNpc), restored.end());
    npcList.erase(std::remove(npcList.begin(), npcList.end(), pNpc), npcList.end());
    for (auto& [key, parked] : npcToActivate)
        parked.erase(std::remove(parked.begin(), parked.end(), pNpc), parked.end());
    if (!pNpc) return;
    // A creature without a pool id cannot be returned, so it is only switched off.
    if (auto poolId = pNpc->gameObject()->GetComponent<TolvarEngine::CPoolIdBase>())
        poolManager.Return(poolId, true);
    else
        pNpc->gameObject()->SetActive(false);
}

// --- The running world --------------------------------------------------------------------------------------

void CNpcManager::OnWorldGenerated()
{
    worldGenerated = true;
    if (CConfigDebug::Get().noGenerateEnemies) return;
    StartRoutine(SpawningRoutine());
}

// Tries to add one random creature near the player per period, the first after a full wait. A
// period of 0 or less turns it off.
engine::Routine CNpcManager::SpawningRoutine()
{
    if (spawningTimer <= 0.0f) co_return;
    co_await engine::Seconds{spawningTimer};
    for (;;)
    {
        while (Game() && Game()->paused()) co_await engine::NextFrame{};
        engine::Ref<CWorld> world = Game() ? Game()->world() : engine::Ref<CWorld>{};
        const engine::Ref<engine::Transform> player = Game() ? Game()->playerTransform() : engine::Ref<engine::Transform>{};
        if (world && player)
        {
            // A point on the ground within reach of the player, tried again next frame when too far.
            for (int tries = 0; tries < 64; ++tries)
            {
                // The same distance is the outer limit here and the inner limit for points in view
                // in GenerateNPC, so these creatures appear where the camera does not look.
                const engine::Vector2 offset = engine::Random::insideUnitCircle() * CConfigNPC::MIN_SPAWNING_DISTANCE_FROM_PLAYER;
                const Vector3 p = player->position();
                const int x = static_cast<int>(std::lround(p.x + offset.x));
                const int z = static_cast<int>(std::lround(p.z + offset.y));
                const int top = world->GetHighestBlockHeight(x, z);
                const Vector3 point(static_cast<float>(x), static_cast<float>(top + 1), static_cast<float>(z));
                // This distance includes the height: with a limit of 20, a column 12 away whose
                // top is 18 lower is about 21.6 away and is refused. A negative top is refused
                // too.
                if (Vector3::Distance(point, p) <= CConfigNPC::MIN_SPAWNING_DISTANCE_FROM_PLAYER && top >= 0)
                {
                    GenerateRandomNPC(point, true, true, false);
                    break;
                }
                // Spreads the tries over frames; after 64 misses the routine waits for the next
                // period.
                co_await engine::NextFrame{};
            }
        }
        co_await engine::Seconds{spawningTimer};
    }
}

void CNpcManager::IgnorePlayerFor(float pSeconds)
{
    lastIgnoreSeconds = pSeconds;
    if (npcList.empty()) return;
    SetCanAttackAtPlayerToAllZombies(false);
    // A new call restarts the time. Without this, a call for 10 seconds followed 6 seconds later
    // by another would end at 10 and not at 16.
    CancelInvoke("StopIgnoringPlayer");
    Invoke("StopIgnoringPlayer", [this] { SetCanAttackAtPlayerToAllZombies(true); }, pSeconds);
}

// Reaches only active creatures, and the cast passes over those that are not a CEnemyNpc.
void CNpcManager::SetCanAttackAtPlayerToAllZombies(bool pCan)
{
    for (const engine::Ref<CNpcBase>& npc : npcList)
        if (npc && npc->isActive())
            if (auto* enemy = dynamic_cast<CEnemyNpc*>(npc.Get())) enemy->canAttackAtPlayer = pCan;
}

// Switched-off creatures are told as well, so those still waiting for their ground follow the
// pause too.
void CNpcManager::OnPause(bool pPaused)
{
    paused = pPaused;
    for (const engine::Ref<CNpcBase>& npc : npcList)
        if (npc) npc->Pause(pPaused);
}

void CNpcManager::OnDayStart()
{
    if (Mode() != EGameMode::SurvivalMode) return;
    waveManager.HideEnemies(*this);
    // Walks a copy, since a creature's reaction may remove it and change npcList during the loop.
    for (const engine::Ref<CNpcBase>& npc : std::vector<engine::Ref<CNpcBase>>(npcList))
        if (npc) npc->OnDayStart();
}

void CNpcManager::OnNightStart()
{
    if (Mode() != EGameMode::SurvivalMode) return;
    // Comes before the copy is taken, so creatures it adds to npcList get their night call as
    // well.
    waveManager.SpawnEnemies(*this);
    for (const engine::Ref<CNpcBase>& npc : std::vector<engine::Ref<CNpcBase>>(npcList))
        if (npc) npc->OnNightStart();
}

// --- Saving -------------------------------------------------------------------------------------------------

SerializedNPCs* CNpcManager::Save()
{
    serializedNpcs.Init();
    for (const engine::Ref<CNpcBase>& npc : npcList)
    {
        // A dead creature is a corpse about to fade: stored, it would come back whole or stay forever.
        if (!npc || !npc->alive()) continue;
        // One parked until its ground is shown is kept too, or a save during loading would lose it.
        if (npc->isActive() || (npc->movingState != EMovingState::None && IsParked(npc)))
            serializedNpcs.npcs.push_back(npc->Save());
    }
    // Points into the manager, which keeps ownership; the next Save refills the same record.
    return &serializedNpcs;
}

// Tells a creature waiting for its ground from one switched off for another reason, which Save
// needs to decide what to keep.
bool CNpcManager::IsParked(const engine::Ref<CNpcBase>& pNpc) const
{
    for (const auto& [key, parked] : npcToActivate)
        if (std::find(parked.begin(), parked.end(), pNpc) != parked.end()) return true;
    return false;
}

void CNpcManager::Load(const SerializedNPCs* pNpcData, int pVersion)
{
    if (!pNpcData || pNpcData->npcs.empty()) return;
    // Lets OnNpcGenerated accept the creatures that are switched on during this loop. Those that
    // have to wait wake after the flag is cleared, so restored carries the exemption for them.
    loading = true;
    for (const CSerializedNPC& saved : pNpcData->npcs)
    {
        ENpcType type = static_cast<ENpcType>(saved.type);
        // In saves up to version 5 a type of None stands for a zombie; unchanged, GenerateNPC
        // would refuse it with an error.
        if (type == ENpcType::None && pVersion <= 5) type = ENpcType::Zombie;
        const auto state = static_cast<EMovingState>(saved.state);
        // Worlds saved before dead creatures were left out may still hold corpses.
        if (state == EMovingState::Dead || state == EMovingState::None) continue;
        // Distances and ground are not tested, so a creature returns even beside the player or a
        // bed. The debug switch and the cap still apply, and stored creatures beyond the cap are
        // dropped with a warning.
        const engine::Ref<CNpcBase> npc = GenerateNPC(type, saved.position(), saved.rotation(), saved.velocity(),
                                                      false, false, false, false, state, saved.health, saved.armor,
                                                      saved.climb);
        // Parked until its ground is shown: it is placed back then without the test too.
        if (npc && !npc->gameObject()->activeSelf()) restored.push_back(npc);
    }
    loading = false;
}
