// Creatures in a running "MainGame" world: the night's wave and the dawn, grazing on real grass, creatures
// that come back with their world, creatures parked until their ground is shown, and the spider on a real
// wall.
#include <gtest/gtest.h>

#include "MainGameFixture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "creatures/CEnemyNpc.h"
#include "creatures/CFriendlyNpc.h"
#include "creatures/CNpcBase.h"
#include "creatures/CNpcManager.h"
#include "creatures/CSpider.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game_flow/CDayController.h"
#include "player/CPlayerManager.h"
#include "player/CVNFpsController.h"
#include "world/CBlock.h"
#include "world/CChunk.h"
#include "world/CWorld.h"

using engine::Ref;
using engine::Vector3;
using Level = engine::log::Level;

namespace
{
float FlatDistance(const Vector3& a, const Vector3& b)
{
    return engine::Vector2(a.x - b.x, a.z - b.z).magnitude();
}

bool Listed(const Ref<CNpcManager>& pNpcs, const Ref<CNpcBase>& pNpc)
{
    return std::find(pNpcs->npcList.begin(), pNpcs->npcList.end(), pNpc) != pNpcs->npcList.end();
}

/// The top cell of a column, or nothing over a column without blocks.
std::optional<CPosition3> Top(const Ref<CWorld>& pWorld, int pX, int pZ)
{
    const int top = pWorld->GetHighestBlockHeight(pX, pZ);
    if (top < 0) return std::nullopt;
    return CPosition3(pX, top, pZ);
}

/// Grass tops near a point (yet off it: the player may stand there) with two free cells above and no higher
/// neighbour (a body longer than a cell would lean on it), nearest first.
std::vector<CPosition3> GrassTops(const Ref<CWorld>& pWorld, const Vector3& pNear, int pReach)
{
    std::vector<CPosition3> tops;
    const int cx = static_cast<int>(std::lround(pNear.x));
    const int cz = static_cast<int>(std::lround(pNear.z));
    for (int x = cx - pReach; x <= cx + pReach; ++x)
        for (int z = cz - pReach; z <= cz + pReach; ++z)
        {
            const std::optional<CPosition3> top = Top(pWorld, x, z);
            if (!top || FlatDistance(top->ToVector3(), pNear) < 2.0f) continue;
            const CBlock* block = pWorld->GetBlock(*top, true);
            if (block == nullptr || block->type != EBlockType::Grass) continue;
            if (pWorld->GetBlock(*top + CPosition3(0, 1, 0), true) ||
                pWorld->GetBlock(*top + CPosition3(0, 2, 0), true))
                continue;
            bool flat = true;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dz = -1; dz <= 1; ++dz)
                    flat &= pWorld->GetHighestBlockHeight(x + dx, z + dz) <= top->y;
            if (flat) tops.push_back(*top);
        }
    std::stable_sort(tops.begin(), tops.end(),
                     [&](const CPosition3& a, const CPosition3& b)
                     { return FlatDistance(a.ToVector3(), pNear) < FlatDistance(b.ToVector3(), pNear); });
    return tops;
}

Ref<CNpcBase> Spawn(const Ref<CNpcManager>& pNpcs, ENpcType pType, const Vector3& pAt,
                    EMovingState pState = EMovingState::Standing)
{
    return pNpcs->GenerateNPC(pType, pAt, engine::Quaternion::identity(), Vector3::zero(), false, false,
                              false, false, pState, 0, 0, false);
}
} // namespace

using MainGameCreatures = MainGameFixture;

TEST_F(MainGameCreatures, ANightBringsAWaveThatAttacksAndDawnSendsItAway)
{
    engine::Random::InitState(7);
    Ref<CGameController> game = Enter("Wave");
    ASSERT_TRUE(game);
    Ref<CNpcManager> npcs = game->npcManagerRef;
    Ref<CDayController> day = game->dayControllerRef;
    Ref<CPlayerManager> player = game->playerManagerRef;
    Ref<CWorld> world = game->world();
    // The wave alone: whatever the start area placed goes back to the pool.
    for (const Ref<CNpcBase>& npc : std::vector<Ref<CNpcBase>>(npcs->npcList))
        npc->Remove();
    ASSERT_TRUE(npcs->npcList.empty());

    engine::log::ScopedCapture log;
    day->cycleSeconds = day->nightStartSeconds - 0.01f;
    runner.Step();
    ASSERT_TRUE(day->isNight());
    const int planned = npcs->waveManager.EnemiesOn(1);
    ASSERT_EQ(planned, 2);
    EXPECT_TRUE(log.Contains(Level::Info, "CEnemyWaveManager: generate 2 enemies:"));
    // Every planned enemy came, or was refused with its reason (a ring point inside a tree trunk).
    const std::vector<Ref<CNpcBase>> wave = npcs->npcList;
    int refused = 0;
    for (const auto& entry : log.Entries())
        refused += entry.level == Level::Warning && entry.text.find("Cannot generate") != std::string::npos;
    ASSERT_FALSE(wave.empty());
    EXPECT_EQ(static_cast<int>(wave.size()) + refused, planned);
    const Vector3 centre = game->playerTransformRef->position();
    for (const Ref<CNpcBase>& npc : wave)
    {
        SCOPED_TRACE(npc->ToString());
        EXPECT_EQ(CConfigNPC::GetCategory(npc->npcType), ENpcCategory::Enemy);
        EXPECT_EQ(npc->movingState, EMovingState::Following);
        // One ring for the whole wave: visibility 1 reaches no further than the nearest distance.
        EXPECT_NEAR(FlatDistance(npc->transform()->position(), centre),
                    npcs->waveManager.MinDistanceFromPlayer, 0.3f);
    }

    // The wave comes for the player and strikes.
    const int health = player->health();
    ASSERT_TRUE(runner.RunUntil([&] { return player->health() < health; }, 3000)) << "the wave never struck";
    EXPECT_TRUE(std::any_of(wave.begin(), wave.end(),
                            [](const Ref<CNpcBase>& npc)
                            { return npc && npc->movingState == EMovingState::Attacking; }));
    EXPECT_FALSE(player->dead());

    // Three enemies that lost the player stand further off when the day comes; the day after the first
    // night sends away as many idle enemies as that night brought, the farthest first.
    const Vector3 here = game->playerTransformRef->position();
    std::vector<Ref<CNpcBase>> idle;
    for (int dx : {12, 14, 16})
    {
        const std::optional<CPosition3> top =
            Top(world, static_cast<int>(std::lround(here.x)) + dx, static_cast<int>(std::lround(here.z)));
        ASSERT_TRUE(top);
        idle.push_back(Spawn(npcs, ENpcType::Zombie, top->ToVector3() + Vector3(0.0f, 1.0f, 0.0f)));
        ASSERT_TRUE(idle.back()) << "no place for an idle enemy " << dx << " away";
    }
    log.Clear();
    day->cycleSeconds = day->totalSeconds - 0.001f;
    runner.Step();
    ASSERT_TRUE(day->isNight()) << "midnight passes within the night";
    day->cycleSeconds = day->dayStartSeconds - 0.001f;
    runner.Step();
    ASSERT_TRUE(day->isDay());
    ASSERT_EQ(day->dayCount(), 2);
    EXPECT_TRUE(Listed(npcs, idle[0])) << "the nearest idle enemy stays";
    EXPECT_FALSE(Listed(npcs, idle[1]));
    EXPECT_FALSE(Listed(npcs, idle[2]));
    EXPECT_TRUE(log.Contains(Level::Info, "CEnemyWaveManager: remove: "));
    for (const Ref<CNpcBase>& npc : wave)
    {
        // The wave is calmed, never removed: attacking enemies stop, following ones turn away and walk.
        ASSERT_TRUE(Listed(npcs, npc));
        EXPECT_NE(npc->movingState, EMovingState::Attacking) << npc->ToString();
        EXPECT_NE(npc->movingState, EMovingState::Following) << npc->ToString();
    }
    EXPECT_TRUE(log.Contains(Level::Info, "CEnemyWaveManager: stop attacking: ") ||
                log.Contains(Level::Info, "CEnemyWaveManager: stop following player: "));

    // And it walks off without striking again.
    bool struck = false;
    const bool gone = runner.RunUntil(
        [&]
        {
            const Vector3 p = game->playerTransformRef->position();
            bool away = true;
            for (const Ref<CNpcBase>& npc : wave)
            {
                if (!npc || !Listed(npcs, npc)) continue;
                struck |= npc->movingState == EMovingState::Attacking;
                away &= FlatDistance(npc->transform()->position(), p) > 5.0f;
            }
            return away;
        },
        1500);
    EXPECT_TRUE(gone) << "the wave stays by the player";
    EXPECT_FALSE(struck) << "the wave struck by day";
}

TEST_F(MainGameCreatures, AnAnimalGrazesGrassThatGrowsBackOnlyWhereNothingElseCameMeanwhile)
{
    engine::Random::InitState(3);
    Ref<CGameController> game = Enter("Meadow", true);
    ASSERT_TRUE(game);
    Ref<CNpcManager> npcs = game->npcManagerRef;
    Ref<CWorld> world = game->world();
    ASSERT_TRUE(game->dayControllerRef->isDay());
    const std::vector<CPosition3> grass = GrassTops(world, game->playerTransformRef->position(), 8);

    // What happens to the grazed cell before it would grow back.
    enum class EMeanwhile
    {
        Nothing,
        Dug,
        BuiltOver
    };
    struct SCase
    {
        const char* name;
        EMeanwhile meanwhile;
        EBlockType after; // the cell's type once the regrowth time has passed
    };
    const SCase cases[] = {
        {"left alone", EMeanwhile::Nothing, EBlockType::Grass},
        {"dug", EMeanwhile::Dug, EBlockType::None},
        {"built over", EMeanwhile::BuiltOver, EBlockType::StoneBrick},
    };
    ASSERT_GE(grass.size(), std::size(cases) * 2);
    std::size_t next = 0;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Two grass cells apart, so the sheep of one case does not stand on the next one's cell.
        const CPosition3 cell = grass[next];
        next += 2;
        Ref<CNpcBase> spawned = Spawn(npcs, ENpcType::Sheep, cell.ToVector3() + Vector3(0.0f, 0.6f, 0.0f));
        ASSERT_TRUE(spawned);
        auto* sheep = dynamic_cast<CFriendlyNpc*>(spawned.Get());
        ASSERT_NE(sheep, nullptr);
        ASSERT_TRUE(sheep->eatsGrass);
        ASSERT_TRUE(runner.RunUntil(
            [&] {
                return sheep->isActive() &&
                       sheep->transform()->position().y < static_cast<float>(cell.y) + 0.55f;
            },
            300))
            << "the sheep never stood on its grass";

        sheep->SetIdle();
        sheep->Eat();
        ASSERT_EQ(sheep->movingState, EMovingState::Eating);
        CBlock* block = world->GetBlock(cell, true);
        ASSERT_EQ(sheep->eatingBlock, block) << "it grazes the cell it stands on";
        // Grazing ends at one of the animal's own decisions.
        for (int i = 0; i < 200 && sheep->movingState == EMovingState::Eating; ++i)
            sheep->MakeRandomDecision(true);
        ASSERT_EQ(sheep->movingState, EMovingState::Walking);
        ASSERT_EQ(block->type, EBlockType::Ground);
        auto* chunk = dynamic_cast<CChunk*>(block->chunk);
        ASSERT_NE(chunk, nullptr);
        EXPECT_TRUE(chunk->registeredToUpdate) << "the bare cell is shown";
        const float grazed = engine::Time::time();

        // No second grazing while the first one's grass grows back.
        sheep->SetIdle();
        sheep->Eat();
        EXPECT_EQ(sheep->movingState, EMovingState::Standing);

        switch (c.meanwhile)
        {
        case EMeanwhile::Nothing:
            break;
        case EMeanwhile::Dug:
            ASSERT_TRUE(world->RemoveBlock(cell, ESource::PlayerOrNPC));
            break;
        case EMeanwhile::BuiltOver:
            ASSERT_TRUE(world->RemoveBlock(cell, ESource::PlayerOrNPC));
            ASSERT_NE(world->CreateBlock(EBlockType::StoneBrick, cell, SDirectionInfo::defaultDirection,
                                         ESource::PlayerOrNPC),
                      nullptr);
            break;
        }
        ASSERT_TRUE(runner.RunUntil(
            [&] { return engine::Time::time() > grazed + CFriendlyNpc::GRASS_REGROW_TIME + 0.5f; }, 2000));
        const CBlock* now = world->GetBlock(cell, false);
        EXPECT_EQ(now ? now->type : EBlockType::None, c.after);
        if (c.after == EBlockType::Grass)
        {
            EXPECT_EQ(now, block);
        }
        EXPECT_EQ(sheep->eatingBlock, nullptr) << "the animal may graze again";
        spawned->Remove();
    }
}

TEST_F(MainGameCreatures, CreaturesComeBackWhereTheyWereAfterLeavingAndEnteringAgain)
{
    engine::Random::InitState(11);
    Ref<CGameController> game = Enter("Herd");
    ASSERT_TRUE(game);
    Ref<CNpcManager> npcs = game->npcManagerRef;
    // Two more of known kinds and health, beside what the start area placed.
    const Vector3 p = game->playerTransformRef->position();
    for (const CPosition3& top : GrassTops(game->world(), p + Vector3(6.0f, 0.0f, 6.0f), 3))
        if (npcs->npcList.size() < 4)
            Spawn(npcs, npcs->npcList.size() % 2 ? ENpcType::Cow : ENpcType::Doe,
                  top.ToVector3() + Vector3(0, 0.6f, 0));
    runner.RunFrames(60);
    struct SKept
    {
        ENpcType type;
        Vector3 position;
        int health;
    };
    std::vector<SKept> kept;
    for (const Ref<CNpcBase>& npc : npcs->npcList)
        if (npc->isActive())
            kept.push_back({npc->npcType, npc->transform()->position(),
                            npc->damageHandler ? npc->damageHandler->Health() : 0});
    ASSERT_GE(kept.size(), 2u);

    game->GoToMainMenu();
    runner.Step();
    CVennmoor::Instance()->storage->WaitForWrites();
    game = Enter("Herd");
    ASSERT_TRUE(game);
    npcs = game->npcManagerRef;
    for (const SKept& k : kept)
    {
        SCOPED_TRACE(std::string(NpcTypeName(k.type)) + " at " + std::to_string(k.position.x) + ", " +
                     std::to_string(k.position.z));
        const auto back =
            std::find_if(npcs->npcList.begin(), npcs->npcList.end(),
                         [&](const Ref<CNpcBase>& npc) {
                             return npc->npcType == k.type &&
                                    Vector3::Distance(npc->transform()->position(), k.position) < 0.5f;
                         });
        ASSERT_NE(back, npcs->npcList.end()) << "it did not come back";
        EXPECT_TRUE((*back)->isActive()) << "its ground is shown, so it is awake";
        EXPECT_EQ((*back)->damageHandler ? (*back)->damageHandler->Health() : 0, k.health);
    }
}

TEST_F(MainGameCreatures, ACreatureOverGroundNotYetShownWaitsForItsColumnAndThenLandsOnIt)
{
    engine::Random::InitState(5);
    Ref<CGameController> game = Enter("Pasture", true);
    ASSERT_TRUE(game);
    Ref<CNpcManager> npcs = game->npcManagerRef;
    Ref<CWorld> world = game->world();
    const Vector3 start = game->playerTransformRef->position();
    const CPosition3 corner = CWorld::GetClosestChunkPosition(start);
    // Two columns off: beyond the start area, streamed in once the player steps one column that way.
    const CPosition3 column(corner.x + 20, 0, corner.z);
    ASSERT_LT(world->GetHighestBlockHeight(column.x + 5, column.z + 5), 0) << "no ground there yet";

    const Vector3 at(static_cast<float>(column.x + 5), 60.0f, static_cast<float>(column.z + 5));
    Ref<CNpcBase> sheep = Spawn(npcs, ENpcType::Sheep, at);
    ASSERT_TRUE(sheep);
    EXPECT_FALSE(sheep->gameObject()->activeSelf()) << "parked while its ground is not shown";
    EXPECT_TRUE(Listed(npcs, sheep));
    // A parked creature is stored with the world like any other.
    const SerializedNPCs* saved = npcs->Save();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(std::any_of(saved->npcs.begin(), saved->npcs.end(),
                            [&](const CSerializedNPC& npc) {
                                return npc.type == static_cast<int>(ENpcType::Sheep) &&
                                       Vector3::Distance(npc.position(), at) < 0.01f;
                            }));
    // One parked beside it and taken back meanwhile stays in the pool.
    const Vector3 besideAt = at + Vector3(-3.0f, 0.0f, 2.0f);
    Ref<CNpcBase> cow = Spawn(npcs, ENpcType::Cow, besideAt);
    ASSERT_TRUE(cow);
    cow->Remove();
    EXPECT_FALSE(Listed(npcs, cow));
    runner.RunFrames(5);
    EXPECT_FALSE(sheep->gameObject()->activeSelf());

    game->playerTransformRef->SetPosition(start + Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(runner.RunUntil([&] { return sheep->gameObject()->activeSelf(); }, 300)) << "it never woke";
    EXPECT_GE(world->GetHighestBlockHeight(column.x + 5, column.z + 5), 0)
        << "it woke before its ground was built";
    EXPECT_TRUE(Listed(npcs, sheep));
    EXPECT_FALSE(cow->gameObject()->activeSelf() &&
                 Vector3::Distance(cow->transform()->position(), besideAt) < 0.5f)
        << "a creature taken back woke with its old column";

    // It comes to rest on the ground that was built there, not inside or below it.
    auto topUnder = [&]
    {
        const Vector3 p = sheep->transform()->position();
        return world->GetHighestBlockHeight(static_cast<int>(std::lround(p.x)),
                                            static_cast<int>(std::lround(p.z)));
    };
    float last = sheep->transform()->position().y;
    int still = 0;
    ASSERT_TRUE(runner.RunUntil(
        [&]
        {
            const float y = sheep->transform()->position().y;
            still = std::abs(y - last) < 1e-3f ? still + 1 : 0;
            last = y;
            return still >= 10;
        },
        900));
    const int top = topUnder();
    ASSERT_GE(top, 0);
    EXPECT_GE(last, static_cast<float>(top) + 0.45f);
    EXPECT_LT(last, static_cast<float>(top) + 1.0f);
    EXPECT_TRUE(sheep->isActive());

    // High over ground already shown there is nothing to wait for: air above a shown column makes no chunk
    // that could be shown later.
    const std::vector<CPosition3> grass = GrassTops(world, game->playerTransformRef->position(), 6);
    ASSERT_FALSE(grass.empty());
    Ref<CNpcBase> falling = Spawn(npcs, ENpcType::Sheep, grass[0].ToVector3() + Vector3(0.0f, 12.0f, 0.0f));
    ASSERT_TRUE(falling);
    EXPECT_TRUE(falling->gameObject()->activeSelf());
    EXPECT_TRUE(runner.RunUntil(
        [&] {
            return std::abs(falling->transform()->position().y - (static_cast<float>(grass[0].y) + 0.5f)) <
                   0.05f;
        },
        600))
        << "it stays at " << falling->transform()->position().y;
}

TEST_F(MainGameCreatures, ASpiderClimbsARealWallToThePlayerAndStopsAtItsTop)
{
    engine::Random::InitState(13);
    Ref<CGameController> game = Enter("Wall");
    ASSERT_TRUE(game);
    Ref<CNpcManager> npcs = game->npcManagerRef;
    Ref<CWorld> world = game->world();
    for (const Ref<CNpcBase>& npc : std::vector<Ref<CNpcBase>>(npcs->npcList))
        npc->Remove();

    // A stone floor above the ground with a wall three blocks high and four deep across it; the player
    // stands on the wall, the spider on the floor before it.
    const Vector3 p = game->playerTransformRef->position();
    const int x0 = static_cast<int>(std::lround(p.x));
    const int z0 = static_cast<int>(std::lround(p.z));
    int floor = 0;
    for (int x = x0 - 3; x <= x0 + 3; ++x)
        for (int z = z0 - 4; z <= z0 + 5; ++z)
            floor = std::max(floor, world->GetHighestBlockHeight(x, z) + 1);
    for (int x = x0 - 3; x <= x0 + 3; ++x)
        for (int z = z0 - 4; z <= z0 + 5; ++z)
        {
            for (int y = floor; y <= floor + 8; ++y)
                world->RemoveBlock(CPosition3(x, y, z), ESource::PlayerGod);
            const int top = z >= z0 + 2 ? floor + 3 : floor;
            for (int y = floor; y <= top; ++y)
                ASSERT_NE(world->CreateBlock(EBlockType::StoneBrick, CPosition3(x, y, z),
                                             SDirectionInfo::defaultDirection, ESource::PlayerGod),
                          nullptr);
        }
    const float wallTop = static_cast<float>(floor + 3) + 0.5f;
    game->playerTransformRef->SetPosition(
        {static_cast<float>(x0), wallTop + 1.5f, static_cast<float>(z0 + 4)});
    ASSERT_TRUE(runner.RunUntil([&] { return game->firstPersonControllerRef->isGrounded(); }, 300));

    Ref<CNpcBase> spawned =
        Spawn(npcs, ENpcType::ZombieSpider,
              {static_cast<float>(x0), static_cast<float>(floor) + 0.6f, static_cast<float>(z0 - 2)});
    ASSERT_TRUE(spawned);
    auto* spider = dynamic_cast<CSpider*>(spawned.Get());
    ASSERT_NE(spider, nullptr);
    EXPECT_FALSE(spider->canClimbUp()) << "no wall before it yet";
    spider->StartFollowPlayer();

    // It walks to the wall and climbs it, without gravity.
    ASSERT_TRUE(runner.RunUntil([&] { return spider->climbing; }, 600)) << "it never climbed";
    EXPECT_FLOAT_EQ(spider->climbingSpeed, 1.0f);
    EXPECT_FALSE(spider->body->useGravity());
    EXPECT_GT(spider->transform()->position().z, static_cast<float>(z0) - 0.2f)
        << "it climbs at the wall's foot";
    // Where the wall ends it stops climbing, gravity returns, and it stands on the wall's top.
    ASSERT_TRUE(runner.RunUntil([&] { return !spider->climbing; }, 600)) << "it never stopped climbing";
    EXPECT_TRUE(spider->body->useGravity());
    EXPECT_GT(spider->transform()->position().y, wallTop - 0.6f);
    EXPECT_TRUE(runner.RunUntil(
        [&]
        {
            const Vector3 s = spider->transform()->position();
            return s.z > static_cast<float>(z0) + 1.6f && std::abs(s.y - wallTop) < 0.1f;
        },
        600))
        << "it is at " << spider->transform()->position().y << ", " << spider->transform()->position().z;
}

TEST_F(MainGameCreatures, ACreatureGoesWithTheChunkItsFeetAreInWhenThePlayerWalksAway)
{
    engine::Random::InitState(17);
    Ref<CGameController> game = Enter("Border", true);
    ASSERT_TRUE(game);
    Ref<CNpcManager> npcs = game->npcManagerRef;
    Ref<CWorld> world = game->world();
    const Vector3 start = game->playerTransformRef->position();
    const CPosition3 corner = CWorld::GetClosestChunkPosition(start);
    // The column the player leaves behind spans x from corner - 10 (inclusive) to corner (exclusive): a
    // creature on its lower boundary goes with it, one on its upper boundary belongs to the next column.
    struct SCase
    {
        int x;
        bool removed;
        Ref<CNpcBase> npc;
        Vector3 at;
    };
    SCase cases[] = {{corner.x - 10, true, {}, {}}, {corner.x, false, {}, {}}};
    // A row where both have room (trees stand about).
    for (int z = corner.z; z < corner.z + 10 && !(cases[0].npc && cases[1].npc); ++z)
        for (SCase& c : cases)
        {
            if (c.npc) c.npc->Remove();
            const std::optional<CPosition3> top = Top(world, c.x, z);
            c.npc = top ? Spawn(npcs, ENpcType::Cow, top->ToVector3() + Vector3(0.0f, 0.6f, 0.0f))
                        : Ref<CNpcBase>{};
        }
    for (SCase& c : cases)
    {
        ASSERT_TRUE(c.npc) << c.x;
        // Held still, so its place stays on the boundary.
        c.npc->Pause(true);
    }
    ASSERT_TRUE(runner.RunUntil(
        [&]
        {
            return std::all_of(std::begin(cases), std::end(cases),
                               [](const SCase& c)
                               { return c.npc->body && c.npc->body->velocity().sqrMagnitude() < 1e-6f; });
        },
        300));
    for (SCase& c : cases)
    {
        // Exactly on the boundary, and kept there: the solver's drift of a resting body is enough to cross
        // it.
        c.npc->body->SetIsKinematic(true);
        c.at = c.npc->transform()->position();
        c.at.x = static_cast<float>(c.x);
        c.npc->transform()->SetPosition(c.at);
    }

    // Chunks are kept a column beyond the visible ones: two columns on, the one left behind goes.
    game->playerTransformRef->SetPosition(start + Vector3(20.0f, 0.0f, 0.0f));
    const CPosition3 left(corner.x - 10, corner.y, corner.z);
    // A chunk leaves once its file is written; waiting for the writes each frame keeps this to frames, not to
    // the writer thread's pace.
    ASSERT_TRUE(runner.RunUntil(
        [&]
        {
            CVennmoor::Instance()->storage->WaitForWrites();
            return !world->GetChunkByChunkPosition(left);
        },
        600))
        << "the column behind the player was never recycled";
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.x);
        // A creature taken back may be handed out again elsewhere: listed here means listed at its place.
        const bool here =
            Listed(npcs, c.npc) && Vector3::Distance(c.npc->transform()->position(), c.at) < 0.01f;
        EXPECT_EQ(here, !c.removed);
    }
}

TEST_F(MainGameCreatures, TheCreatureCapFollowsTheRenderDistanceAndRefusesOneMore)
{
    engine::Random::InitState(19);
    Ref<CGameController> game = Enter("Crowd", true);
    ASSERT_TRUE(game);
    Ref<CNpcManager> npcs = game->npcManagerRef;
    // Cows dropped over one grass cell push each other aside; only the count refuses them.
    const std::vector<CPosition3> grass = GrassTops(game->world(), game->playerTransformRef->position(), 6);
    ASSERT_FALSE(grass.empty());
    const Vector3 at = grass[0].ToVector3() + Vector3(0.0f, 3.0f, 0.0f);
    struct SCase
    {
        float renderDistance;
        int cap; // (2 x visibility + 1)^2 x 0.7, rounded half to even
    };
    for (const SCase& c : {SCase{19.0f, 6}, SCase{30.0f, 18}})
    {
        SCOPED_TRACE(c.renderDistance);
        // As the options menu changes it in play.
        CVennmoor::Instance()->settings->RenderDistance(c.renderDistance);
        game->ApplyRenderDistance();
        EXPECT_EQ(npcs->maxNpcCount(), c.cap);
        while (static_cast<int>(npcs->npcList.size()) < c.cap)
            ASSERT_TRUE(Spawn(npcs, ENpcType::Cow, at)) << npcs->npcList.size();
        engine::log::ScopedCapture log;
        EXPECT_FALSE(Spawn(npcs, ENpcType::Cow, at));
        EXPECT_TRUE(log.Contains(Level::Warning, "Cannot generate new NPC, there is " +
                                                     std::to_string(c.cap) + "/" + std::to_string(c.cap) +
                                                     " NPCs in world"));
        runner.RunFrames(30);
    }
}

TEST_F(MainGameCreatures, AWaveOverColumnsWithoutBlocksGivesUpEachEnemyAfterItsDraws)
{
    engine::Random::InitState(23);
    Ref<CGameController> game = Enter("Void");
    ASSERT_TRUE(game);
    Ref<CNpcManager> npcs = game->npcManagerRef;
    for (const Ref<CNpcBase>& npc : std::vector<Ref<CNpcBase>>(npcs->npcList))
        npc->Remove();
    // Far from every loaded chunk, before the streamer has seen the move: the whole ring is empty columns.
    game->playerTransformRef->SetPosition({500.0f, 40.0f, 500.0f});
    engine::log::ScopedCapture log;
    npcs->OnNightStart();
    const int planned = npcs->waveManager.EnemiesOn(game->dayControllerRef->dayCount());
    ASSERT_GT(planned, 0);
    int outside = 0;
    for (const auto& entry : log.Entries())
        outside += entry.level == Level::Warning && entry.text.find("CEnemyWaveManager: Position ") == 0 &&
                   entry.text.find(" is out of world") != std::string::npos;
    EXPECT_EQ(outside, planned * CEnemyWaveManager::C_MAX_POINT_DRAWS);
    EXPECT_TRUE(npcs->npcList.empty());
}
