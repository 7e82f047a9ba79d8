/*
 * Checks how a hit in the world is turned into a record of what was struck. Fake player, creature
 * and block components stand at the far end, and a fake block world logs each cell it is asked
 * for, so a test can see both the answer and whether the block lookup ran. The same resolution is
 * entered through a point with a normal, a collision and a ray hit. The last two tests cover the
 * ray hit predicates and a body's raycast that has to see past its own collider.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gamecore/ValuePrinters.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "world/CUtility.h"
#include "world/ExtensionHelpers.h"
#include "world/services/INpcBase.h"
#include "world/services/IPlayerManager.h"

using engine::Vector3;

namespace
{

// The holder is public so that tests can compare it by pointer: an equal holder proves the record
// came from this very component.
class CFakePlayer : public engine::Behaviour, public IPlayerManager
{
public:
    std::shared_ptr<CDamageHandlerBase> holder =
        CBlockDamageHandlers::Create(EDamageType::DamageSoft, 100, 100);
    bool GetDamage(const DamageInfo&, bool) override { return false; }
    bool alive() const override { return true; }
    bool dead() const override { return false; }
    bool HasSpace(const CPosition3&) const override { return true; }
    std::shared_ptr<CDamageHandlerBase> GetDamageHandler() const override { return holder; }
};

// Carries its own holder, so a test with a player and a creature on one object can tell which of
// them was chosen.
class CFakeNpc : public engine::Behaviour, public INpcBase
{
public:
    std::shared_ptr<CDamageHandlerBase> holder =
        CBlockDamageHandlers::Create(EDamageType::DamageSoft, 20, 20);
    bool GetDamage(const DamageInfo&, bool) override { return false; }
    bool alive() const override { return true; }
    bool dead() const override { return false; }
    std::shared_ptr<CDamageHandlerBase> GetDamageHandler() const override { return holder; }
};

class CFakeBlock : public IDamageable
{
public:
    bool GetDamage(const DamageInfo&, bool) override { return false; }
    bool alive() const override { return true; }
    bool dead() const override { return false; }
};

// One block at (4, 2, 4); remembers every cell it was asked about.
class CFakeWorld : public IDamageableBlocks
{
public:
    // Grows with each lookup and is not emptied by the class, so a test that counts lookups in a
    // loop must clear it first.
    std::vector<CPosition3> asked;
    CFakeBlock block;
    engine::Ref<engine::GameObject> chunk;

    // The cell is logged before it is compared, so lookups that miss are counted as well.
    DamagedObjectInfo GetDamagedBlockInfo(const CPosition3& pCell) override
    {
        asked.push_back(pCell);
        if (pCell != CPosition3(4, 2, 4)) return DamagedObjectInfo::none();
        return {CDamageableHandle(&block), chunk, CDamageImmortalHandler::sharedInstance};
    }
};

class CUtilityHitsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mRunner.LoadScene([] {}, "Hits");
        mWorld.chunk = engine::GameObject::Create("Chunk");
    }

    // Declared before the fake world and so destroyed after it: the world's reference to the chunk
    // goes while the runner still exists.
    engine::TestRunner mRunner{0.02f};
    CFakeWorld mWorld;
};

TEST_F(CUtilityHitsTest, BlockCellIsTheHitPointMovedIntoTheSurface)
{
    struct SCase
    {
        Vector3 point;
        Vector3 normal;
        CPosition3 cell;
    };
    // The point moves 0.05 against the normal and is then rounded, halves going to the even
    // number. In the first row y becomes 1.95 and rounds to 2, while x stays 3.5 and rounds to 4;
    // in the second row x is 2.5 and rounds to 2. The shift settles the axis of the normal, so a
    // top face at 2.5 gives 2.45 and cell 2.
    const SCase cases[] = {
        {{3.5f, 2.0f, 4.0f}, {0, 1, 0}, {4, 2, 4}},  {{2.5f, 2.0f, 4.0f}, {0, 1, 0}, {2, 2, 4}},
        {{4.5f, 2.0f, 4.0f}, {1, 0, 0}, {4, 2, 4}},  // a side face: 4.45 rounds to 4
        {{3.5f, 2.0f, 4.0f}, {-1, 0, 0}, {4, 2, 4}}, // 3.55 rounds to 4
        {{4.0f, 2.5f, 4.0f}, {0, 1, 0}, {4, 2, 4}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CUtility::GetHitCell(c.point, c.normal), c.cell);
        mWorld.asked.clear();
        CUtility::GetDamagedObjectInfo(c.point, c.normal, mWorld.chunk, &mWorld);
        ASSERT_EQ(mWorld.asked.size(), 1u);
        EXPECT_EQ(mWorld.asked[0], c.cell);
    }
    const DamagedObjectInfo hit =
        CUtility::GetDamagedObjectInfo({3.5f, 2, 4}, {0, 1, 0}, mWorld.chunk, &mWorld);
    EXPECT_EQ(hit.damageable.Get(), &mWorld.block);
    EXPECT_TRUE(hit.sceneObject == mWorld.chunk);
    // 9.5 rounds to 10, and cell (10, 2, 4) holds no block, so the record reads false.
    EXPECT_FALSE(CUtility::GetDamagedObjectInfo({9.5f, 2, 4}, {0, 1, 0}, mWorld.chunk, &mWorld));
}

// The creature is added before the player on the shared object, so the player's win cannot come
// from component order. The hit point lies in the fake block's cell, so a block lookup would have
// found something.
TEST_F(CUtilityHitsTest, PlayerBeforeCreatureBeforeBlock)
{
    auto both = engine::GameObject::Create("Both");
    auto npcOnBoth = both->AddComponent<CFakeNpc>();
    auto player = both->AddComponent<CFakePlayer>();
    auto npcObject = engine::GameObject::Create("Npc");
    auto npc = npcObject->AddComponent<CFakeNpc>();

    const DamagedObjectInfo onPlayer = CUtility::GetDamagedObjectInfo({4, 2, 4}, {0, 1, 0}, both, &mWorld);
    // The cast is needed because the component has several bases, and the record holds the address
    // of its damageable part.
    EXPECT_EQ(onPlayer.damageable.Get(), static_cast<IDamageable*>(player.Get()));
    EXPECT_EQ(onPlayer.damageHandler, player->holder);
    EXPECT_TRUE(onPlayer.sceneObject == both);

    const DamagedObjectInfo onNpc = CUtility::GetDamagedObjectInfo({4, 2, 4}, {0, 1, 0}, npcObject, &mWorld);
    EXPECT_EQ(onNpc.damageable.Get(), static_cast<IDamageable*>(npc.Get()));
    EXPECT_EQ(onNpc.damageHandler, npc->holder);
    // Neither hit reached the block world: a player or creature on the object ends the search.
    EXPECT_TRUE(mWorld.asked.empty());

    // A destroyed creature no longer reads as the target.
    engine::Object::DestroyImmediate(npcObject);
    // The handle is tested rather than the whole record, since a record that still has a damage
    // holder reads true without a target.
    EXPECT_FALSE(onNpc.damageable);
}

// The other two contacts lie in cells (10, 2, 4) and (0, 0, 0), so asking about either would show
// up in the log.
TEST_F(CUtilityHitsTest, CollisionUsesItsFirstContact)
{
    engine::Collision collision;
    collision.gameObject = mWorld.chunk;
    collision.contacts.resize(3);
    collision.contacts[0].point = {3.5f, 2.0f, 4.0f};
    collision.contacts[0].normal = {0, 1, 0};
    collision.contacts[1].point = {9.5f, 2.0f, 4.0f};
    collision.contacts[2].point = {0.0f, 0.0f, 0.0f};
    const DamagedObjectInfo hit = CUtility::GetDamagedObjectInfo(collision, &mWorld, true);
    ASSERT_EQ(mWorld.asked.size(), 1u);
    EXPECT_EQ(mWorld.asked[0], CPosition3(4, 2, 4));
    EXPECT_TRUE(hit);

    // With no contacts there is no point to resolve, and the answer is an empty record instead of
    // an out-of-range read.
    engine::Collision empty;
    EXPECT_FALSE(CUtility::GetDamagedObjectInfo(empty, &mWorld, true));
}

TEST_F(CUtilityHitsTest, RayHitFormAndHitKinds)
{
    auto wall = engine::GameObject::Create("Wall");
    auto box = wall->AddComponent<engine::BoxCollider>();
    engine::RaycastHit hit;
    hit.point = {3.5f, 2.0f, 4.0f};
    hit.normal = {0, 1, 0};
    hit.collider = box;
    // The wall has neither player nor creature, so the hit falls through to the block world.
    CUtility::GetDamagedObjectInfo(hit, &mWorld);
    ASSERT_EQ(mWorld.asked.size(), 1u);
    EXPECT_EQ(mWorld.asked[0], CPosition3(4, 2, 4));

    EXPECT_TRUE(ExtensionForRaycastHit::IsColliderHit(hit));
    EXPECT_FALSE(ExtensionForRaycastHit::IsTriggerHit(hit));
    // The hit refers to the live collider, so changing the collider or its object changes what the
    // same hit reports.
    box->SetIsTrigger(true);
    EXPECT_TRUE(ExtensionForRaycastHit::IsTriggerHit(hit));
    EXPECT_FALSE(ExtensionForRaycastHit::IsPlayer(hit));
    wall->AddComponent<CFakePlayer>();
    EXPECT_TRUE(ExtensionForRaycastHit::IsPlayer(hit));
    // A hit without a collider is neither a collider hit nor a player; both predicates must cope
    // with the null.
    EXPECT_FALSE(ExtensionForRaycastHit::IsColliderHit(CUtility::emptyHit));
    EXPECT_FALSE(ExtensionForRaycastHit::IsPlayer(CUtility::emptyHit));
    EXPECT_TRUE(ExtensionForEngineObject::IsNull(CUtility::emptyHit.collider));
    EXPECT_TRUE(ExtensionForEngineObject::IsNotNull(hit.collider));
}

// The ray starts at x = -2. It enters the body at -0.5, after 1.5 units, and reaches the wall's
// face at 2.5, after 4.5 units. A range of 10 therefore covers both, while a range of 3 ends at x
// = 1, short of the wall.
TEST_F(CUtilityHitsTest, BodyRaycastLooksPastItsOwnColliders)
{
    // A 1 x 1 x 1 body at the origin and a wall 3 units ahead on +x.
    auto bodyObject = engine::GameObject::Create("Body");
    bodyObject->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    auto body = bodyObject->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto wallObject = engine::GameObject::Create("Wall");
    wallObject->transform()->SetPosition({3, 0, 0});
    wallObject->AddComponent<engine::BoxCollider>()->SetSize({1, 4, 4});
    // The queries below read the physics scene, so the positions set on the transforms must be
    // there first.
    engine::Physics::SyncTransforms();

    const auto triggers = engine::QueryTriggerInteraction::Ignore;
    // From behind the body: the first hit is the body itself, the wall lies beyond it.
    EXPECT_TRUE(ExtensionForRigidbody::Raycast(*body, {-2, 0, 0}, {1, 0, 0}, 10.0f, -1, triggers, 0.01f));
    // The wall is out of reach: only the body's own collider is within 3 units.
    EXPECT_FALSE(ExtensionForRigidbody::Raycast(*body, {-2, 0, 0}, {1, 0, 0}, 3.0f, -1, triggers, 0.01f));
    // Away from everything.
    EXPECT_FALSE(ExtensionForRigidbody::Raycast(*body, {-2, 0, 0}, {-1, 0, 0}, 10.0f, -1, triggers, 0.01f));
    // A zero step still ends.
    EXPECT_FALSE(ExtensionForRigidbody::Raycast(*body, {-2, 0, 0}, {1, 0, 0}, 3.0f, -1, triggers, 0.0f));
}

} // namespace
