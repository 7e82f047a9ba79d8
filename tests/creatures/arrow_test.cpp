#include <gtest/gtest.h>

#include <vector>

#include "creatures/CEnemyNpc.h"
#include "creatures/CNpcCollider.h"
#include "creatures/CSceneObjectArrow.h"
#include "creatures/CShootingEnemy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "gamecore/IGameController.h"
#include "gamecore/Layer.h"

namespace
{
using engine::Vector3;

/// A running survival game without a world: arrows find creatures by their colliders alone.
class CArrowGame final : public IGameController
{
public:
    engine::Ref<CWorld> world() const override { return {}; }
    engine::Ref<CChunkRecycler> chunkRecycler() const override { return {}; }
    engine::Ref<CLevelGenerator> levelGenerator() const override { return {}; }
    engine::Ref<CAutosaveController> autosaveController() const override { return {}; }
    CStorage* storage() const override { return nullptr; }
    engine::Ref<engine::Transform> playerTransform() const override { return {}; }
    engine::Ref<CSpriteCache> spriteCache() const override { return {}; }
    INpcManager* npcManager() const override { return nullptr; }
    IHandPicker* handPicker() const override { return nullptr; }
    IPlayerManager* playerManager() const override { return nullptr; }
    ILoadingScreen* loadingScreen() const override { return nullptr; }
    IDayController* dayController() const override { return nullptr; }
    IFpsController* firstPersonController() const override { return nullptr; }
    bool paused() const override { return false; }
    EGameMode gameMode() const override { return EGameMode::SurvivalMode; }
};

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
        object->SetActive(false);
        engine::Ref<engine::BoxCollider> box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({0.6f, 1.8f, 0.5f});
        box->SetCenter({0.0f, 0.9f, 0.0f});
        object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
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
        int lost;
    } rows[] = {{EBlockType::DiaArrow, true, 0, 75},  {EBlockType::DiaArrow, false, 0, 25},
                {EBlockType::StoneArrow, true, 0, 15}, {EBlockType::IronArrow, false, 50, 6},
                {EBlockType::GoldArrow, true, 100, 9}};
    for (const auto& row : rows)
    {
        engine::Ref<CEnemyNpc> npc = MakeCreature(row.armor);
        engine::Ref<CSceneObjectArrow> arrow = MakeArrow();
        engine::RaycastHit hit;
        hit.collider = row.head ? headBox : bodyBox;
        EXPECT_TRUE(arrow->OnArrowHit(hit, row.arrow));
        EXPECT_EQ(200 - npc->damageHandler->Health(), row.lost) << static_cast<int>(row.arrow) << " " << row.head;
        // Not killed: the arrow stays stuck in the creature and goes with it.
        ASSERT_EQ(npc->arrows.size(), 1u);
        EXPECT_EQ(arrow->transform()->parent(), hit.collider->transform());
        EXPECT_FALSE(arrow->boxCollider->enabled());
        npc->RemoveArrows();
        EXPECT_FALSE(arrow->gameObject()->activeSelf());
    }
}

TEST_F(Arrows, AKillingArrowIsHiddenAtOnce)
{
    engine::Ref<CEnemyNpc> npc = MakeCreature(0);
    npc->damageHandler->UpdateHealth(15);
    engine::Ref<CSceneObjectArrow> arrow = MakeArrow();
    engine::RaycastHit hit;
    hit.collider = headBox;
    EXPECT_TRUE(arrow->OnArrowHit(hit, EBlockType::StoneArrow));
    EXPECT_TRUE(npc->dead());
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_TRUE(npc->arrows.empty());
}

TEST_F(Arrows, AnArchersArrowStrikesForTheArcherAndNotForThePlayer)
{
    engine::Ref<CShootingEnemy> archer = MakeCreature<CShootingEnemy>(0);
    engine::Ref<CEnemyNpc> target = MakeCreature(0);
    engine::Ref<CSceneObjectArrow> arrow = MakeArrow();
    arrow->SetShooter(archer->transform(), archer.Get());
    engine::RaycastHit hit;
    hit.collider = bodyBox;
    arrow->OnArrowHit(hit, archer->arrowType);
    EXPECT_FALSE(target->lastDamageWasFromPlayer());
    EXPECT_EQ(target->damageHandler->lastDamageSource.damageable.Get(), archer.Get());
    EXPECT_EQ(target->damageHandler->lastDamageSource.attacker, archer->transform());
    // The creature struck by another creature does not turn on the player.
    EXPECT_NE(target->movingState, EMovingState::Following);
}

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
} // namespace
