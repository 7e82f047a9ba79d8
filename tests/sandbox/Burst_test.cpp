// Burst's bosses: cores protected until every other part is gone, +1000 and the boss's end on the last
// core, the next boss from the spawner five seconds later, and the laser eyes out only in the attack phase
// of a running game with the player inside the boss's reach.
#include "sandbox/ActiveChecked.h"
#include "sandbox/AnimationEvent.h"
#include "sandbox/GameMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/modes/BurstBoss.h"
#include "sandbox/modes/BurstBossMgr.h"
#include "sandbox/weapons/Weapon.h"
#include "voxel_objects/VoxelManager.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
constexpr const char* kBossTemplate = "Test/Boss";

/// A boss of two cores and three other parts, with one laser eye.
void BuildBoss(const Ref<GameObject>& pRoot)
{
    Ref<BurstBoss> boss = pRoot->AddComponent<BurstBoss>();
    // The leading :: picks the global class even if the engine namespace, opened above, has one of
    // the same name.
    boss->animationEvent = pRoot->AddComponent<::AnimationEvent>();
    // A part's body and its check are pushed together, so an index names the same part in both
    // lists. Parts are children of the root and go when the boss is destroyed.
    auto part = [&](const char* pName, bool pCore)
    {
        Ref<GameObject> go = GameObject::Create(pName, pRoot->transform());
        Ref<Shardwork::DynamicVoxelObj> body = go->AddComponent<Shardwork::DynamicVoxelObj>();
        Ref<ActiveChecked> check = go->AddComponent<ActiveChecked>();
        (pCore ? boss->centerBodys : boss->otherBodys).push_back(body);
        (pCore ? boss->centerCheckes : boss->otherCheckes).push_back(check);
    };
    part("CoreA", true);
    part("CoreB", true);
    part("Torso", false);
    part("ArmL", false);
    part("ArmR", false);
    Ref<GameObject> eye = GameObject::Create("Eye", pRoot->transform());
    boss->weapons.push_back(eye->AddComponent<Weapon>());
}

// Receives the messages by member callback. The registrations point at the fixture's own instance,
// so they must not outlast the fixture.
struct Heard
{
    std::vector<std::string> toasts;
    int destroyed = 0;
    void Toast(std::string pText) { toasts.push_back(std::move(pText)); }
    void Destroyed() { ++destroyed; }
};

struct Burst : ::testing::Test
{
    TestRunner runner{0.02f};
    Heard heard;

    void SetUp() override
    {
        // Registrations are static and would carry over from an earlier test, so they are cleared
        // before this fixture adds its own.
        GameMsg::Clear();
        Templates::Register(kBossTemplate, BuildBoss);
        GameObject::Create("VoxelManager")->AddComponent<Shardwork::VoxelManager>();
        GameMsg::Register<std::string>(Msg::GAME_MESSAGE, MsgCallback<std::string>::Bind(&heard, &Heard::Toast));
        GameMsg::Register(Msg::BURST_BOSSDESTROY, MsgCallback<>::Bind(&heard, &Heard::Destroyed));
        // State and score are static too. Starting the score at 0 lets the tests compare it with
        // exactly 1000 or 0.
        GameMgr::state = GameState::Gaming;
        GameMgr::DestroyScore = 0;
    }
    void TearDown() override { GameMsg::Clear(); }

    // Looks through direct children and returns the first boss found, or an empty reference when
    // there is none, so it also serves to show that no boss is present.
    static Ref<BurstBoss> Spawned(const Ref<BurstBossMgr>& pMgr)
    {
        for (int i = 0; i < pMgr->transform()->childCount(); ++i)
            if (auto boss = pMgr->transform()->GetChild(i)->GetComponent<BurstBoss>()) return boss;
        return {};
    }
};

// One flag per core, in the order of centerBodys; true means the core is still protected.
std::vector<bool> Protection(const BurstBoss& pBoss)
{
    std::vector<bool> out;
    for (const auto& core : pBoss.centerBodys)
        out.push_back(core->undestruction);
    return out;
}
} // namespace

TEST_F(Burst, CoresOpenOnlyOnceEveryOtherPartIsGoneAndTheLastCoreEndsTheBossWithItsReward)
{
    Ref<GameObject> object = Object::Instantiate(Templates::Load(kBossTemplate));
    // The boss sets up its protection and puts its eyes away by the end of this first step, so the
    // checks wait for it.
    runner.Step();
    Ref<BurstBoss> boss = object->GetComponent<BurstBoss>();
    ASSERT_TRUE(boss);
    EXPECT_EQ(Protection(*boss), (std::vector<bool>{true, true}));
    EXPECT_FALSE(boss->weapons[0]->gameObject()->activeSelf()) << "the eyes start put away";

    // A core gone first (it can only be ended from outside while protected) does not end the boss.
    boss->otherBodys[0]->gameObject()->SetActive(false);
    boss->otherBodys[1]->gameObject()->SetActive(false);
    EXPECT_EQ(Protection(*boss), (std::vector<bool>{true, true})) << "one other part still stands";
    // No step follows before the check: the cores must open within the call that switches off the
    // last other part.
    boss->otherBodys[2]->gameObject()->SetActive(false);
    EXPECT_EQ(Protection(*boss), (std::vector<bool>{false, false}));

    boss->centerBodys[0]->gameObject()->SetActive(false);
    // Gives a wrongly triggered end a frame to show itself while one core still stands.
    runner.Step();
    EXPECT_EQ(heard.destroyed, 0);
    EXPECT_TRUE(object);
    boss->centerBodys[1]->gameObject()->SetActive(false);
    // Message and score are due inside the SetActive call above, before a frame has run. The
    // object itself goes during the next step, which is why its reference is tested after that.
    EXPECT_EQ(heard.destroyed, 1);
    EXPECT_EQ(GameMgr::DestroyScore, 1000);
    runner.Step();
    EXPECT_FALSE(object) << "the boss is gone";
    EXPECT_EQ(heard.destroyed, 1) << "its parts going with it end nothing more";
    EXPECT_EQ(GameMgr::DestroyScore, 1000);
}

TEST_F(Burst, ABossTornDownWithItsSceneIsNoVictory)
{
    Ref<GameObject> object = Object::Instantiate(Templates::Load(kBossTemplate));
    runner.Step();
    // Destroying the root takes the cores along as well. That must not pass for the fall of the
    // last core, so neither the message nor the 1000 points may appear.
    Object::Destroy(object);
    runner.Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(heard.destroyed, 0);
    EXPECT_EQ(GameMgr::DestroyScore, 0);
}

TEST_F(Burst, TheSpawnerBringsABossAtOnceWithoutTheLoaderAndTheNextFiveSecondsAfterAnEnd)
{
    Ref<GameObject> spawner = GameObject::Create("BurstBossMgr");
    spawner->transform()->SetPosition({0, 0, 40});
    Ref<BurstBossMgr> mgr = spawner->AddComponent<BurstBossMgr>();
    // Assigned after the component is added but before the first frame, so the list is filled by
    // the time the spawner first runs.
    mgr->boss = {Templates::Load(kBossTemplate)};
    runner.RunFrames(2);
    EXPECT_EQ(heard.toasts, (std::vector<std::string>{"Boss出现啦"}));
    Ref<BurstBoss> first = Spawned(mgr);
    ASSERT_TRUE(first) << "the boss is the spawner's child";
    EXPECT_EQ(first->transform()->position(), Vector3(0, 0, 40));

    // The other parts go first, as in play, because the cores are protected until then. The last
    // core in the second loop ends the boss.
    for (const auto& part : first->otherBodys)
        part->gameObject()->SetActive(false);
    for (const auto& part : first->centerBodys)
        part->gameObject()->SetActive(false);
    runner.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(Spawned(mgr));
    // With the step above, 4.92 s have passed since the end, four frames of 0.02 s short of the
    // interval. The 0.2 s below bring it to 5.12 s, so both checks keep clear of rounding at the
    // five second mark.
    runner.RunSeconds(4.9f);
    EXPECT_FALSE(Spawned(mgr)) << "not before the interval";
    EXPECT_EQ(heard.toasts.size(), 1u);
    runner.RunSeconds(0.2f);
    Ref<BurstBoss> second = Spawned(mgr);
    ASSERT_TRUE(second);
    EXPECT_EQ(heard.toasts, (std::vector<std::string>{"Boss出现啦", "Boss出现啦"}));
    // Shows that the second boss does not inherit the opened cores of the first, although both
    // come from the same template.
    EXPECT_EQ(Protection(*second), (std::vector<bool>{true, true})) << "the new boss starts whole";
}

TEST_F(Burst, TheEyesComeOutInTheAttackPhaseOfARunningGameWithThePlayerInReach)
{
    Ref<GameObject> object = Object::Instantiate(Templates::Load(kBossTemplate));
    runner.Step();
    Ref<BurstBoss> boss = object->GetComponent<BurstBoss>();
    const Ref<GameObject> eye = boss->weapons[0]->gameObject();

    struct Case
    {
        bool attackPhase;
        GameState state;
        bool inReach;
        bool out;
    };
    // The rows run in order on one boss, each starting from what the last one left. After the
    // first, a row spoils one condition at a time, and the final row repeats the first to show
    // that the eyes come back out.
    const Case cases[] = {
        {true, GameState::Gaming, true, true},   {false, GameState::Gaming, true, false},
        {true, GameState::Paused, true, false},  {true, GameState::overed, true, false},
        {true, GameState::None, true, false},    {true, GameState::Gaming, false, false},
        {true, GameState::Gaming, true, true},
    };
    // The event flips the phase instead of setting it, so it is sent only when the phase differs
    // from the row's. Rows 1 to 3 send it; from row 4 on the phase stays true and a further event
    // would turn it off.
    for (const Case& c : cases)
    {
        // The clip's event toggles the phase; it reaches the boss through the animation relay.
        if (boss->attackState != c.attackPhase) boss->animationEvent->AnimationAttackEvent();
        GameMgr::state = c.state;
        // Set by hand, since this boss has no trigger collider; the next test covers how the flag
        // is earned.
        boss->canAttack = c.inReach;
        runner.Step();
        EXPECT_EQ(eye->activeSelf(), c.out) << c.attackPhase << " " << static_cast<int>(c.state) << " " << c.inReach;
        EXPECT_EQ(boss->attacking, c.out);
    }
}

TEST_F(Burst, OnlyThePlayerEnteringTheTriggerPutsItInReach)
{
    Ref<GameObject> object = Object::Instantiate(Templates::Load(kBossTemplate), Vector3(0, 0, 0), Quaternion::identity());
    // The trigger sits on the same object as the boss component. With a radius of 10, a body at z
    // = 30 is outside and one at z = 3 is inside.
    Ref<SphereCollider> reach = object->AddComponent<SphereCollider>();
    reach->SetRadius(10);
    reach->SetIsTrigger(true);
    runner.Step();
    Ref<BurstBoss> boss = object->GetComponent<BurstBoss>();
    // Has the same controller and path as the player but no tag, so the tag alone accounts for the
    // different result.
    Ref<GameObject> stranger = GameObject::Create("Stranger");
    stranger->transform()->SetPosition({0, 0, 30});
    stranger->AddComponent<CharacterController>();
    Ref<GameObject> player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({0, 0, 30});
    player->AddComponent<CharacterController>();
    // Both bodies spend a step outside first, so that moving to z = 3 is an entry and not a start
    // inside the sphere.
    runner.Step();
    stranger->transform()->SetPosition({0, 0, 3});
    runner.RunFrames(3);
    EXPECT_FALSE(boss->canAttack);
    player->transform()->SetPosition({0, 0, 3});
    runner.RunFrames(3);
    EXPECT_TRUE(boss->canAttack);
    // Walking out has to clear the flag again; otherwise the boss would keep attacking a player
    // who has left.
    player->transform()->SetPosition({0, 0, 30});
    runner.RunFrames(3);
    EXPECT_FALSE(boss->canAttack);
}
