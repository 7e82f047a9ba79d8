// What the weapons release: bullets that hurt directly or by area, the contact rule that carves voxel
// objects, blasts that reach each unit and each object once, TNT set off together, and throws and shots
// that go back to the pool.
#include "SandboxKit.h"

#include "voxel_objects/VoxelTestGrids.h"

#include "sandbox/weapons/Blast.h"
#include "sandbox/weapons/Block_TNT.h"
#include "sandbox/weapons/BulletItem.h"
#include "sandbox/weapons/ExplosionItem.h"
#include "sandbox/weapons/ThrowBomb.h"
#include "sandbox/weapons/ThrowExplosive.h"
#include "sandbox/weapons/ThrowHammer.h"
#include "sandbox/weapons/VoxelContactRule.h"

#include "voxel_objects/VoxelSettings.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Templates.h"

using namespace sandboxkit;
using Shardwork::DestructionData;
using Shardwork::DestructionType;
using Shardwork::DynamicVoxelObj;

namespace
{
// Checks how projectiles behave from launch to their return to the pool, mostly by handing
// hand-made collisions to their contact handlers, so that speed, point and normal are exact
// numbers rather than results of a physics step. The voxel buildings carry a subscriber that notes
// each carving request and blocks it, so a test reads the request and not a carved mesh. Units
// show damage as remaining health. The message bus is static, so the fixture clears it before
// building the field and again at the end. TNT is set off through that bus, while the last two
// tests let the scene run and depend on elapsed time.
constexpr const char* kEffect = "Test/Effect";

/// A voxel building that records every carving request and refuses it, so no job runs.
struct Recorder
{
    engine::Ref<DynamicVoxelObj> obj;
    // Filled in the order the requests are raised. The building's event handler writes here
    // through a raw pointer, so the Recorder has to stay alive, at one address, for as long as obj
    // can raise the event.
    std::vector<DestructionData> requests;
};

class Projectiles : public ::testing::Test
{
protected:
    // The order matters: clearing the bus after field.Build() would also drop whatever the field's
    // components had subscribed.
    void SetUp() override
    {
        GameMsg::Clear();
        // Effects are counted through this component. A copy of the template has one ExplosionItem
        // on its root, so the number found in the scene is the number of effects playing.
        engine::Templates::Register(kEffect, [](const engine::Ref<engine::GameObject>& pRoot)
                                    { pRoot->AddComponent<ExplosionItem>(); });
        field.Build();
    }
    void TearDown() override { GameMsg::Clear(); }

    /// A 4 x 4 x 4 building at pAt with voxel size pScale and two box colliders on the building layer.
    std::unique_ptr<Recorder> Building(engine::Vector3 pAt, float pScale = 1.0f)
    {
        // On the heap because the handler below keeps its address; returning the unique_ptr moves
        // the ownership but not the Recorder.
        auto recorder = std::make_unique<Recorder>();
        auto go = engine::GameObject::Create("Building");
        go->transform()->SetPosition(pAt);
        const auto mesh = engine::GameObject::Create("Voxel Mesh", go->transform());
        auto obj = go->AddComponent<DynamicVoxelObj>();
        obj->scaleType = Shardwork::ScaleType::Voxel;
        obj->objectScale = pScale;
        obj->targetFilter = mesh->AddComponent<engine::MeshFilter>();
        obj->targetCollider = mesh->AddComponent<engine::MeshCollider>();
        obj->meshSettings = std::make_shared<Shardwork::MeshSettingsObj>();
        obj->isoSettings = std::make_shared<Shardwork::IsoSettings>();
        obj->dynamicSettings = std::make_shared<Shardwork::DynSettings>();
        // Boxes 2 wide centred at x = 1 and x = 3 cover 0..2 and 2..4, so together they fill the 4
        // x 4 x 4 block without a gap. Having two of them lets a test tell a hit per object from a
        // hit per collider. Their size does not follow pScale.
        for (float x : {1.0f, 3.0f})
        {
            auto wall = engine::GameObject::Create("Wall", go->transform());
            wall->SetLayer(SandboxLayer::Building);
            wall->transform()->SetLocalPosition({x, 2, 2});
            wall->AddComponent<engine::BoxCollider>()->SetSize({2, 4, 4});
        }
        obj->AssignVoxelData(voxeltest::Solid({4, 4, 4}), false);
        Recorder* raw = recorder.get();
        obj->onVoxelDestruction.push_back(
            [raw](DynamicVoxelObj&, Shardwork::VoxDestructionEventArgs& pArgs)
            {
                raw->requests.push_back(pArgs.DestructionDate);
                // The arguments come by reference, so the object sees the refusal once the handler
                // returns. The voxels stay whole, and several hits in one test meet the same
                // building.
                pArgs.BlockDestruction = true;
            });
        recorder->obj = obj;
        // The first mesh has to be finished before a test hits the building: the object must be
        // valid and no regeneration may be under way. The last argument bounds the wait.
        runner.RunUntil([&] { return obj->isValidObject && !obj->meshRegenerationActive; }, 100000);
        return recorder;
    }

    // Builds a collision with a single contact point, as seen by the projectile: pOther is what it
    // hit. Physics takes no part, so the values need not match where the objects stand.
    static engine::Collision Contact(const engine::Ref<engine::GameObject>& pOther, engine::Vector3 pPoint,
                                     engine::Vector3 pNormal, engine::Vector3 pRelative)
    {
        engine::Collision c;
        c.gameObject = pOther;
        c.transform = pOther->transform();
        c.relativeVelocity = pRelative;
        engine::ContactPoint point;
        point.point = pPoint;
        point.normal = pNormal;
        c.contacts.push_back(point);
        return c;
    }

    // Without gravity the object keeps its height and flies straight, which the timed tests need.
    // T is added last, when the collider and the body are already there.
    template <class T> engine::Ref<T> Thing(const char* pName, engine::Vector3 pAt)
    {
        auto go = engine::GameObject::Create(pName);
        go->transform()->SetPosition(pAt);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        return go->AddComponent<T>();
    }

    engine::TestRunner runner;
    Field field;
};
} // namespace

// The base range is 10. Relative velocity multiplies it by a tenth of the speed, and object scale
// divides it by the voxel size: 20 * 0.1 * 10 / 0.5 = 40. The threshold comes first in both modes,
// so a speed of 0.9 gives 0 and not 0.9 * 0.1 * 10 / 0.5 = 1.8, while exactly 1 still carves.
TEST_F(Projectiles, TheContactRangeGrowsWithSpeedAndShrinksWithTheVoxelSize)
{
    struct Case
    {
        const char* what;
        float speed;
        bool relative;
        bool objScale;
        float voxelSize;
        float range;
    };
    const Case cases[] = {
        {"too slow", 0.5f, false, false, 1, 0},
        {"at the threshold", 1.0f, false, false, 1, 10},
        {"by relative speed", 20, true, false, 1, 20},
        {"by relative speed on half-size voxels", 20, true, true, 0.5f, 40},
        {"fixed on half-size voxels", 3, false, true, 0.5f, 20},
        {"relative speed below the threshold", 0.9f, true, true, 0.5f, 0},
    };
    for (const Case& c : cases)
    {
        VoxelContactRule rule;
        rule.useRelativeVelocity = c.relative;
        rule.useObjScale = c.objScale;
        EXPECT_FLOAT_EQ(rule.Range(c.speed, c.voxelSize), c.range) << c.what;
    }
}

TEST_F(Projectiles, ABulletHurtsWhatItHitsAndCarvesFromTheContactInward)
{
    auto building = Building({0, 0, 10}, 0.5f);
    auto target = Target({0, 1, 5}, 100);

    struct Case
    {
        const char* what;
        float damage;
        float speed;
        // Health left after this case. Both cases hit the same unit, so their order counts: 100 -
        // 50 = 50, then 50 - 10 = 40. The second also shows that a hit too slow to carve still
        // hurts in full.
        float health;
        bool carved;
    };
    const Case cases[] = {
        {"damage is truncated", 50.7f, 12, 50.0f, true},
        {"too slow to carve", 10, 0.5f, 40.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        building->requests.clear();
        auto bullet = Thing<BulletItem>("Bullet", {0, 1, 4});
        bullet->type = BulletType::Normal;
        bullet->useRelativeVelocity = true;
        bullet->useObjScale = true;
        // The second bullet of the round gets no effect, which is why the count further down is
        // one and not two.
        bullet->particle = engine::Templates::Load(kEffect);
        bullet->Init(100, c.damage);
        // The unit's body, then the building's wall.
        bullet->OnCollisionEnter(Contact(target->gameObject(), {0, 1, 4.8f}, {0, 0, -1}, {0, 0, c.speed}));
        EXPECT_FLOAT_EQ(target->value, c.health);
        EXPECT_TRUE(building->requests.empty()) << "a unit is no voxel object";
        EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "back in the pool after its contact";
        auto second = Thing<BulletItem>("Bullet", {0, 1, 9});
        second->useRelativeVelocity = true;
        second->useObjScale = true;
        second->Init(100, c.damage);
        // Child 0 is the voxel mesh and child 1 the first wall. The hit lands on a child's
        // collider, so the bullet has to find the voxel object further up the hierarchy.
        second->OnCollisionEnter(Contact(building->obj->transform()->GetChild(1)->gameObject(), {1, 1, 10},
                                         {0, 0, -1}, {0, 0, c.speed}));
        ASSERT_EQ(building->requests.size(), c.carved ? 1u : 0u);
        if (c.carved)
        {
            const DestructionData& r = building->requests[0];
            // For the first case 12 * 0.1 * 10 / 0.5 = 24. The normal points at the bullet, along
            // -z, and the cut runs against it, from z = 10 to z = 34.
            const float range = c.speed * 0.1f * 10.0f / 0.5f;
            EXPECT_FLOAT_EQ(r.range, range);
            EXPECT_EQ(r.destructionType, DestructionType::Sphere);
            EXPECT_NEAR(r.start.z, 10.0f, 1e-4f);
            EXPECT_NEAR(r.end.z, 10.0f + range, 1e-3f) << "the cut goes into the object";
        }
        EXPECT_EQ(engine::Object::FindObjectsOfType<ExplosionItem>().size(), 1u)
            << "the first bullet's effect";
        // Long enough for the effect to end, so the next case starts from none and its count of
        // one holds.
        runner.RunSeconds(3.1f);
        EXPECT_TRUE(engine::Object::FindObjectsOfType<ExplosionItem>().empty()) << "the effect went back";
    }
}

TEST_F(Projectiles, RocketsHurtByAreaOncePerUnit)
{
    struct Case
    {
        float distance;
        float health;
    };
    // Damage 100 from 900: full within 5, then 1 - d / 12.
    const Case rockets[] = {{4, 800}, {6, 850}, {9, 875}, {12, 900}, {13, 900}};
    for (const Case& c : rockets)
    {
        SCOPED_TRACE(c.distance);
        auto target = Target({c.distance, 0, 0});
        auto rocket = Thing<BulletItem>("Rocket", {0, 0, 0});
        rocket->type = BulletType::Stinger;
        rocket->Init(100, 100);
        // Something to collide with that has no HealthItem, so the unit's loss comes from the
        // blast alone.
        auto ground = Ground({0, -5, 0}, {1, 1, 1});
        rocket->OnCollisionEnter(Contact(ground, {0, 0, 0}, {0, 1, 0}, {0, 0, 10}));
        EXPECT_FLOAT_EQ(target->value, c.health) << "two colliders, one hit";
        // Removed at once, not at the end of a frame: no frame runs in this loop, and the next
        // rocket goes off at the same place.
        engine::Object::DestroyImmediate(target->gameObject());
        engine::Object::DestroyImmediate(ground);
    }
    // A rocket of damage 33 at 6: 16.5 truncated.
    auto target = Target({6, 0, 0}, 100);
    auto rocket = Thing<BulletItem>("Rocket", {0, 0, 0});
    rocket->type = BulletType::Stinger;
    rocket->Init(100, 33);
    auto ground = Ground({0, -5, 0}, {1, 1, 1});
    rocket->OnCollisionEnter(Contact(ground, {0, 0, 0}, {0, 1, 0}, {0, 0, 10}));
    // The distance factor is applied before truncation: 33 * 0.5 = 16.5 is dealt as 16. Without
    // truncation 83.5 would be left.
    EXPECT_FLOAT_EQ(target->value, 84.0f);
}

TEST_F(Projectiles, TntBlastsIgnoreHeightAndCutEachObjectOnce)
{
    // Drops what the field may have subscribed while it was built, so the subscriber count at the
    // end concerns the TNT blocks.
    GameMsg::Clear();
    auto building = Building({3, -2, -2});
    struct Case
    {
        engine::Vector3 at;
        float health;
    };
    // Full damage is 200 and the reach is 10. The second unit is 8 up but 4 away on the ground, so
    // it takes all 200; measured in space it would be about 8.9 away and lose about 21. At 6 the
    // factor is 1 - 6/10 = 0.4, which makes 80.
    const Case targets[] = {{{4, 0, 0}, 700}, {{0, 8, -4}, 700}, {{-6, 0, 0}, 820}, {{0, 0, 11}, 900}};
    std::vector<engine::Ref<HealthItem>> healths;
    for (const Case& c : targets)
        healths.push_back(Target(c.at));
    std::vector<engine::Ref<Block_TNT>> blocks;
    for (int i = 0; i < 3; ++i)
    {
        auto block = engine::GameObject::Create("TNT")->AddComponent<Block_TNT>();
        block->explosion = engine::Templates::Load(kEffect);
        block->Init();
        blocks.push_back(block);
    }
    // Moved after Init(), far from every unit and the building. The damage and the single cut
    // below therefore come from the first block, and the blast has to use the place where a block
    // stands when it goes off.
    blocks[1]->transform()->SetPosition({0, 0, 40});
    blocks[2]->transform()->SetPosition({0, 0, 60});
    // One message sets off all three. Blocks leave the bus as a result of it, and the three
    // effects counted below show that none was skipped on the way.
    GameMsg::Send(Msg::SANDBOX_TNTEXPLOSION);
    for (std::size_t i = 0; i < healths.size(); ++i)
        EXPECT_FLOAT_EQ(healths[i]->value, targets[i].health) << i;
    ASSERT_EQ(building->requests.size(), 1u) << "two colliders in reach, one cut";
    EXPECT_EQ(building->requests[0].start, engine::Vector3(0, 0, 0));
    // Unlike a bullet's cut, which follows the contact normal, this one runs 10 straight down from
    // the block.
    EXPECT_EQ(building->requests[0].end, engine::Vector3(0, -10, 0));
    for (const auto& block : blocks)
    {
        EXPECT_FALSE(block->inited);
        EXPECT_FALSE(block->gameObject()->activeSelf());
    }
    EXPECT_EQ(engine::Object::FindObjectsOfType<ExplosionItem>().size(), 3u);
    // Set off again: nothing left to explode.
    GameMsg::Send(Msg::SANDBOX_TNTEXPLOSION);
    EXPECT_FLOAT_EQ(healths[0]->value, 700);
    EXPECT_EQ(GameMsg::SubscriberCount<>(Msg::SANDBOX_TNTEXPLOSION), 0u);
}

TEST_F(Projectiles, ThrowsAndShotsThatTouchNothingGoBackToThePool)
{
    struct Case
    {
        const char* what;
        std::function<engine::Ref<engine::GameObject>()> launch;
        // Seconds until the object is expected back, checked on both sides: it must still be
        // active at back - 0.2 and gone by back + 0.1.
        float back;
    };
    const Case cases[] = {
        {"a bullet past its reach",
         [&]
         {
             auto bullet = Thing<BulletItem>("Bullet", {0, 100, 0});
             bullet->speed = 30;
             bullet->particle = engine::Templates::Load(kEffect);
             // The first argument is the reach: 15 at a speed of 30 takes 0.5 s. The bullet does
             // have an effect set, so finding none afterwards means that running out of reach does
             // not play it.
             bullet->Init(15, 10);
             return bullet->gameObject();
         },
         0.55f},
        {"a hammer after five seconds",
         [&]
         {
             auto hammer = Thing<ThrowHammer>("Hammer", {0, 100, 0});
             hammer->Init();
             return hammer->gameObject();
         },
         5.05f},
        {"a bomb that never lands",
         [&]
         {
             auto bomb = Thing<ThrowBomb>("Bomb", {0, 100, 0});
             bomb->Init(10, 10);
             return bomb->gameObject();
         },
         10.05f},
        {"an explosive that never lands",
         [&]
         {
             auto charge = Thing<ThrowExplosive>("Explosive", {0, 100, 0});
             charge->Init(10, 10);
             return charge->gameObject();
         },
         10.05f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto thrown = c.launch();
        runner.RunSeconds(c.back - 0.2f);
        EXPECT_TRUE(thrown->activeSelf()) << "still flying";
        runner.RunSeconds(0.3f);
        EXPECT_FALSE(thrown->activeSelf());
        EXPECT_TRUE(engine::Object::FindObjectsOfType<ExplosionItem>().empty())
            << "no effect without a contact";
    }
}

// A shot flies more than a metre per step; a wall a fraction of that thick still stops it, at its face,
// with the shot's full speed, and hurts what owns the wall.
TEST_F(Projectiles, AFastShotMeetsAThinWallInsteadOfPassingIt)
{
    auto wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 1.6f, 20});
    // The wall covers z = 19.9 to 20.1. With the bullet's diameter of 0.08 the two overlap along
    // 0.28 of the flight, far less than one step, so testing positions step by step could miss it.
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 0.2f});
    auto health = wall->AddComponent<HealthItem>();
    health->Init(500, {}, {});
    auto bullet = Thing<BulletItem>("Bullet", {0, 1.6f, 1});
    bullet->gameObject()->GetComponent<engine::SphereCollider>()->SetRadius(0.04f);
    bullet->type = BulletType::Normal;
    bullet->speed = 90;
    // A reach of 100 goes well past the wall, so a bullet found inactive was not simply at the end
    // of its flight.
    bullet->Init(100, 20);
    runner.RunFrames(30);
    EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "stopped by the wall and back in the pool";
    EXPECT_FLOAT_EQ(health->value, 480.0f) << "it hit the wall";
    EXPECT_LT(bullet->transform()->position().z, 20.0f) << "at the wall's near face, not beyond it";
}
