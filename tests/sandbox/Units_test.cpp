// Health, the unit base and the unit registry: hits and death, fights that start and end with the foes
// listed, the targets fighting units go for, and voxel objects that end their units or send fragments to
// the pool.
#include "sandbox/DestroyVoxelObj.h"
#include "sandbox/GameMsg.h"
#include "sandbox/HealthItem.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxItem.h"
#include "sandbox/SandboxMgr.h"

#include "voxel_objects/objects/VoxelObjectHost.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Sends hits to health items, lists units in the manager and checks what comes back: callbacks,
// chosen targets and messages. Units join through AddItem, and fight changes arrive over the
// GameMsg bus, where a listener records them in order. The bus and the voxel object host are
// shared by the whole program, so the fixture clears the bus before and after each test and resets
// the host afterwards.
struct FightListener
{
    std::vector<bool> heard;
    void Fight(bool pOn) { heard.push_back(pOn); }
};

class Units : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before the manager is made, so that any subscription made during its creation is
        // kept.
        GameMsg::Clear();
        mgr = engine::GameObject::Create("SandboxMgr")->AddComponent<SandboxMgr>();
        GameMsg::Register<bool>(Msg::SANDBOX_FIGHTSTATE, MsgCallback<bool>::Bind(&listener, &FightListener::Fight));
    }
    void TearDown() override
    {
        GameMsg::Clear();
        // The hooks go as well, so the next test sees only those its own setup installs.
        Shardwork::VoxelObjectHost::Current() = {};
    }

    // Makes a listed unit ready to fight. Its health item is set and armed before AddItem, because
    // unarmed health ignores hits and FindTarget answers with a unit's health item.
    engine::Ref<SandboxItem> Unit(SandboxType pType, engine::Vector3 pAt = {})
    {
        const auto go = engine::GameObject::Create("Unit");
        go->transform()->SetPosition(pAt);
        auto unit = go->AddComponent<SandboxItem>();
        unit->type = pType;
        unit->healthItem = go->AddComponent<HealthItem>();
        unit->healthItem->Init(unit->health, {}, {});
        unit->Init(false);
        mgr->AddItem(unit);
        return unit;
    }

    engine::TestRunner runner;
    engine::Ref<SandboxMgr> mgr;
    FightListener listener;
};
} // namespace

TEST_F(Units, HurtKeepsHealthWithinBoundsAndTellsDeathOnce)
{
    struct Case
    {
        const char* name;
        float start;
        std::vector<float> hits;
        float value;
        int hurts;
        int deaths;
        bool active = true;
    };
    // In the second case 100 - 30 leaves 70, and 200 more stops at 0, so the hurt callback runs
    // twice and the death callback once. Healing is a negative hit: 50 + 2000 stops at 999 and
    // still counts as a hurt call.
    const Case cases[] = {
        {"a hit", 100, {30}, 70, 1, 0},
        {"the killing hit runs both", 100, {30, 200}, 0, 2, 1},
        {"hits after death are ignored", 100, {30, 200, 10, -50}, 0, 2, 1},
        {"healing stops at 999", 50, {-2000}, 999, 1, 0},
        {"exactly to zero", 40, {40}, 0, 1, 1},
        {"an inactive unit takes nothing", 100, {30}, 100, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        const auto go = engine::GameObject::Create("Target");
        auto health = go->AddComponent<HealthItem>();
        int hurts = 0, deaths = 0;
        // The death callback comes first and the hurt callback second; swapping them would compile
        // just as well.
        health->Init(static_cast<int>(c.start), [&] { ++deaths; }, [&] { ++hurts; });
        go->SetActive(c.active);
        for (float hit : c.hits)
            health->Hurt(hit);
        EXPECT_FLOAT_EQ(health->value, c.value) << c.name;
        EXPECT_EQ(hurts, c.hurts) << c.name;
        EXPECT_EQ(deaths, c.deaths) << c.name;
        EXPECT_EQ(health->Dead(), c.value <= 0) << c.name;
        // A new arming takes hits and tells death again.
        if (c.deaths == 1)
        {
            // The hit equals the new health of 10, so it reaches zero and adds a second death to
            // the one already counted.
            health->Init(10, [&] { ++deaths; }, {});
            health->Hurt(10);
            EXPECT_EQ(deaths, 2) << c.name;
        }
    }
    // Unarmed: every hit is ignored.
    auto unarmed = engine::GameObject::Create("Unarmed")->AddComponent<HealthItem>();
    unarmed->Hurt(30);
    EXPECT_FLOAT_EQ(unarmed->value, 100);
    // Health that was never armed counts as dead although its value is still 100, so Dead() cannot
    // be replaced by a look at the value.
    EXPECT_TRUE(unarmed->Dead());
}

TEST_F(Units, AnAreaHitReachesEachUnitOnceThroughItsColliders)
{
    // A unit with two colliders on children and one on a grandchild, and a second unit with one.
    const auto unit = engine::GameObject::Create("Unit");
    auto health = unit->AddComponent<HealthItem>();
    health->Init(100, {}, {});
    const auto arm = engine::GameObject::Create("Arm", unit->transform());
    const auto hand = engine::GameObject::Create("Hand", arm->transform());
    const auto other = engine::GameObject::Create("Other");
    auto otherHealth = other->AddComponent<HealthItem>();
    otherHealth->Init(100, {}, {});
    const auto stray = engine::GameObject::Create("Stray");
    // Three colliders lead up through their parents to the first unit, one belongs to the second,
    // and the stray has no health above it.
    std::vector<engine::Ref<engine::Collider>> hits = {
        arm->AddComponent<engine::BoxCollider>(), hand->AddComponent<engine::BoxCollider>(),
        unit->AddComponent<engine::BoxCollider>(), other->AddComponent<engine::BoxCollider>(),
        stray->AddComponent<engine::BoxCollider>()};
    const auto targets = HealthItem::Distinct(hits);
    ASSERT_EQ(targets.size(), 2u);
    for (const auto& target : targets)
        target->Hurt(30);
    // One hit gives 100 - 30 = 70; a hit for each of the three colliders would have left 10.
    EXPECT_FLOAT_EQ(health->value, 70);
    EXPECT_FLOAT_EQ(otherHealth->value, 70);
}

TEST_F(Units, FightsStartWithAFoeAndEndWithTheLastOne)
{
    mgr->FightState();
    EXPECT_TRUE(listener.heard.empty()) << "nobody to fight";
    auto enemy = Unit(SandboxType::Enemy);
    auto paper = Unit(SandboxType::Paper);
    auto ally = Unit(SandboxType::Allies);
    mgr->FightState();
    // The second call finds the fight already on and must not announce it again.
    mgr->FightState();
    EXPECT_EQ(listener.heard, std::vector<bool>{true});
    EXPECT_TRUE(SandboxMgr::Fighting());
    // The registry hears every listed unit switch: their fight flags follow the bus.
    enemy->Recycle();
    EXPECT_EQ(listener.heard, std::vector<bool>{true}) << "a paper figure is still listed";
    // The paper figure was the last foe. The end is announced by the recycling itself, without a
    // call to FightState.
    paper->Recycle();
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(SandboxMgr::Fighting());
    // No foe left: recycling an ally tells the end again.
    ally->Recycle();
    // Unlike the start, the end is not held back when it has already been told.
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(enemy->inited);
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_TRUE(mgr->AllieItems.empty());
    // Recycled units left the bus: a reset recycles nobody twice.
    EXPECT_EQ(GameMsg::SubscriberCount<>(Msg::GAME_RESET), 0u);
}

TEST_F(Units, FightingUnitsGoForTheNearestCandidateOnTheNavigationMesh)
{
    // Stands for a unit that has left the navigation mesh, without needing a mesh in the test.
    class OffMesh : public SandboxItem
    {
    public:
        bool OnNavMesh() override { return false; }
    };
    mgr->playerHealth = engine::GameObject::Create("Player")->AddComponent<HealthItem>();
    auto enemy = Unit(SandboxType::Enemy);
    EXPECT_EQ(mgr->FindTarget(*enemy), mgr->playerHealth) << "no ally: the player";

    // Put together by hand because Unit() adds a plain SandboxItem.
    const auto offGo = engine::GameObject::Create("Off");
    offGo->transform()->SetPosition({30, 0, 0});
    auto off = offGo->AddComponent<OffMesh>();
    off->type = SandboxType::Allies;
    off->healthItem = offGo->AddComponent<HealthItem>();
    mgr->AddItem(off);
    auto near = Unit(SandboxType::Allies, {40, 0, 0});
    Unit(SandboxType::Allies, {50, 0, 0});
    // The ally at 30 is closer but off the mesh, so it is passed over; of the other two, 40 beats
    // 50.
    EXPECT_EQ(mgr->FindTarget(*enemy), near->healthItem);

    // Allies: paper figures come before enemies at the same distance; nothing beyond 1000.
    auto ally = near;
    auto paper = Unit(SandboxType::Paper, {40, 0, 10});
    Unit(SandboxType::Enemy, {40, 0, -10});
    // Both foes are 10 away from the ally, so only the order of preference decides.
    EXPECT_EQ(mgr->FindTarget(*ally), paper->healthItem);
    auto far = Unit(SandboxType::Allies, {5000, 0, 0});
    // Emptying both lists leaves the enemy added next as the only foe.
    mgr->paperItems.clear();
    mgr->EnemyItems.clear();
    Unit(SandboxType::Enemy, {4000, 0, 0});
    // 5000 - 4000 is exactly 1000, so the limit itself is already out of reach.
    EXPECT_FALSE(mgr->FindTarget(*far)) << "the only foe is 1000 away: none";
}

TEST_F(Units, VoxelObjectsEndTheirUnitAndPoolTheirFragments)
{
    auto& host = Shardwork::VoxelObjectHost::Current();
    // The hook must be in place after setup alone; the test installs nothing.
    ASSERT_TRUE(host.recycleUnit);
    auto building = Unit(SandboxType::Building);
    EXPECT_TRUE(host.RecycleUnit(building->gameObject()));
    EXPECT_FALSE(building->inited);
    EXPECT_FALSE(building->gameObject()->activeSelf());
    // The answer tells whether the object was a unit, so a plain one gives false.
    EXPECT_FALSE(host.RecycleUnit(engine::GameObject::Create("Plain")));

    struct Toasts
    {
        std::vector<std::string> heard;
        void Toast(std::string pText) { heard.push_back(std::move(pText)); }
    } toastListener;
    // The binding points to a local, so no such message may be sent between the end of this body
    // and the clearing in TearDown.
    GameMsg::Register<std::string>(Msg::GAME_MESSAGE, MsgCallback<std::string>::Bind(&toastListener, &Toasts::Toast));
    host.PostMessage("请先摧毁其他部位");
    EXPECT_EQ(toastListener.heard, std::vector<std::string>{"请先摧毁其他部位"});
}

TEST_F(Units, FragmentsReturnToThePoolBetweenOneAndTwoSeconds)
{
    // Twenty fragments, so that delays differing from one to the next are all held to the same
    // window.
    for (int i = 0; i < 20; ++i)
    {
        const auto fragment = engine::GameObject::Create("Fragment");
        fragment->AddComponent<DestroyVoxelObj>();
    }
    runner.RunSeconds(0.95f);
    EXPECT_EQ(engine::Object::FindObjectsOfType<DestroyVoxelObj>().size(), 20u);
    // The total is now 0.95 + 1.1 = 2.05 seconds, just past the upper end of the window.
    runner.RunSeconds(1.1f);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<DestroyVoxelObj>().empty());
}
