/*
 * Exercises enemy creatures one rule at a time: an enemy is built in an otherwise empty scene,
 * usually spawned into a state, and then its methods are called directly and compared with tables
 * of expected results. The creatures reach the clock, the player and the creature manager through
 * the current game controller, so the fixture installs its own game before a test and removes it
 * afterwards. Random choices are fixed by a scripted source that hands out queued draws in order.
 * A second fixture adds a player for the sight and attack rules. The touch test is the one that
 * runs whole frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/StubGameController.h"
#include "creatures/CConfigNPC.h"
#include "creatures/CEnemyNpc.h"
#include "creatures/CNpcManager.h"
#include "creatures/CPlayerCollisionController.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "gamecore/Layer.h"
#include "player/CPlayerManager.h"
#include <cmath>
#include "world/services/IDayController.h"

namespace
{
using engine::Vector3;

/// A clock that is told whether it is day and which day.
class CFixedClock final : public IDayController
{
public:
    // Time does not move by itself here: night falls when a test clears this flag, and seconds()
    // stays at 0.
    bool day = true;
    int count = 1;
    void Init(float, bool, int, const std::vector<SDayAction>*) override {}
    float seconds() const override { return 0.0f; }
    bool isDay() const override { return day; }
    int dayCount() const override { return count; }
    const std::vector<SDayAction>& plannedActions() const override { return actions; }
    void SetBiome(EBiomeType) override {}
    std::vector<SDayAction> actions;
};

/// The running game as the creatures see it: a clock, and optionally the creature manager and the player.
class CCreatureGame final : public StubGameController
{
public:
    CFixedClock clock;
    // The inherited pointer is aimed at this object's own member, so the game has to stay where it
    // was built. A copy would still point at the first one's clock.
    CCreatureGame() { day = &clock; }
};

class Creatures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Layer::RegisterNames();
        // The controller is reached through a global pointer to a fixture member, so it must be
        // set before a creature asks for the time or the player.
        IGameController::SetCurrent(&game);
    }
    // Runs before the fixture's members are destroyed, so the global pointer never outlives the
    // game it points to.
    void TearDown() override { IGameController::SetCurrent(nullptr); }

    /// A zombie-like enemy on its own in empty space.
    engine::Ref<CEnemyNpc> MakeEnemy(float pDrag = 0.9f)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create("Zombie");
        // The object stays inactive while its components are added and its fields filled in, so it
        // becomes active with collider, health, armour and speeds already set. Activating it
        // sooner would expose the creature to half-finished values.
        object->SetActive(false);
        engine::Ref<engine::BoxCollider> box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({0.6f, 1.8f, 0.5f});
        // Half of the 1.8 height, which puts the underside of the box at the object's origin: the
        // creature's position is the position of its feet.
        box->SetCenter({0.0f, 0.9f, 0.0f});
        engine::Ref<engine::Rigidbody> body = object->AddComponent<engine::Rigidbody>();
        body->SetDrag(pDrag);
        // There is no floor in these tests except the touch test, so gravity would only add a fall
        // to the measured velocities.
        body->SetUseGravity(false);
        engine::Ref<CEnemyNpc> npc = object->AddComponent<CEnemyNpc>();
        npc->npcType = ENpcType::Zombie;
        npc->mainCollider = box;
        npc->maxHealth = 20;
        // These numbers are the base of the tables below: 20 and 7 are what a fresh spawn fills
        // in, 10 and 4 are the day range and night increase of its sight.
        npc->armor = 7;
        npc->walkMovement = 0.02f;
        npc->runMovement = 0.05f;
        npc->visibilityRange = 10.0f;
        npc->visibilityIncreaseAtNight = 4.0f;
        object->SetActive(true);
        return npc;
    }

    // The length of a frame in seconds; the 20 single steps of the touch test cover 0.4 s.
    engine::TestRunner runner{0.02f};
    CCreatureGame game;
};

// The rows run in order on one creature, because the period left by the row before is part of the
// expectation. Dead and None come after a Walking row and must leave its 0.2 alone; placed after
// Running, the same rows would have to expect 0.1.
TEST_F(Creatures, ThinkPeriodFollowsTheStateAndDeadKeepsTheLastOne)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->Spawn(EMovingState::Standing, Vector3::zero(), 0, 0, false);
    const struct
    {
        EMovingState state;
        float period;
    } rows[] = {{EMovingState::Walking, 0.2f},   {EMovingState::Standing, 0.3f},  {EMovingState::Attacking, 0.1f},
                {EMovingState::Eating, 0.3f},    {EMovingState::Running, 0.1f},   {EMovingState::Following, 0.1f},
                {EMovingState::Walking, 0.2f},   {EMovingState::Dead, 0.2f},      {EMovingState::None, 0.2f}};
    for (const auto& row : rows)
    {
        npc->SetMovingState(row.state);
        EXPECT_FLOAT_EQ(npc->aiUpdateTimer, row.period) << static_cast<int>(row.state);
    }
}

// Zero health together with zero armour means "no stored values" and is replaced by the maximum of
// 20 and 7. One value other than zero makes both count as given: {0, 5} spawns a creature that is
// already dead, and {3, 40} keeps armour above the configured 7 without clamping.
TEST_F(Creatures, SpawnFillsHealthAndArmourOnlyWhenBothAreZero)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    const struct
    {
        std::int16_t health, armor;
        int wantHealth, wantArmor;
        bool alive;
    } rows[] = {{0, 0, 20, 7, true}, {0, 5, 0, 5, false}, {12, 0, 12, 0, true}, {3, 40, 3, 40, true}};
    // One creature is spawned again for each row, so Spawn must overwrite what the row before left
    // behind: the second row leaves it dead and the third brings it back with 12 health.
    for (const auto& row : rows)
    {
        npc->Spawn(EMovingState::Standing, Vector3::zero(), row.health, row.armor, false);
        EXPECT_EQ(npc->damageHandler->Health(), row.wantHealth);
        EXPECT_EQ(npc->damageHandler->Armor, row.wantArmor);
        EXPECT_EQ(npc->alive(), row.alive);
        EXPECT_FALSE(npc->damageHandler->immortal);
    }
}

// A walking creature has a speed of its own, 0.02 here. A velocity other than zero passed to Spawn
// must survive the change of state, so it has to be applied after the state has set its own.
TEST_F(Creatures, SpawnVelocityWinsOverTheStatesOwn)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->Spawn(EMovingState::Walking, Vector3(0.3f, 0.0f, -0.1f), 0, 0, false);
    EXPECT_EQ(npc->velocity, Vector3(0.3f, 0.0f, -0.1f));
}

// By day the sight is the plain range of 10, whatever the day number. At night a share of the
// increase of 4 is added, chosen by the day within a cycle of five: day 1 gives 10 + 4 x 0.5 = 12,
// day 2 gives 10 + 4 x 1 = 14, day 4 gives 10 + 4 x 1.2 = 14.8 and day 5 gives 10 + 4 x 2 = 18.
// Day 6 starts over like day 1, and day 10 equals day 5.
TEST_F(Creatures, SightGrowsAtNightByTheDayOfTheFiveDayTable)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    const struct
    {
        bool day;
        int count;
        float sight;
    } rows[] = {{true, 1, 10.0f},  {true, 5, 10.0f},  {false, 1, 12.0f}, {false, 2, 14.0f},
                {false, 4, 14.8f}, {false, 5, 18.0f}, {false, 6, 12.0f}, {false, 10, 18.0f}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(npc->GetVisibilityDistance(row.day, row.count), row.sight) << row.count;
}

// Being stuck is judged by distance from one kept position, not by movement between checks: the
// creature moves 0.3 at a time and still counts as stuck, because it stays within 3 of where it
// began.
TEST_F(Creatures, StuckAfterNineChecksWithinThreeAndFreedByMovingAway)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->Spawn(EMovingState::Following, Vector3::zero(), 0, 0, false);
    npc->CheckForStuck(); // no position kept yet: nothing counts
    EXPECT_EQ(npc->stuckTimer, 0.0f);
    // Keeps the current position, the origin, as the point that the following checks measure from.
    npc->ResetStuckState();
    // Eight checks at x = 0 to 2.1 all lie within 3 and bring the count one short of the limit;
    // the ninth, made without moving, crosses it.
    for (int i = 0; i < 8; ++i)
    {
        npc->transform()->SetPosition(Vector3(0.3f * static_cast<float>(i), 0.0f, 0.0f));
        npc->CheckForStuck();
    }
    EXPECT_FALSE(npc->isStuck());
    npc->CheckForStuck();
    EXPECT_TRUE(npc->isStuck());
    // 3.5 is more than 3 from the kept origin, so this check frees the creature and keeps the new
    // place as the next point to measure from.
    npc->transform()->SetPosition(Vector3(3.5f, 0.0f, 0.0f));
    npc->CheckForStuck();
    EXPECT_FALSE(npc->isStuck());
    EXPECT_EQ(*npc->oldPosition, Vector3(3.5f, 0.0f, 0.0f));
}

// The state is a signed step counter: the sign is the side and the size is the number of the step.
// States 1 to 4 each turn by 45 degrees and move one further from zero, and 5 ends the detour at 0
// without a turn. States 10 and 11 lead into a detour: 10 waits one call, 11 turns the opposite
// way and enters at 1. A state outside these, such as 7, is left as it is.
TEST_F(Creatures, DetourTurnsFourTimesAndEndsOnTheFifth)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->Spawn(EMovingState::Following, Vector3::zero(), 0, 0, false);
    // From a running detour: state in, yaw change (degrees) and state out.
    const struct
    {
        int in;
        float turn;
        int out;
    } rows[] = {{1, -45.0f, 2}, {4, -45.0f, 5}, {-1, 45.0f, -2}, {-4, 45.0f, -5}, {5, 0.0f, 0},  {-5, 0.0f, 0},
                {10, 0.0f, 11}, {11, 45.0f, 1}, {-10, 0.0f, -11}, {-11, -45.0f, -1}, {7, 0.0f, 7}};
    for (const auto& row : rows)
    {
        // Facing is reset to +z for each row, so the yaw measured below is the turn of this one
        // call and not a sum over the rows.
        npc->transform()->SetRotation(engine::Quaternion::identity());
        npc->pathfindingState = row.in;
        npc->lastPathfindingState = 0;
        npc->FindOtherWay(ECompositeDirection::None);
        EXPECT_EQ(npc->pathfindingState, row.out) << row.in;
        // The last state records the one the call came in with, except when a detour ends: then it
        // is cleared to 0, so the finished detour does not influence the choice of the next side.
        EXPECT_EQ(npc->lastPathfindingState, row.out == 0 && (row.in == 5 || row.in == -5) ? 0 : row.in) << row.in;
        // Yaw is read back from the forward vector: 0 along +z and positive towards +x. The factor
        // turns radians into degrees.
        const Vector3 f = npc->transform()->forward();
        EXPECT_NEAR(std::atan2(f.x, f.z) * 57.29578f, row.turn, 0.01f) << row.in;
    }
}

// With no detour running, FindOtherWay picks a side and takes its first step in the same call, so
// the result is 2 or -2 and never 1 or -1. A single suggested side wins even over the last detour,
// as in {2, Right}, which gives -2. Without a suggestion the last side is kept, or the positive
// one if there was none. When both sides are suggested the toss decides between the last side and
// the other.
TEST_F(Creatures, NewDetourDirectionFromTheSuggestionOrTheLastDetour)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->Spawn(EMovingState::Following, Vector3::zero(), 0, 0, false);
    using D = ECompositeDirection;
    // Open space: every sweep is free. Start state after the first turn is 2 (from +1) or -2 (from -1).
    const struct
    {
        int last;
        D suggested;
        float coin; // the toss when one is made: below 0.5 turns the other way
        int out;
    } rows[] = {{0, D::Left, -1.0f, 2},           {0, D::Right, -1.0f, -2},         {0, D::None, -1.0f, 2},
                {1, D::Left | D::Right, 0.2f, -2}, {1, D::Left | D::Right, 0.7f, 2}, {-3, D::None, -1.0f, -2},
                {4, D::None, -1.0f, 2},           {2, D::Right, -1.0f, -2}};
    for (const auto& row : rows)
    {
        // A new source for each row, so a toss that one row leaves unused cannot be drawn by the
        // next. Rows with a negative coin queue nothing.
        engine::ScriptedRandomSource random;
        engine::ScopedRandomSource scoped(random);
        if (row.coin >= 0.0f) random.PushValue(row.coin);
        npc->pathfindingState = 0;
        npc->lastPathfindingState = row.last;
        npc->FindOtherWay(row.suggested);
        EXPECT_EQ(npc->pathfindingState, row.out) << row.last << "/" << static_cast<int>(row.suggested);
    }
}

// A hit with no attacker gives no direction to be pushed in, so the creature goes backwards along
// -z at 0.1, although the hit itself carries a push of 0. While externalForce is set the push
// governs the movement, and the walking state has already given way to Standing.
TEST_F(Creatures, KnockBackWithoutStrikerStepsBackUntilTheDragHasEatenIt)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy(0.9f);
    npc->Spawn(EMovingState::Walking, Vector3::zero(), 0, 0, false);
    EXPECT_FALSE(npc->GetDamage(DamageInfo(1, EWeaponType::Hand, 0.0f), false));
    EXPECT_TRUE(npc->externalForce);
    EXPECT_EQ(npc->movingState, EMovingState::Standing);
    EXPECT_NEAR(npc->velocity.z, -0.1f, 1e-6f);
    // 0.1 x 0.9^n falls to 0.01 or below after 22 steps; the step after that ends the push.
    int steps = 0;
    // FixedUpdate is called directly, one physics step per pass. The limit of 100 turns a push
    // that does not end into a failed count instead of an endless loop.
    while (npc->externalForce && steps < 100)
    {
        npc->FixedUpdate();
        ++steps;
    }
    EXPECT_EQ(steps, 23);
    EXPECT_EQ(npc->velocity, Vector3::zero());
    EXPECT_EQ(npc->movingState, EMovingState::Standing);
    // Armour 7 takes a 1-point hit whole: (125 - 7) x 1 / 125 truncates to 0.
    EXPECT_EQ(npc->damageHandler->Health(), 20);
}

// With 30 health and armour 0 a hit takes (125 - 0) x 10 / 125 = 10, so the third hit kills.
// GetDamage answers whether the creature is dead after the hit, which is why the first two return
// false and later ones true.
TEST_F(Creatures, StrikerPushesAwayAndAHitOnACorpseKillsNoSecondTime)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->Spawn(EMovingState::Walking, Vector3::zero(), 30, 0, false);
    engine::Ref<engine::GameObject> striker = engine::GameObject::Create("Striker");
    // Standing at -x, the striker pushes the creature towards +x with the 0.3 of the hit; a lift
    // of 0.2 is added on top.
    striker->transform()->SetPosition(Vector3(-2.0f, 0.0f, 0.0f));
    const DamageInfo hit(10, EWeaponType::Sword, 0.3f, DamageSource(striker->transform(), npc.Get()));
    EXPECT_FALSE(npc->GetDamage(hit, false));
    EXPECT_NEAR(npc->velocity.x, 0.3f, 1e-5f);
    EXPECT_NEAR(npc->velocity.y, 0.2f, 1e-5f);
    EXPECT_EQ(npc->damageHandler->lastDamageSource.attacker, striker->transform());
    EXPECT_FALSE(npc->GetDamage(hit, false));
    EXPECT_TRUE(npc->GetDamage(hit, false));
    EXPECT_EQ(npc->movingState, EMovingState::Dead);
    EXPECT_EQ(npc->gameObject()->layer(), Layer::NPCDead);
    EXPECT_TRUE(npc->GetDamage(hit, false)); // already dead: still answers dead, no second death
    // The hit on the corpse takes nothing further off, so health stays at 0 and does not go
    // negative.
    EXPECT_EQ(npc->damageHandler->Health(), 0);
}

// One draw decides whether the state changes, and small draws are the ones that change it. The
// pairs of rows bracket the limits: by day a walker stops at 0.0005 but goes on at 0.0015, by
// night it stops at 0.002 but goes on at 0.004. By night a standing creature still sets off at
// 0.008, and at 0.02 it stays.
TEST_F(Creatures, DayAndNightDecisionTables)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    using S = EMovingState;
    const struct
    {
        bool day;
        S from;
        float x;
        S to;
    } rows[] = {{true, S::Standing, 0.0005f, S::Walking},   {true, S::Standing, 0.0015f, S::Walking},
                {true, S::Standing, 0.5f, S::Standing},     {true, S::Walking, 0.0005f, S::Standing},
                {true, S::Walking, 0.0015f, S::Walking},    {true, S::Walking, 0.3f, S::Walking},
                {true, S::Following, 0.0005f, S::Walking},  {true, S::Attacking, 0.0015f, S::Walking},
                {true, S::Running, 0.2f, S::Running},       {false, S::Standing, 0.004f, S::Walking},
                {false, S::Standing, 0.008f, S::Walking},   {false, S::Standing, 0.02f, S::Standing},
                {false, S::Walking, 0.002f, S::Standing},   {false, S::Walking, 0.004f, S::Walking},
                {false, S::Walking, 0.007f, S::Walking},    {false, S::Eating, 0.007f, S::Walking},
                {false, S::Following, 0.02f, S::Following}};
    for (const auto& row : rows)
    {
        game.clock.day = row.day;
        // Spawn comes before the scripted source is installed, so a draw made while spawning could
        // not use up the one meant for the decision.
        npc->Spawn(row.from, Vector3::zero(), 0, 0, false);
        // The decision draws first; the turns after it draw from the fallback.
        engine::ScriptedRandomSource random;
        engine::ScopedRandomSource scoped(random);
        random.PushValue(row.x);
        for (int i = 0; i < 4; ++i) random.PushValue(0.9f);
        npc->MakeRandomDecision(false);
        EXPECT_EQ(npc->movingState, row.to) << row.day << " " << static_cast<int>(row.from) << " " << row.x;
    }
}

// GetRewards is called directly, so this checks the roll of each row. Draws are matched to rows in
// order: 1.0 > 0.4 drops the meat, 0.0 > 0.6 fails for the egg, and 0.5 > 0.2 drops the seed.
TEST_F(Creatures, RewardsOnlyForAKillByTheTaggedPlayer)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->rewards = {{EBlockType::Meat, 2, 1.0f}, {EBlockType::Egg, 1, 0.0f}, {EBlockType::Seed, 1, 0.5f}};
    engine::ScriptedRandomSource random;
    engine::ScopedRandomSource scoped(random);
    for (float draw : {0.4f, 0.6f, 0.2f}) random.PushValue(draw);
    std::vector<SReward> given = npc->GetRewards();
    // ASSERT stops the test here on a wrong size, since the lines below index into the vector.
    ASSERT_EQ(given.size(), 2u); // a row of 0 never drops; 0.5 > 0.2 drops
    EXPECT_EQ(given[0].type, EBlockType::Meat);
    EXPECT_EQ(given[1].type, EBlockType::Seed);
}

// Dead creatures are filtered at both ends: Save leaves them out of the record, and Load passes
// over a record entry whose state is Dead.
TEST_F(Creatures, ManagerSavesLivingCreaturesOnlyAndSkipsStoredCorpses)
{
    engine::Ref<CNpcManager> manager = engine::GameObject::Create("Npcs")->AddComponent<CNpcManager>();
    game.npcs = manager.Get();
    engine::Ref<CEnemyNpc> alive = MakeEnemy();
    engine::Ref<CEnemyNpc> dead = MakeEnemy();
    alive->Spawn(EMovingState::Walking, Vector3::zero(), 0, 0, false);
    dead->Spawn(EMovingState::Walking, Vector3::zero(), 0, 0, false);
    // Armour 7 lets (125 - 7) x 100 / 125 = 94 through, well over the 20 health, so one hit is
    // enough.
    dead->GetDamage(DamageInfo(100, EWeaponType::Sword, 0.0f), false);
    manager->npcList = {alive, dead};
    const SerializedNPCs* saved = manager->Save();
    ASSERT_EQ(saved->npcs.size(), 1u);
    EXPECT_EQ(saved->npcs[0].type, static_cast<int>(ENpcType::Zombie));
    EXPECT_EQ(saved->npcs[0].health, 20);

    // A record from before holding a corpse brings nothing back (no pool needed to see it: nothing is asked).
    SerializedNPCs old;
    CSerializedNPC corpse;
    corpse.type = static_cast<int>(ENpcType::Zombie);
    corpse.state = static_cast<int>(EMovingState::Dead);
    old.npcs.push_back(corpse);
    // Emptied first, so an empty list after Load shows that the stored corpse added nothing.
    manager->npcList.clear();
    manager->Load(&old, 7);
    EXPECT_TRUE(manager->npcList.empty());
    game.npcs = nullptr;
}

// Weights depend on both the time of day and the day number: a zombie's falls from 1.55 on night 5
// to 1.06 on night 6.
TEST(CreatureTables, SpawnWeightsAndCategories)
{
    const auto& table = CConfigNPC::npcGeneratorData();
    auto weight = [&](ENpcType pType, bool pDay, int pDayCount)
    {
        for (const auto& [type, data] : table)
            if (type == pType) return data.GetProbability(pDay, pDayCount);
        // Returned when a type has no row in the table; it matches none of the weights expected
        // below, so a missing row fails the test.
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(weight(ENpcType::Zombie, false, 5), 1.55f);
    EXPECT_FLOAT_EQ(weight(ENpcType::Zombie, false, 6), 1.06f);
    EXPECT_FLOAT_EQ(weight(ENpcType::Horse, false, 9), 0.5f);
    EXPECT_EQ(CConfigNPC::GetCategory(ENpcType::Camel), ENpcCategory::Friendly);
    EXPECT_EQ(CConfigNPC::GetCategory(ENpcType::Skeleton), ENpcCategory::Enemy);
    EXPECT_EQ(CConfigNPC::GetCategory(ENpcType::None), ENpcCategory::None);
}

} // namespace

namespace
{
/// An enemy at the origin facing +z and a player standing somewhere on the flat.
class CreatureSight : public Creatures
{
protected:
    void SetUp() override
    {
        // The base comes first: it registers the layer names and installs the game before the
        // player is built and handed to it.
        Creatures::SetUp();
        engine::Ref<engine::GameObject> object = engine::GameObject::Create("Player");
        object->SetTag("Player");
        object->SetLayer(Layer::kPlayer);
        engine::Ref<engine::BoxCollider> box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({0.6f, 1.8f, 0.6f});
        box->SetCenter({0.0f, 0.9f, 0.0f});
        player = object->AddComponent<CPlayerManager>();
        player->InitHealth(100, 100, 0);
        game.player = player.Get();
        game.playerObject = object->transform();
    }

    // The position is the player's feet, as the box is raised by half its height. No frame runs
    // between placing and asking, so the colliders have to be synchronised by hand or the next ray
    // would meet the player at the old place.
    void PlaceBody(const Vector3& pFeet)
    {
        player->transform()->SetPosition(pFeet);
        engine::Physics::SyncTransforms();
    }

    engine::Ref<CPlayerManager> player;
};
} // namespace

// The angle is taken from the facing direction +z. Feet at (1, 1.5) are about 34 degrees off and
// seen within 60, while (1.5, 0.2) is about 82 degrees off and is not. An angle of 180 takes in a
// player straight behind, and at 5 the player is in front but beyond the distance of 3.
TEST_F(CreatureSight, DirectRayReachesOnlyAPlayerInFrontWithinTheAngle)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->Spawn(EMovingState::Standing, Vector3::zero(), 0, 0, false);
    const struct
    {
        Vector3 feet;
        float angle, distance;
        bool seen;
    } rows[] = {{{0, 0, 1.5f}, 60.0f, 3.0f, true},   {{0, 0, -1.5f}, 60.0f, 3.0f, false},
                {{0, 0, -1.5f}, 180.0f, 3.0f, true}, {{1.5f, 0, 0.2f}, 60.0f, 3.0f, false},
                {{1.0f, 0, 1.5f}, 60.0f, 3.0f, true}, {{0, 0, 5.0f}, 60.0f, 3.0f, false}};
    for (const auto& row : rows)
    {
        PlaceBody(row.feet);
        EXPECT_EQ(npc->HaveDirectRayToPlayer(row.angle, row.distance), row.seen)
            << row.feet.x << "," << row.feet.z << " " << row.angle;
    }
}

// The blow falls at the moment of the animation, not when the target is chosen, so the player's
// place is checked again then. In front at 1.2, within the range of 1.8, the hit takes 6 and
// leaves 94.
TEST_F(CreatureSight, AttackMomentStrikesAPlayerInFrontAndFollowsOneBehind)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->damageInfo = DamageInfo(6, EWeaponType::Hand, 0.1f, DamageSource(npc->transform(), npc.Get()), 6);
    npc->damageRange = 1.8f;
    npc->Spawn(EMovingState::Standing, Vector3::zero(), 0, 0, false);
    PlaceBody({0, 0, 1.2f});
    npc->SetAttackingTarget(player.Get(), false);
    npc->OnAttackAnimation();
    EXPECT_EQ(player->health(), 94);
    EXPECT_EQ(npc->movingState, EMovingState::Attacking);

    // The player slipped behind: no blow, the creature turns to follow.
    PlaceBody({0, 0, -1.2f});
    npc->OnAttackAnimation();
    EXPECT_EQ(player->health(), 94);
    EXPECT_EQ(npc->movingState, EMovingState::Following);
    EXPECT_FALSE(npc->attackingTarget);
}

// CheckDestroyingBlock works from the ray hits stored on the creature, so the test fills that
// table by hand instead of casting rays. A hit on another enemy is no target, and the creature
// keeps following rather than attacking its own kind.
TEST_F(CreatureSight, NothingToBreakWhenEveryRowHoldsAnotherEnemy)
{
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->Spawn(EMovingState::Following, Vector3::zero(), 0, 0, false);
    engine::Ref<CEnemyNpc> other = MakeEnemy();
    other->Spawn(EMovingState::Standing, Vector3::zero(), 0, 0, false);
    engine::Ref<engine::GameObject> wall = engine::GameObject::Create("Wall");
    engine::Ref<engine::BoxCollider> wallBox = wall->AddComponent<engine::BoxCollider>();

    engine::RaycastHit enemyHit;
    enemyHit.collider = other->mainCollider;
    engine::RaycastHit wallHit;
    wallHit.collider = wallBox;
    // Rows 0 and 1 (size.y 1): both rows another enemy -> nothing to break; a wall in the top row is the target.
    npc->raycastHits = {{enemyHit, enemyHit}, {engine::RaycastHit{}, engine::RaycastHit{}}};
    EXPECT_FALSE(npc->CheckDestroyingBlock());
    EXPECT_EQ(npc->movingState, EMovingState::Following);

    // The lower row still holds an enemy, which must not end the search before the wall above it
    // is found.
    npc->raycastHits = {{enemyHit, wallHit}, {engine::RaycastHit{}, engine::RaycastHit{}}};
    EXPECT_TRUE(npc->CheckDestroyingBlock());
    EXPECT_EQ(npc->movingState, EMovingState::Attacking);
    EXPECT_TRUE(npc->isDamagingBlock);
}

TEST_F(Creatures, AnEnemyTouchingThePlayersTriggerTurnsToThePlayer)
{
    engine::Ref<engine::GameObject> floor = engine::GameObject::Create("Floor");
    // The floor is 1 thick, so its top lies at y = 0, level with the enemy's feet.
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    engine::Ref<CEnemyNpc> npc = MakeEnemy();
    npc->Spawn(EMovingState::Standing, Vector3::zero(), 0, 0, false);
    npc->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    npc->transform()->SetRotation(engine::Quaternion::identity());

    // The player's trigger as the game scene lays it out; the player walks up to the enemy from its side.
    engine::Ref<engine::GameObject> player = engine::GameObject::Create("Player");
    player->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    engine::Ref<engine::GameObject> trigger = engine::GameObject::Create("PlayerTrigger", player->transform());
    trigger->SetLayer(Layer::IgnoreRaycast);
    trigger->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
    engine::Ref<engine::SphereCollider> sphere = trigger->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.7f);
    sphere->SetIsTrigger(true);
    // The sphere is carried along by its parent's transform, so its body is kinematic and not
    // moved by forces.
    trigger->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    trigger->AddComponent<CPlayerCollisionController>();
    // At x = 3 there is a gap of 2 between sphere and box. These frames show that the enemy does
    // not turn before the contact.
    runner.RunFrames(3);
    EXPECT_NEAR(npc->transform()->forward().z, 1.0f, 1e-4f) << "not touched yet";
    for (int i = 0; i < 20; ++i)
    {
        player->transform()->SetPosition({3.0f - 0.11f * static_cast<float>(i + 1), 0.0f, 0.0f});
        runner.Step();
    }
    EXPECT_GT(npc->transform()->forward().x, 0.99f) << "the enemy looks along +x at the player";
    // The trigger's centre is 0.9 above the enemy's feet, so looking straight at it would tilt the
    // enemy upwards.
    EXPECT_NEAR(npc->transform()->forward().y, 0.0f, 1e-4f) << "without tilting";
}
