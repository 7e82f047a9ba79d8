/*
 * Checks how friendly animals, spiders and bees change their movement in answer to hits, random
 * decisions and direct calls. Each test builds its creature through the fixture's Make, while a
 * stub controller stands as the current game. Where a choice depends on chance, a scripted random
 * source supplies the draw, so that the outcome is fixed. The tests then read the creature's
 * state, velocity and body directly. Simulated time passes only in the test of the running animal,
 * because the others look at the immediate result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/StubGameController.h"
#include "creatures/CBee.h"
#include "creatures/CFriendlyNpc.h"
#include "creatures/CSpider.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "gamecore/Layer.h"

namespace
{
using engine::Vector3;

using CPlainGame = StubGameController;

class Kinds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Layer::RegisterNames();
        IGameController::SetCurrent(&game);
    }
    void TearDown() override { IGameController::SetCurrent(nullptr); }

    // Builds a creature of the wanted class at the origin. The object stays inactive while its
    // components and fields are filled in, so that the collider, health and movement kind are
    // already there when it is activated and then spawned. Spawning comes last because it needs
    // the finished creature.
    template <class T> engine::Ref<T> Make(EMovingType pMove)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create("Creature");
        object->SetActive(false);
        engine::Ref<engine::BoxCollider> box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({0.6f, 1.0f, 0.8f});
        // The box is 1 high, so a centre at 0.5 puts its bottom at the creature's own position.
        box->SetCenter({0.0f, 0.5f, 0.0f});
        object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        engine::Ref<T> npc = object->AddComponent<T>();
        npc->mainCollider = box;
        npc->maxHealth = 30;
        npc->movingType = pMove;
        object->SetActive(true);
        npc->Spawn(EMovingState::Standing, Vector3::zero(), 0, 0, false);
        return npc;
    }

    // One step is 0.02 seconds, so 4.8 seconds of simulation are 240 steps.
    engine::TestRunner runner{0.02f};
    CPlainGame game;
};

/// The striking party of a hit: any damageable makes the source whole.
struct SStriker final : IDamageable
{
    bool GetDamage(const DamageInfo&, bool) override { return false; }
    bool alive() const override { return true; }
    bool dead() const override { return false; }
};

// Heading in degrees around the vertical axis. With x as the first argument of atan2, facing +z
// gives 0, +x gives 90 and -x gives -90.
float Yaw(const engine::Ref<engine::Transform>& pTransform)
{
    const Vector3 f = pTransform->forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

TEST_F(Kinds, AnAnimalRunsAwayFromANearStrikerAndTurnsFromAFarOneThenStands)
{
    const struct
    {
        // The animal stands at the origin, so these coordinates are also the striker's offset: 3
        // units away counts as near, 10 as far. A striker at x = -3 sends the animal towards +x,
        // which is yaw 90.
        Vector3 striker;
        // A negative value marks a row that needs no draw. For the far striker 0.7 turns the
        // animal to 45 degrees and 0.2 to -45.
        float coin; // the turn's side when the striker is far
        float yaw;
    } rows[] = {{{-3.0f, 0.0f, 0.0f}, -1.0f, 90.0f}, {{3.0f, 0.0f, 0.0f}, -1.0f, -90.0f},
                {{10.0f, 0.0f, 0.0f}, 0.7f, 45.0f},  {{10.0f, 0.0f, 0.0f}, 0.2f, -45.0f}};
    SStriker party;
    for (const auto& row : rows)
    {
        engine::Ref<CFriendlyNpc> animal = Make<CFriendlyNpc>(EMovingType::FourLegs);
        engine::Ref<engine::GameObject> striker = engine::GameObject::Create("Striker");
        striker->transform()->SetPosition(row.striker);
        engine::ScriptedRandomSource random;
        // Declared after the source it refers to, so it is destroyed first and the scripted source
        // outlives its use.
        engine::ScopedRandomSource scoped(random);
        if (row.coin >= 0.0f) random.PushValue(row.coin);
        EXPECT_FALSE(animal->GetDamage(DamageInfo(1, EWeaponType::Sword, 0.0f, DamageSource(striker->transform(), &party)), false));
        EXPECT_EQ(animal->movingState, EMovingState::Running);
        EXPECT_TRUE(animal->runningAway);
        EXPECT_NEAR(Yaw(animal->transform()), row.yaw, 0.01f) << row.striker.x << "," << row.striker.z;
    }
    engine::Ref<CFriendlyNpc> animal = Make<CFriendlyNpc>(EMovingType::FourLegs);
    animal->body->SetUseGravity(false); // no ground here to stand on
    engine::Ref<engine::GameObject> striker = engine::GameObject::Create("Striker");
    animal->GetDamage(DamageInfo(1, EWeaponType::Sword, 0.0f, DamageSource(striker->transform(), &party)), false);
    // The two checks bracket the length of the flight: still running after 4.8 seconds, standing
    // again after 5.2.
    runner.RunSeconds(4.8f);
    EXPECT_TRUE(animal->runningAway);
    runner.RunSeconds(0.4f);
    EXPECT_FALSE(animal->runningAway);
    EXPECT_EQ(animal->movingState, EMovingState::Standing);
}

TEST_F(Kinds, AHitWithoutStrikerLeavesTheAnimalAsItWas)
{
    engine::Ref<CFriendlyNpc> animal = Make<CFriendlyNpc>(EMovingType::FourLegs);
    animal->SetMovingState(EMovingState::Walking);
    // This damage carries no source, so there is nobody to run from and the walking animal keeps
    // its state.
    EXPECT_FALSE(animal->GetDamage(DamageInfo(1, EWeaponType::Hand, 0.0f), false));
    EXPECT_EQ(animal->movingState, EMovingState::Walking);
    EXPECT_FALSE(animal->runningAway);
}

TEST_F(Kinds, AnimalDecisionTable)
{
    using S = EMovingState;
    const struct
    {
        S from;
        // The one random draw that the decision reads. The same draw means different things by
        // state: 0.0015 makes a walking animal run, a running one stand, and leaves an eating one
        // eating.
        float x;
        S to;
    } rows[] = {{S::Standing, 0.0005f, S::Standing}, {S::Standing, 0.0015f, S::Standing}, // no grass: stays
                {S::Standing, 0.0025f, S::Running},  {S::Standing, 0.0035f, S::Walking},
                {S::Standing, 0.5f, S::Standing},    {S::Walking, 0.0005f, S::Standing},
                {S::Walking, 0.0015f, S::Running},   {S::Walking, 0.0035f, S::Walking},
                {S::Running, 0.0015f, S::Standing},  {S::Running, 0.0035f, S::Walking},
                {S::Running, 0.2f, S::Running},      {S::Eating, 0.0005f, S::Walking},
                {S::Eating, 0.0015f, S::Eating}};
    engine::Ref<CFriendlyNpc> animal = Make<CFriendlyNpc>(EMovingType::FourLegs);
    animal->eatsGrass = true;
    for (const auto& row : rows)
    {
        // One animal serves all rows, so its state is set anew before each decision.
        animal->SetMovingState(row.from);
        engine::ScriptedRandomSource random;
        engine::ScopedRandomSource scoped(random);
        random.PushValue(row.x);
        animal->MakeRandomDecision(false);
        EXPECT_EQ(animal->movingState, row.to) << static_cast<int>(row.from) << " " << row.x;
        // No row may leave a block to eat behind, not even those that start in the eating state.
        EXPECT_EQ(animal->eatingBlock, nullptr);
    }
}

TEST_F(Kinds, SpiderClimbsWithoutGravityAndStoresItsFlag)
{
    engine::Ref<CSpider> spider = Make<CSpider>(EMovingType::FourLegs);
    // Make turned gravity off, so it is switched on first; otherwise the check that climbing
    // disables it would prove nothing.
    spider->body->SetUseGravity(true);
    spider->SetMovingState(EMovingState::Following);
    spider->StartClimb(1.0f);
    EXPECT_TRUE(spider->climbing);
    EXPECT_FALSE(spider->body->useGravity());
    EXPECT_GT(spider->velocity.y, 0.0f);
    EXPECT_NEAR(spider->velocity.x, 0.0f, 1e-6f);
    EXPECT_TRUE(spider->Save().climb);
    // The sign of the argument gives the direction: 1 climbs up and -1 climbs down. It is called
    // while the spider is already climbing, without a stop in between.
    spider->StartClimb(-1.0f);
    EXPECT_LT(spider->velocity.y, 0.0f);
    spider->StopClimb();
    EXPECT_FALSE(spider->climbing);
    EXPECT_TRUE(spider->body->useGravity());
    EXPECT_EQ(spider->climbingSpeed, 0.0f);
    EXPECT_FALSE(spider->Save().climb);

    // A stored climbing spider keeps the flag with no speed and gravity as it was.
    spider->SetData(true);
    EXPECT_TRUE(spider->climbing);
    EXPECT_EQ(spider->climbingSpeed, 0.0f);
    EXPECT_TRUE(spider->body->useGravity());
}

// Both conditions must hold for a turn: above the ceiling of 4 and a positive vertical speed.
// Level flight at height 5 has a vertical speed of exactly 0 and goes on unchanged.
TEST_F(Kinds, BeeTurnsBackOnlyWhileRisingAboveItsCeiling)
{
    const struct
    {
        float height;
        Vector3 velocity;
        bool reversed;
    } rows[] = {{5.0f, {0.0f, 0.02f, 0.03f}, true},
                {3.0f, {0.0f, 0.02f, 0.03f}, false},
                {5.0f, {0.0f, -0.02f, 0.03f}, false},
                {5.0f, {0.0f, 0.0f, 0.03f}, false}};
    engine::Ref<CBee> bee = Make<CBee>(EMovingType::Flying);
    bee->maxHeight = 4.0f;
    EXPECT_FALSE(bee->body->useGravity());
    for (const auto& row : rows)
    {
        bee->transform()->SetPosition({0.0f, row.height, 0.0f});
        bee->velocity = row.velocity;
        bee->ProcessMovingForward();
        // A turn reverses the whole vector, not just its height: (0, 0.02, 0.03) becomes (0,
        // -0.02, -0.03).
        EXPECT_EQ(bee->velocity, row.reversed ? row.velocity * -1.0f : row.velocity) << row.height;
    }
}
} // namespace
