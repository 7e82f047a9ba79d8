/*
 * Checks arrows from the launch to the hit: the damage they deal, who is named as the shooter, how
 * they stick or vanish, and how the launcher's ring hands them out again. The first group of tests
 * mostly feeds hand-made ray hits to an arrow, which leaves flight and aiming out of the result.
 * The archer test and the ring tests go through the launcher, and some of them let simulated time
 * pass. The fixture remembers the hit boxes of the creature built last, so the order in which
 * creatures are made decides who is struck. The current controller, the blood setting and the
 * block damage factory are global, and are put back after use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/StubGameController.h"
#include "creatures/CArrowLauncher.h"
#include "creatures/CBloodParticleManager.h"
#include "creatures/CEnemyNpc.h"
#include "creatures/CNpcCollider.h"
#include "creatures/CSceneObjectArrow.h"
#include "creatures/CShootingEnemy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "gamecore/Layer.h"
#include "engine/core/Random.h"
#include "player/CPlayerManager.h"
#include "world/WorldTestKit.h"
#include "world/services/CDamageHandlerBase.h"

namespace
{
using engine::Vector3;

using CArrowGame = StubGameController;

// Holds the stub game, the stepping runner and the two hit boxes that the tests aim at.
class Arrows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Layer::RegisterNames();
        IGameController::SetCurrent(&game);
    }
    void TearDown() override { IGameController::SetCurrent(nullptr); }

    /// A creature with a body hit box and a head hit box below it, as the templates lay them out.
    template <class TNpc = CEnemyNpc> engine::Ref<TNpc> MakeCreature(std::int16_t pArmor)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create("Creature");
        // The object is kept inactive until the hit boxes and the creature's fields are in place,
        // so activation and spawning see a complete creature.
        object->SetActive(false);
        engine::Ref<engine::BoxCollider> box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({0.6f, 1.8f, 0.5f});
        box->SetCenter({0.0f, 0.9f, 0.0f});
        object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        // The first pass makes the body and the second the head. Each call overwrites headBox and
        // bodyBox, so afterwards they belong to the newest creature.
        for (bool head : {false, true})
        {
            engine::Ref<engine::GameObject> part = engine::GameObject::Create(head ? "Head" : "Body", object->transform());
            part->SetLayer(Layer::kShootCollider);
            part->AddComponent<engine::BoxCollider>();
            part->AddComponent<CNpcCollider>()->IsHead = head;
            (head ? headBox : bodyBox) = part->GetComponent<engine::BoxCollider>();
        }
        engine::Ref<TNpc> npc = object->AddComponent<TNpc>();
        npc->npcType = ENpcType::Zombie;
        npc->mainCollider = box;
        npc->maxHealth = 200;
        npc->armor = pArmor;
        object->SetActive(true);
        npc->Spawn(EMovingState::Standing, Vector3::zero(), 0, 0, false);
        return npc;
    }

    // An arrow at rest with its collider and body wired by hand. It belongs to no launcher until a
    // test adds it to a ring.
    engine::Ref<CSceneObjectArrow> MakeArrow()
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create("Arrow");
        engine::Ref<CSceneObjectArrow> arrow = object->AddComponent<CSceneObjectArrow>();
        arrow->boxCollider = object->AddComponent<engine::BoxCollider>();
        arrow->body = object->AddComponent<engine::Rigidbody>();
        return arrow;
    }

    engine::TestRunner runner{0.02f};
    CArrowGame game;
    engine::Ref<engine::BoxCollider> headBox, bodyBox;
};

TEST_F(Arrows, HeadHitsStrikeThreeTimesAndArmourTakesItsShareOfBodyHits)
{
    const struct
    {
        EBlockType arrow;
        bool head;
        std::int16_t armor;
        // Health lost out of 200. The base damage is 25 for the diamond arrow, 5 for stone, 10 for
        // iron and 15 for gold. A head hit triples it: 25 * 3 = 75. Armour 50 leaves six tenths,
        // 10 * 0.6 = 6, and armour 100 leaves one fifth, 15 * 3 * 0.2 = 9.
        int lost;
    } rows[] = {{EBlockType::DiaArrow, true, 0, 75},  {EBlockType::DiaArrow, false, 0, 25},
                {EBlockType::StoneArrow, true, 0, 15}, {EBlockType::IronArrow, false, 50, 6},
                {EBlockType::GoldArrow, true, 100, 9}};
    for (const auto& row : rows)
    {
        engine::Ref<CEnemyNpc> npc = MakeCreature(row.armor);
        engine::Ref<CSceneObjectArrow> arrow = MakeArrow();
        engine::RaycastHit hit;
        // The struck collider decides between head and body, so it must be one of the boxes of the
        // creature made just above.
        hit.collider = row.head ? headBox : bodyBox;
        EXPECT_TRUE(arrow->OnArrowHit(hit, row.arrow));
        EXPECT_EQ(200 - npc->damageHandler->Health(), row.lost) << static_cast<int>(row.arrow) << " " << row.head;
        // Not killed: the arrow stays stuck in the creature and goes with it, unless it is shot again first.
        ASSERT_EQ(npc->arrows.size(), 1u);
        // This one row tests a second launch: shooting a stuck arrow must take it off the
        // creature's list. The remaining checks describe an arrow that is still stuck, so the row
        // ends here.
        if (row.armor == 50)
        {
            arrow->Shoot(1.0f, arrow->transform(), nullptr, EBlockType::StoneArrow);
            EXPECT_TRUE(npc->arrows.empty());
            continue;
        }
        EXPECT_EQ(arrow->transform()->parent(), hit.collider->transform());
        // With its collider off, the stuck arrow cannot collide with anything while it is carried
        // along as a child of the hit box.
        EXPECT_FALSE(arrow->boxCollider->enabled());
        npc->RemoveArrows();
        EXPECT_FALSE(arrow->gameObject()->activeSelf());
    }
}

TEST_F(Arrows, AKillingArrowIsHiddenAtOnce)
{
    engine::Ref<CEnemyNpc> npc = MakeCreature(0);
    // A stone arrow to the head takes 5 * 3 = 15, exactly the health left, so this also covers a
    // hit that brings health to zero and not below.
    npc->damageHandler->UpdateHealth(15);
    engine::Ref<CSceneObjectArrow> arrow = MakeArrow();
    engine::RaycastHit hit;
    hit.collider = headBox;
    EXPECT_TRUE(arrow->OnArrowHit(hit, EBlockType::StoneArrow));
    EXPECT_TRUE(npc->dead());
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    // A killed creature keeps no reference to the arrow, unlike one that survives the hit.
    EXPECT_TRUE(npc->arrows.empty());
}

TEST_F(Arrows, AnArchersArrowStrikesForTheArcherAndNotForThePlayer)
{
    engine::Ref<CShootingEnemy> archer = MakeCreature<CShootingEnemy>(0);
    // The target has to be made after the archer, because bodyBox then points at the target's box.
    // In the other order the archer would be hit by its own arrow.
    engine::Ref<CEnemyNpc> target = MakeCreature(0);
    engine::Ref<CSceneObjectArrow> arrow = MakeArrow();
    arrow->SetShooter(archer->transform(), archer.Get());
    engine::RaycastHit hit;
    hit.collider = bodyBox;
    arrow->OnArrowHit(hit, archer->arrowType);
    EXPECT_FALSE(target->lastDamageWasFromPlayer());
    // The damage source must name the archer both as a damageable and by its transform, as the two
    // are stored separately.
    EXPECT_EQ(target->damageHandler->lastDamageSource.damageable.Get(), archer.Get());
    EXPECT_EQ(target->damageHandler->lastDamageSource.attacker, archer->transform());
    // The creature struck by another creature does not turn on the player.
    EXPECT_NE(target->movingState, EMovingState::Following);
}

// A block type that is no arrow leaves the weapon data alone: after a gold arrow the damage stays
// 15. The launch itself still goes ahead, so the arrow is ready to fly, with its collider on and
// its body moved by physics.
TEST_F(Arrows, LaunchingAnythingButAnArrowKeepsThePreviousKind)
{
    engine::Ref<CSceneObjectArrow> arrow = MakeArrow();
    arrow->Shoot(1.0f, arrow->transform(), nullptr, EBlockType::GoldArrow);
    EXPECT_EQ(arrow->weaponInfo.damage, 15);
    arrow->Shoot(1.0f, arrow->transform(), nullptr, EBlockType::StoneSword);
    EXPECT_EQ(arrow->weaponInfo.damage, 15);
    EXPECT_FALSE(arrow->hitted);
    EXPECT_TRUE(arrow->boxCollider->enabled());
    EXPECT_FALSE(arrow->body->isKinematic());
}

TEST_F(Arrows, AnArcherShootsTheRingsNextArrowOfItsOwnKindAtThePlayer)
{
    engine::Ref<engine::GameObject> playerObject = engine::GameObject::Create("Player");
    playerObject->SetTag("Player");
    playerObject->SetLayer(Layer::kPlayer);
    // The player's body stands on its position, as in the game.
    engine::Ref<engine::BoxCollider> hitBox = playerObject->AddComponent<engine::BoxCollider>();
    // A box 1.8 high with its centre at 0.9 reaches from the player's feet upwards.
    hitBox->SetSize({0.6f, 1.8f, 0.6f});
    hitBox->SetCenter({0.0f, 0.9f, 0.0f});

    engine::Ref<CPlayerManager> player = playerObject->AddComponent<CPlayerManager>();
    player->InitHealth(100, 100, 0);
    // Six units straight ahead of the archer at the origin, which is within the damage range of 9
    // set below.
    playerObject->transform()->SetPosition({0.0f, 0.0f, 6.0f});
    // The controller holds the player's manager and transform in separate fields, and both are
    // filled before the archer attacks.
    game.player = player.Get();
    game.playerObject = playerObject->transform();

    engine::Ref<CArrowLauncher> launcher = engine::GameObject::Create("Arrows")->AddComponent<CArrowLauncher>();
    launcher->arrowForce = 1.5f;
    for (int i = 0; i < 2; ++i)
    {
        engine::Ref<CSceneObjectArrow> arrow = MakeArrow();
        arrow->body->SetMass(0.05f);
        // The arrows start hidden, so finding the first one active later shows that the shot woke
        // it.
        arrow->gameObject()->SetActive(false);
        launcher->arrows.push_back(arrow);
    }
    engine::Ref<CShootingEnemy> archer = MakeCreature<CShootingEnemy>(0);
    archer->npcType = ENpcType::Skeleton;
    archer->arrowType = EBlockType::IronArrow;
    archer->damageRange = 9.0f;
    archer->damageHeight = 1.0f;
    // Objects were placed by writing to their transforms, so the physics world is brought up to
    // date before the shot.
    engine::Physics::SyncTransforms();

    {
        // The inner block limits the scripted draws to the shot itself; the flight afterwards runs
        // with the normal random source again.
        engine::ScriptedRandomSource random;
        engine::ScopedRandomSource scoped(random);
        random.PushValue(0.5f); // no sideways spread
        random.PushValue(0.3f); // 4 degrees up from the player's feet
        archer->SetAttackingTarget(player.Get(), false);
        // The shot is released by the attack animation's callback, which is called by hand here,
        // after the target has been set.
        archer->OnAttackAnimation();
    }
    const engine::Ref<CSceneObjectArrow> shot = launcher->arrows[0];
    // The shot took arrow 0 and moved the ring on to the second of its two arrows.
    EXPECT_EQ(launcher->nextArrow, 1);
    EXPECT_TRUE(shot->gameObject()->activeSelf());
    EXPECT_EQ(shot->weaponInfo.damage, 10); // the archer's iron arrow, whatever the player holds
    EXPECT_EQ(shot->damageSource.damageable.Get(), archer.Get());

    // It flies into the player, who loses the arrow's damage; an arrow in the player is hidden.
    runner.RunUntil([&] { return player->health() < 100; }, 120);
    // One iron arrow without armour costs 10, so 100 becomes 90. A head multiplier or a second hit
    // would show up here.
    EXPECT_EQ(player->health(), 90);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
}

TEST_F(Arrows, BloodShowsOnlyWithTheSettingOnAndGoesBackToItsPool)
{
    // Two blood templates as the scene sets them up.
    auto effect = [](EParticleType pType)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create("BloodTemplate");
        // Templates stay inactive, so that they are not counted among the shown effects.
        object->SetActive(false);
        engine::Ref<CBloodParticlePoolId> id = object->AddComponent<CBloodParticlePoolId>();
        id->poolId = pType;
        engine::Ref<engine::ParticleSystem> particles = object->AddComponent<engine::ParticleSystem>();
        // Short and not looping, so the effect ends by itself and can go back to its pool within
        // the test.
        particles->main.duration = 0.5f;
        particles->main.loop = false;
        particles->main.playOnAwake = false;
        return object;
    };
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("Blood");
    // The manager is activated only after its templates and pool holder are set, because it must
    // not start with an empty pool.
    holder->SetActive(false);
    engine::Ref<CBloodParticleManager> blood = holder->AddComponent<CBloodParticleManager>();
    blood->poolManager.templates = {effect(EParticleType::Blood), effect(EParticleType::BloodSmall)};
    blood->poolManager.poolHolder = holder->transform();
    holder->SetActive(true);
    // Counts the particle systems in the scene. It must give 0 while only templates or returned
    // effects exist, which is what the checks below rely on.
    auto shown = [] { return engine::Object::FindObjectsOfType<engine::ParticleSystem>().size(); };

    bool enabled = false;
    // The setting is a function that is asked at the time of the hit. It captures the local flag
    // by reference, so changing the flag in the loop is enough.
    CBloodParticleManager::bloodEnabled() = [&enabled] { return enabled; };
    // The pass with blood off comes first: it must leave the count at 0, or the count of 1 in the
    // second pass would not belong to a single effect.
    for (bool setting : {false, true})
    {
        enabled = setting;
        engine::Ref<CEnemyNpc> npc = MakeCreature(0);
        engine::Ref<CSceneObjectArrow> arrow = MakeArrow();
        arrow->BloodParticleManager = blood;
        engine::RaycastHit hit;
        hit.collider = bodyBox;
        hit.point = {0.0f, 1.0f, 0.3f};
        arrow->OnArrowHit(hit, EBlockType::StoneArrow);
        EXPECT_EQ(shown(), setting ? 1u : 0u) << setting;
    }
    // The arrow that caused it stays stuck or is hidden; the effect still returns after its duration.
    runner.RunSeconds(0.6f);
    EXPECT_EQ(shown(), 0u);
    // The stored function refers to a local variable of this test and would outlive it, so it is
    // removed before the test returns.
    CBloodParticleManager::bloodEnabled() = nullptr;
}
} // namespace

namespace
{
/// The stand-in game controller with a block world for the ring's point-blank shots.
class CWorldArrowGame final : public StubGameController
{
public:
    // Stays empty unless a test assigns a world, so the ring test in open air runs without blocks.
    engine::Ref<CWorld> gameWorld;
    engine::Ref<CWorld> world() const override { return gameWorld; }
};

// Extends the arrow fixture with a full ring of hidden arrows and a controller that can offer a
// block world.
class ArrowRing : public Arrows
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override
    {
        Arrows::SetUp();
        worldtest::SetUpWorldTest();
        // Must come after the base SetUp, which installs the plain game as the current controller
        // and would otherwise replace this one.
        IGameController::SetCurrent(&worldGame);
        launcher = engine::GameObject::Create("Arrows")->AddComponent<CArrowLauncher>();
        launcher->container = launcher->transform();
        launcher->arrowForce = 1.5f;
        for (int i = 0; i < CArrowLauncher::C_ARROW_COUNT; ++i)
        {
            engine::Ref<CSceneObjectArrow> arrow = MakeArrow();
            arrow->body->SetMass(0.05f);
            arrow->gameObject()->SetActive(false);
            launcher->arrows.push_back(arrow);
        }
    }
    void TearDown() override
    {
        // Done here rather than at the end of a test, so the factory is also reset when an
        // assertion ends the test early.
        CBlockDamageHandlers::SetFactory({});
        Arrows::TearDown();
    }
    // Fires an iron arrow from the given point. The identity rotation makes it fly along +z, so
    // targets are placed at a greater z than the start.
    bool Shoot(Vector3 pFrom)
    {
        return launcher->ShootArrow(launcher->transform(), nullptr, pFrom, engine::Quaternion::identity(),
                                    engine::Vector2(0.0f, 0.0f), EBlockType::IronArrow);
    }

    CWorldArrowGame worldGame;
    engine::Ref<CArrowLauncher> launcher;
};
} // namespace

TEST_F(ArrowRing, TheEleventhShotReusesTheFirstArrowWhereverItFlies)
{
    const Vector3 start(0.0f, 20.0f, 0.0f);
    for (int shot = 0; shot < CArrowLauncher::C_ARROW_COUNT; ++shot)
    {
        ASSERT_TRUE(Shoot(start)) << shot;
        // The index wraps round: with ten arrows, the shot numbered 9 gives 10 % 10 = 0, the arrow
        // that the next shot takes.
        EXPECT_EQ(launcher->nextArrow, (shot + 1) % CArrowLauncher::C_ARROW_COUNT);
        // Three steps of 0.02 seconds let each arrow leave the starting point before the next one
        // is launched there.
        runner.RunFrames(3);
    }
    for (const engine::Ref<CSceneObjectArrow>& arrow : launcher->arrows)
        EXPECT_TRUE(arrow->gameObject()->activeSelf()) << "ten arrows in the air";
    const engine::Ref<CSceneObjectArrow> first = launcher->arrows[0];
    // The first arrow must have moved away from the start, or the later check that it is back
    // there would pass without any reuse.
    EXPECT_GT((first->transform()->position() - start).magnitude(), 0.05f) << "the first one flew off";
    ASSERT_TRUE(Shoot(start));
    EXPECT_EQ(launcher->nextArrow, 1);
    EXPECT_EQ(first->transform()->position(), start) << "the eleventh shot takes the first arrow back";
    EXPECT_EQ(first->weaponInfo.damage, 10);
}

TEST_F(ArrowRing, APointBlankShotAtStoneFailsAndOneAtACreatureStrikesAtOnce)
{
    worldtest::TestWorld blocks;
    // The controller has to know the world before the first shot, since that is how code asking
    // the current game reaches these blocks.
    worldGame.gameWorld = blocks.world;
    CBlockDamageHandlers::SetFactory(CBlockDamageHandlers::MaterialFactory());
    blocks.Chunk({0, 0, 0});
    ASSERT_NE(blocks.Place(EBlockType::Stones, {2, 1, 4}), nullptr);
    ASSERT_NE(blocks.Place(EBlockType::PlankWood, {4, 1, 4}), nullptr);
    // The placed blocks are worked through the chunk queue and several updates, and physics is
    // synchronised after that, before any shot is fired at them.
    blocks.world->UpdateChunksInQueue();
    for (int i = 0; i < 4; ++i)
        blocks.world->Update();
    engine::Physics::SyncTransforms();

    // Half a unit in front of the stone's face: the arrow is hidden, the shot fails and the ring stays.
    EXPECT_FALSE(Shoot({2.0f, 1.0f, 3.0f}));
    EXPECT_FALSE(launcher->arrows[0]->gameObject()->activeSelf());
    // A failed shot does not use up its place in the ring, so the shot at the plank takes arrow 0
    // once more.
    EXPECT_EQ(launcher->nextArrow, 0);
    // A plank takes the arrow at once: it sticks without a flight.
    EXPECT_TRUE(Shoot({4.0f, 1.0f, 3.0f}));
    // Either sign is accepted as proof that the arrow has struck: the hit flag, or a collider that
    // is switched off.
    EXPECT_TRUE(launcher->arrows[0]->hitted || !launcher->arrows[0]->boxCollider->enabled());
    EXPECT_EQ(launcher->nextArrow, 1);

    // A creature 0.6 ahead is struck in the same moment, without a flight.
    engine::Ref<CEnemyNpc> npc = MakeCreature(0);
    npc->transform()->SetPosition({6.0f, 0.5f, 6.6f});
    // Both hit boxes are created with the same default size and centre, so without this shift head
    // and body would overlap and the ray could strike either.
    headBox->SetCenter({0.0f, 1.5f, 0.0f}); // above the shot: a body hit
    // The creature and its head box were moved after the last synchronisation, so physics must be
    // told again before the shot.
    engine::Physics::SyncTransforms();
    EXPECT_TRUE(Shoot({6.0f, 0.5f, 6.0f}));
    // Exactly 10 is an iron arrow in an unarmoured body; a head hit would have taken 30.
    EXPECT_EQ(200 - npc->damageHandler->Health(), 10);
    // Of the three shots only two succeeded, at the plank and at the creature, so the ring stands
    // at 2.
    EXPECT_EQ(launcher->nextArrow, 2);
}
