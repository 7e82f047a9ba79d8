// The fighting units on a nav mesh: how they go from idle to moving and attacking by range, the attack's
// cool-down and its sound, the paper figure's direct blow, pause and the gravity gun, death with flying
// body pieces, and the throttled path requests that keep a crowd of units cheap.
#include "sandbox/AnimationEvent.h"
#include "sandbox/BodyDestroyClone.h"
#include "sandbox/BodyDestroyPart.h"
#include "sandbox/DataMgr.h"
#include "sandbox/GameMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/HealthItem.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxAllies.h"
#include "sandbox/SandboxEnemy.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/SandboxPaper.h"

#include "VoxelRoot.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Vector3;

namespace
{
constexpr float kFrame = 0.02f;
constexpr const char* kPieceTemplate = "Test/BodyPiece";

/// Counts the starts of a source's clip: after every frame the clip is moved past its first seconds, so
/// a fresh start shows as a time near 0.
struct SoundStarts
{
    engine::Ref<engine::AudioSource> source;
    int starts = 0;
    void Look()
    {
        if (!source || !source->isPlaying()) return;
        if (source->time() < 5.0f) ++starts;
        source->SetTime(5.0f);
    }
};

class Fighters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterVoxelRootTemplate();
        GameMsg::Clear();
        DataMgr::Sound(true);
        auto ground = engine::GameObject::Create("Ground");
        ground->SetTag("ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
        ASSERT_TRUE(engine::NavMesh::Build());
        mgr = engine::GameObject::Create("SandboxMgr")->AddComponent<SandboxMgr>();
        engine::Templates::Register(kPieceTemplate,
                                    [](const engine::Ref<engine::GameObject>& pRoot)
                                    {
                                        auto clone = pRoot->AddComponent<BodyDestroyClone>();
                                        clone->filter = pRoot->AddComponent<engine::MeshFilter>();
                                        clone->renderer = pRoot->AddComponent<engine::MeshRenderer>();
                                        clone->collider = pRoot->AddComponent<engine::BoxCollider>();
                                        clone->rigidbody = pRoot->AddComponent<engine::Rigidbody>();
                                    });
    }
    void TearDown() override
    {
        GameMsg::Clear();
        engine::NavMesh::Clear();
    }

    /// A unit laid out as the unit templates are: body, capsule, agent, attack sound, health, then the
    /// kind's own component, woken once its fields are set.
    template <class T>
    engine::Ref<T> Unit(SandboxType pType, Vector3 pAt, SandboxAtk pAtk = SandboxAtk::Melee,
                        int pBodyParts = 0)
    {
        auto go = engine::GameObject::Create(pType == SandboxType::Allies ? "Ally" : "Foe");
        go->SetActive(false);
        go->transform()->SetPosition(pAt);
        auto body = go->AddComponent<engine::Rigidbody>();
        body->SetFreezeRotation(true);
        auto capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetCenter({0, 0.9f, 0});
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        go->AddComponent<engine::NavMeshAgent>()->SetRadius(0.4f);
        auto audio = go->AddComponent<engine::AudioSource>();
        audio->playOnAwake = false;
        audio->clip = engine::AudioClip::Create("Hit", 44100 * 10, 1, 44100);
        auto health = go->AddComponent<HealthItem>();
        auto unit = go->AddComponent<T>();
        unit->type = pType;
        unit->atk = pAtk;
        unit->healthItem = health;
        if constexpr (!std::is_same_v<T, SandboxPaper>)
        {
            unit->aniEvent = go->AddComponent<AnimationEvent>();
            for (int i = 0; i < pBodyParts; ++i)
            {
                auto piece = engine::GameObject::Create("Piece", go->transform());
                piece->transform()->SetLocalPosition({0, 0.5f + static_cast<float>(i), 0});
                auto hidden = engine::GameObject::Create("Part", piece->transform());
                auto part = hidden->AddComponent<BodyDestroyPart>();
                part->bodyClone = engine::Templates::Load(kPieceTemplate);
                hidden->AddComponent<engine::MeshFilter>();
                hidden->AddComponent<engine::MeshRenderer>();
                hidden->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
                unit->bodys.push_back(part);
            }
        }
        go->SetActive(true);
        return unit;
    }

    /// A still stand-in for a unit that only takes hits.
    engine::Ref<SandboxItem> Dummy(SandboxType pType, Vector3 pAt)
    {
        auto go = engine::GameObject::Create("Dummy");
        go->transform()->SetPosition(pAt);
        auto unit = go->AddComponent<SandboxItem>();
        unit->type = pType;
        unit->healthItem = go->AddComponent<HealthItem>();
        unit->healthItem->Init(1000, {}, {});
        unit->Init(true);
        mgr->AddItem(unit);
        return unit;
    }

    template <class T> void Place(const engine::Ref<T>& pUnit, bool pFight)
    {
        pUnit->Init(pFight);
        mgr->AddItem(pUnit);
    }

    static float Distance(const engine::Component& pA, const engine::Component& pB)
    {
        return Vector3::Distance(pA.transform()->position(), pB.transform()->position());
    }

    engine::TestRunner runner{kFrame};
    engine::Ref<SandboxMgr> mgr;
};
} // namespace

// An enemy with range 10 walks at an ally, attacks from within 5 and chases again once it is beyond 10.
TEST_F(Fighters, AttackFromHalfwayInsideTheRangeAndChaseBeyondIt)
{
    auto enemy = Unit<SandboxEnemy>(SandboxType::Enemy, {-12, 0, 0});
    auto ally = Dummy(SandboxType::Allies, {12, 0, 0});
    Place(enemy, true);
    ASSERT_TRUE(runner.RunUntil([&] { return enemy->state == SandboxState::Move; }, 60));
    ASSERT_TRUE(runner.RunUntil([&] { return enemy->state != SandboxState::Move; }, 1500));
    ASSERT_EQ(enemy->state, SandboxState::Attack);
    const float reached = Distance(*enemy, *ally);
    EXPECT_LE(reached, 5.0f);
    EXPECT_GT(reached, 5.0f - 2 * enemy->navAgent->speed() * kFrame) << "it should not walk on past the mark";

    struct Case
    {
        float distance;
        SandboxState state;
    };
    // From the stand: still attacking inside 10, chasing beyond it.
    const Case cases[] = {
        {9.5f, SandboxState::Attack}, {9.9f, SandboxState::Attack}, {10.5f, SandboxState::Move}};
    const Vector3 stand = enemy->transform()->position();
    for (const Case& c : cases)
    {
        ally->transform()->SetPosition(stand + Vector3(c.distance, 0, 0));
        enemy->ChangeAttack();
        runner.RunFrames(1);
        EXPECT_EQ(enemy->state, c.state) << c.distance;
        EXPECT_EQ(enemy->navAgent->isActiveAndEnabled(), c.state == SandboxState::Move) << c.distance;
        enemy->transform()->SetPosition(stand);
    }
}

// Attacks start once per cool-down with their sound once each; the paper figure's melee blow lands at the
// start, so the player loses 100 in two blows a second apart and the figure then stands idle.
TEST_F(Fighters, PaperBlowsLandOncePerCoolDownWithOneSoundEach)
{
    auto player = engine::GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({6, 0, 0});
    mgr->playerHealth = player->AddComponent<HealthItem>();
    int deaths = 0;
    mgr->playerHealth->Init(100, [&] { ++deaths; }, {});

    auto paper = Unit<SandboxPaper>(SandboxType::Paper, {-6, 0, 0});
    paper->atkDamage = 50;
    paper->atkTimer = 1.0f;
    Place(paper, true);
    SoundStarts sound{paper->audioSource};
    std::vector<float> blows;
    float last = mgr->playerHealth->value;
    for (int frame = 0; frame < 500; ++frame)
    {
        runner.Step();
        sound.Look();
        if (mgr->playerHealth->value != last)
        {
            blows.push_back(engine::Time::time());
            last = mgr->playerHealth->value;
        }
    }
    ASSERT_EQ(blows.size(), 2u);
    EXPECT_FLOAT_EQ(mgr->playerHealth->value, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_GE(blows[1] - blows[0], 1.0f - 1e-4f);
    EXPECT_LE(blows[1] - blows[0], 1.0f + 2 * kFrame + 1e-4f);
    EXPECT_EQ(sound.starts, 2) << "one sound per blow";
    EXPECT_EQ(paper->state, SandboxState::Idle);
    EXPECT_FALSE(paper->TargetAlive()) << "the dead player is no target";

    // With the sound switched off the blows land silently.
    DataMgr::Sound(false);
    mgr->playerHealth->Init(100, {}, {});
    runner.RunSeconds(1.5f);
    sound.Look();
    EXPECT_LT(mgr->playerHealth->value, 100);
    EXPECT_EQ(sound.starts, 2);
}

// Allies and enemies hurt only at the damage moment of their clip, and only a live target in range.
TEST_F(Fighters, AnimatedUnitsHurtAtTheClipsDamageMoment)
{
    auto ally = Unit<SandboxAllies>(SandboxType::Allies, {0, 0, 0});
    auto enemy = Unit<SandboxEnemy>(SandboxType::Enemy, {3, 0, 0});
    Place(ally, false);
    Place(enemy, false);
    struct Case
    {
        const char* what;
        engine::Ref<SandboxFighter> striker;
        engine::Ref<HealthItem> target;
        Vector3 targetAt;
        float expected;
    };
    const Case cases[] = {
        {"ally in range", ally, enemy->healthItem, {3, 0, 0}, 50},
        {"enemy in range", enemy, ally->healthItem, {0, 0, 0}, 50},
        {"out of range", ally, enemy->healthItem, {10.5f, 0, 0}, 100},
    };
    for (const Case& c : cases)
    {
        c.target->Init(100, {}, {});
        c.target->transform()->SetPosition(c.targetAt);
        c.striker->target = c.target;
        c.striker->ChangeAttack();
        runner.RunFrames(2);
        EXPECT_FLOAT_EQ(c.target->value, 100) << c.what << ": no damage before the clip says so";
        c.striker->GetComponent<AnimationEvent>()->AnimationDamageEvent();
        EXPECT_FLOAT_EQ(c.target->value, c.expected) << c.what;
    }
    enemy->healthItem->inited = false;
    ally->target = enemy->healthItem;
    ally->DamageEvent();
    EXPECT_FLOAT_EQ(enemy->healthItem->value, 100) << "an unarmed target takes nothing";
}

// A pause stops every fighting unit where it stands; resuming sends them back to idle and into the fight.
TEST_F(Fighters, PauseStopsUnitsOnTheSpotAndResumeSendsThemBackToTheFight)
{
    std::vector<engine::Ref<SandboxFighter>> units;
    for (int i = 0; i < 3; ++i)
    {
        units.push_back(
            Unit<SandboxAllies>(SandboxType::Allies, {-14, 0, -4.0f + 4.0f * static_cast<float>(i)}));
        units.push_back(
            Unit<SandboxEnemy>(SandboxType::Enemy, {14, 0, -4.0f + 4.0f * static_cast<float>(i)}));
    }
    for (const auto& unit : units)
        Place(unit, false);
    mgr->FightState();
    runner.RunSeconds(1.0f);
    for (const auto& unit : units)
        ASSERT_EQ(unit->state, SandboxState::Move);

    GameMsg::Send<bool>(Msg::GAME_PAUSED, true);
    std::vector<Vector3> stands;
    for (const auto& unit : units)
    {
        EXPECT_EQ(unit->state, SandboxState::None);
        stands.push_back(unit->transform()->position());
    }
    runner.RunSeconds(1.0f);
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        EXPECT_EQ(units[i]->state, SandboxState::None);
        EXPECT_LT(Vector3::Distance(units[i]->transform()->position(), stands[i]), 0.5f)
            << "stopped where it stood";
    }

    GameMsg::Send<bool>(Msg::GAME_PAUSED, false);
    for (const auto& unit : units)
        EXPECT_EQ(unit->state, SandboxState::Idle);
    runner.RunSeconds(1.0f);
    for (const auto& unit : units)
        EXPECT_EQ(unit->state, SandboxState::Move) << "back after its target";
}

// Picked up, a unit stops with its agent off and no gravity; dropped from above, it falls, rejoins the mesh
// where it lands and goes back into the fight.
TEST_F(Fighters, ACarriedUnitStopsAndRejoinsTheMeshWhereItLands)
{
    auto enemy = Unit<SandboxEnemy>(SandboxType::Enemy, {-12, 0, 0});
    Dummy(SandboxType::Allies, {12, 0, 0});
    Place(enemy, true);
    ASSERT_TRUE(runner.RunUntil([&] { return enemy->state == SandboxState::Move; }, 60));

    enemy->Take();
    EXPECT_EQ(enemy->state, SandboxState::None);
    EXPECT_FALSE(enemy->navAgent->isActiveAndEnabled());
    EXPECT_FALSE(enemy->rigidbody->useGravity());
    // The gun drags it every frame.
    for (int frame = 0; frame < 25; ++frame)
    {
        enemy->Move({0, 4, 6});
        runner.Step();
    }
    EXPECT_EQ(enemy->state, SandboxState::None);
    EXPECT_NEAR(enemy->transform()->position().y, 4, 0.05f) << "it hangs where it is held";

    enemy->Put();
    EXPECT_EQ(enemy->state, SandboxState::Idle);
    EXPECT_TRUE(enemy->rigidbody->useGravity());
    EXPECT_FALSE(enemy->OnNavMesh()) << "too high above the mesh";
    ASSERT_TRUE(runner.RunUntil([&] { return enemy->OnNavMesh(); }, 200)) << "it lands and rejoins the mesh";
    EXPECT_NEAR(enemy->transform()->position().x, 0, 0.5f);
    EXPECT_NEAR(enemy->transform()->position().z, 6, 0.5f);
    EXPECT_TRUE(runner.RunUntil([&] { return enemy->state == SandboxState::Move; }, 60));
}

// A change of the fight state drops the target; a unit that does not fight stays idle.
TEST_F(Fighters, FightStateChangesDropTheTarget)
{
    auto ally = Unit<SandboxAllies>(SandboxType::Allies, {-3, 0, 0});
    auto foe = Dummy(SandboxType::Enemy, {3, 0, 0});
    Place(ally, false);
    runner.RunSeconds(1.0f);
    EXPECT_EQ(ally->state, SandboxState::Idle);
    EXPECT_FALSE(ally->target) << "not fighting: no search";

    mgr->FightState();
    EXPECT_TRUE(ally->fighting);
    ASSERT_TRUE(runner.RunUntil([&] { return ally->state == SandboxState::Attack; }, 60));
    EXPECT_EQ(ally->target, foe->healthItem);
    ally->FightState(true);
    EXPECT_EQ(ally->target, foe->healthItem) << "no change, nothing dropped";
    GameMsg::Send<bool>(Msg::SANDBOX_FIGHTSTATE, false);
    EXPECT_FALSE(ally->fighting);
    EXPECT_FALSE(ally->target);
}

// The player's death ends the fight for everybody, the registry included: a unit placed while the player is
// down waits too, and the first attack after a revive starts the fight again for all of them.
TEST_F(Fighters, AFightEndedByTheGameOverStartsAgainAtTheFirstAttackAfterARevive)
{
    auto ally = Unit<SandboxAllies>(SandboxType::Allies, {-12, 0, 0});
    auto enemy = Unit<SandboxEnemy>(SandboxType::Enemy, {12, 0, 0});
    Place(ally, false);
    Place(enemy, false);
    mgr->FightState();
    const auto allMoving = [](const std::vector<engine::Ref<SandboxFighter>>& pUnits)
    {
        for (const auto& unit : pUnits)
            if (unit->state != SandboxState::Move) return false;
        return true;
    };
    ASSERT_TRUE(runner.RunUntil([&] { return allMoving({ally, enemy}); }, 60));

    GameMgr::Game_Over();
    EXPECT_FALSE(SandboxMgr::Fighting()) << "no fight is on for the registry either";
    auto late = Unit<SandboxEnemy>(SandboxType::Enemy, {12, 0, 6});
    // Placement passes the registry's flag.
    Place(late, SandboxMgr::Fighting());
    runner.RunSeconds(1.0f);
    for (const engine::Ref<SandboxFighter>& unit : std::vector<engine::Ref<SandboxFighter>>{ally, enemy, late})
    {
        EXPECT_FALSE(unit->fighting) << unit->name();
        EXPECT_EQ(unit->state, SandboxState::Idle) << unit->name();
        EXPECT_FALSE(unit->target) << unit->name();
    }

    GameMgr::Game_Revive();
    // The player's first attack after the revive.
    mgr->FightState();
    EXPECT_TRUE(SandboxMgr::Fighting());
    EXPECT_TRUE(runner.RunUntil([&] { return allMoving({ally, enemy, late}); }, 60))
        << "every unit is back after a target";
}

// At death the visible pieces hide and flying copies jump up and away, each back in the pool 2 to 4 s
// later; the unit goes back to the pool too, and a unit taken from it again is whole.
TEST_F(Fighters, DeathSendsBodyPiecesFlyingAndTheyReturnInTwoToFourSeconds)
{
    auto ally = Unit<SandboxAllies>(SandboxType::Allies, {0, 0, 0}, SandboxAtk::Melee, 3);
    Place(ally, false);
    for (const auto& part : ally->bodys)
    {
        EXPECT_TRUE(part->transform()->parent()->gameObject()->activeSelf());
        EXPECT_FALSE(part->gameObject()->activeSelf());
    }
    ally->healthItem->Hurt(1000);
    EXPECT_EQ(ally->state, SandboxState::Death);
    EXPECT_FALSE(ally->navAgent->isActiveAndEnabled());
    runner.RunFrames(1);
    EXPECT_TRUE(ally->dead);
    EXPECT_FALSE(ally->inited);
    EXPECT_FALSE(ally->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_TRUE(mgr->AllieItems.empty());

    std::vector<engine::Ref<BodyDestroyClone>> pieces = engine::Object::FindObjectsOfType<BodyDestroyClone>();
    ASSERT_EQ(pieces.size(), 3u);
    const float died = engine::Time::unscaledTime();
    runner.RunFrames(2);
    for (const auto& piece : pieces)
    {
        EXPECT_GT(piece->rigidbody->velocity().y, 0.0f) << "up";
        EXPECT_GT(piece->rigidbody->velocity().z, 0.0f) << "and away";
        EXPECT_TRUE(piece->collider->isActiveAndEnabled());
    }
    std::vector<float> returned(pieces.size(), -1.0f);
    for (int frame = 0; frame < 260; ++frame)
    {
        runner.Step();
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (returned[i] < 0 && !pieces[i]->gameObject()->activeSelf())
                returned[i] = engine::Time::unscaledTime() - died;
    }
    for (float at : returned)
    {
        EXPECT_GE(at, 2.0f);
        EXPECT_LE(at, 4.0f + 2 * kFrame);
    }

    // Taken again: whole, alive, its pieces shown.
    ASSERT_EQ(PoolMgr::Instance().Get(ally->gameObject()), ally->gameObject());
    Place(ally, false);
    EXPECT_FALSE(ally->dead);
    EXPECT_FLOAT_EQ(ally->healthItem->value, 100);
    for (const auto& part : ally->bodys)
        EXPECT_TRUE(part->transform()->parent()->gameObject()->activeSelf());
}

// A unit chasing a target that keeps moving asks for a new path a few times a second, not every frame,
// and at once when the target jumps far.
TEST_F(Fighters, PathRequestsOfAChaseAreThrottled)
{
    auto enemy = Unit<SandboxEnemy>(SandboxType::Enemy, {-20, 0, 0});
    auto ally = Dummy(SandboxType::Allies, {20, 0, -10});
    Place(enemy, true);
    ASSERT_TRUE(runner.RunUntil([&] { return enemy->state == SandboxState::Move; }, 60));
    int requests = 0;
    Vector3 asked = enemy->navAgent->destination();
    for (int frame = 0; frame < 100; ++frame) // 2 s
    {
        ally->transform()->SetPosition(ally->transform()->position() + Vector3(0, 0, 0.01f));
        runner.Step();
        ASSERT_EQ(enemy->state, SandboxState::Move);
        if (enemy->navAgent->destination() != asked) ++requests, asked = enemy->navAgent->destination();
    }
    EXPECT_GE(requests, 6);
    EXPECT_LE(requests, 9);

    ally->transform()->SetPosition({20, 0, 10});
    runner.Step();
    EXPECT_NEAR(enemy->navAgent->destination().z, 10, 0.3f) << "a far jump is followed at once";
}

// The mesh of a coarse bake lies a little above the ground, so an agent carries its unit there and the body
// never touches down; when the unit stops to attack, its body takes over at rest and stands, however long
// it walked before.
TEST_F(Fighters, AUnitThatStopsToAttackAfterALongWalkStaysOnTheGround)
{
    engine::NavMeshBuildSettings coarse;
    coarse.voxelSize = 0.25f;
    ASSERT_TRUE(engine::NavMesh::Build(coarse));
    auto enemy = Unit<SandboxEnemy>(SandboxType::Enemy, {-26, 0, 0});
    auto ally = Dummy(SandboxType::Allies, {26, 0, 0});
    Place(enemy, true);
    ASSERT_TRUE(runner.RunUntil([&] { return enemy->state == SandboxState::Attack; }, 1500));
    EXPECT_GT(runner.framesRun(), 300) << "a walk of several seconds";
    runner.RunSeconds(1.0f);
    EXPECT_GT(enemy->transform()->position().y, -0.1f) << "it stands where it stopped";
    EXPECT_LT(enemy->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 2.0f);
}
