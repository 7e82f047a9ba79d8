/*
 * Exercises object pools from template to copy: filling, growing, taking, returning, resetting and
 * timed return. The fixture registers templates, loads a scene with a holder object and publishes
 * its controller through g_controller, where the id components find it. A test then calls Init
 * with template paths, which queues the templates and builds the pools, and takes and returns
 * copies through the controller. Probe components on the copies count the callbacks, and captured
 * log entries show how bad input is reported.
 */
#include "framework/pool/CDestroyAfterTime.h"
#include "framework/pool/CPoolControllerBase.h"
#include "framework/pool/CPoolIdBase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pool_test
{
using engine::GameObject;
using engine::Ref;
using namespace TolvarEngine;

// Shared by the id components of the copies, which have no other link to the controller. The
// fixture sets it in SetUp and clears it in TearDown, before the controller it points to is
// destroyed.
CPoolControllerBase* g_controller = nullptr;

class CTestPoolId : public CPoolIdBase
{
public:
    int id = 0;
    int GetId() const override { return id; }
    CPoolControllerBase* GetPoolController() override { return g_controller; }
};

// Counts the pool callbacks it sees.
class CProbe : public engine::Behaviour, public IPoolable
{
public:
    int inits = 0;
    int gets = 0;
    int returns = 0;
    bool activeOnReturn = false;
    void Init() override { ++inits; }
    void OnGetFromPool() override { ++gets; }
    void OnReturToPool() override
    {
        ++returns;
        // Sampled inside the callback, because the copy is inactive once the return has finished
        // and the order could no longer be seen.
        activeOnReturn = gameObject()->activeSelf();
    }
};

class CUnrelated : public engine::Behaviour
{
};

void RegisterTemplate(const std::string& pPath, int pId, int pPoolSize, bool pWithTimer = false)
{
    engine::Templates::Register(pPath,
                                [=](const Ref<GameObject>& pRoot)
                                {
                                    // The builder captures by value, so it does not depend on the
                                    // arguments of this call still being alive when it runs.
                                    auto poolId = pRoot->AddComponent<CTestPoolId>();
                                    poolId->id = pId;
                                    poolId->poolSize = pPoolSize;
                                    pRoot->AddComponent<CProbe>();
                                    if (pWithTimer)
                                        pRoot->AddComponent<CDestroyAfterTime>()->SetDeatroyDelay(3.0f);
                                });
}

class PoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTemplate("Pools/Cube", 7, 3);
        RegisterTemplate("Pools/Single", 8, 1);
        RegisterTemplate("Pools/Empty", 9, 0);
        // Shares id 7 with "Pools/Cube" but has another size, so a test can tell which of the two
        // templates was kept.
        RegisterTemplate("Pools/CubeAgain", 7, 5);
        RegisterTemplate("Pools/Timed", 10, 1, true);
        // The scene is loaded before the controller is set up, because the holder it needs is
        // created here.
        runner.LoadScene([this] { holder = GameObject::Create("Holder")->transform(); }, "Game");
        g_controller = &pools;
        pools.poolHolder = holder;
    }
    void TearDown() override { g_controller = nullptr; }

    // Queues the templates in the given order, which matters when two share an id, and then builds
    // the pools in a single pass.
    void Init(std::initializer_list<const char*> pPaths)
    {
        for (const char* path : pPaths)
            pools.templates.push_back(engine::Templates::Load(path));
        pools.Init();
    }

    // Declared first and so destroyed last: the controller and the holder handle go before the
    // runner.
    engine::TestRunner runner{0.5f};
    Ref<engine::Transform> holder;
    CPoolControllerBase pools;
};

TEST_F(PoolTest, InitMakesInactiveNumberedCopiesUnderAHolderNamedByTheId)
{
    Init({"Pools/Cube"});
    CResourcesPool* pool = pools.FindPool(7);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ParentObject()->name(), "7");
    EXPECT_EQ(pool->ParentObject()->parent(), holder);
    ASSERT_EQ(pool->AllObjects().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const Ref<CPoolIdBase>& copy = pool->AllObjects()[i];
        EXPECT_FALSE(copy->gameObject()->activeSelf());
        EXPECT_FALSE(copy->IsActive());
        EXPECT_EQ(copy->transform()->parent(), pool->ParentObject());
        const std::string name = copy->gameObject()->name();
        // Copies are numbered from 0 and the last character of the name is compared, which works
        // for one-digit numbers such as the 0 to 2 here.
        EXPECT_EQ(name.back(), static_cast<char>('0' + i)) << name;
        EXPECT_EQ(copy->GetComponent<CProbe>()->inits, 1);
    }
    // Init uses up the list of templates.
    EXPECT_TRUE(pools.templates.empty());
}

TEST_F(PoolTest, GrowsByThePoolSizeOrOneAtATime)
{
    Init({"Pools/Cube", "Pools/Single", "Pools/Empty"});
    struct Case
    {
        int id;
        int takes;
        std::size_t madeAfter;
    };
    // The rows build on each other, since nothing is returned between them. Pool 7 starts with 3
    // copies, so the fourth take adds another 3 and makes 6. Pool 8 grows from 1 to 2, and pool 9,
    // with size 0, still supplies one copy per take.
    const Case cases[] = {{7, 3, 3}, {7, 1, 6}, {8, 1, 1}, {8, 1, 2}, {9, 1, 1}, {9, 1, 2}};
    for (const Case& c : cases)
    {
        for (int i = 0; i < c.takes; ++i)
            ASSERT_TRUE(pools.Get(c.id, true)) << c.id;
        EXPECT_EQ(pools.FindPool(c.id)->AllObjects().size(), c.madeAfter) << "pool " << c.id;
    }
}

TEST_F(PoolTest, TakingActivatesMarksAndCallsBackAfterwards)
{
    Init({"Pools/Cube"});
    const Ref<CProbe> probe = pools.Get<CProbe>(7, true);
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->gameObject()->activeSelf());
    EXPECT_TRUE(probe->GetComponent<CPoolIdBase>()->IsActive());
    EXPECT_EQ(probe->gets, 1);
    const Ref<GameObject> hidden = pools.Get(7, false);
    EXPECT_FALSE(hidden->activeSelf()) << "taken without activation";
    // IsActive tells whether a copy is taken, not whether its object is active, so the two differ
    // here.
    EXPECT_TRUE(hidden->GetComponent<CPoolIdBase>()->IsActive());
}

TEST_F(PoolTest, ReturnedCopiesAreReusedFirstInFirstOut)
{
    Init({"Pools/Cube"});
    const Ref<GameObject> a = pools.Get(7, true);
    const Ref<GameObject> b = pools.Get(7, true);
    // Takes the last free copy, so the free list afterwards holds just b and a, in the order of
    // their return.
    const Ref<GameObject> c = pools.Get(7, true);
    pools.Return(b, false);
    pools.Return(a, false);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pools.Get(7, true), b);
    EXPECT_EQ(pools.Get(7, true), a);
    EXPECT_EQ(pools.FindPool(7)->AllObjects().size(), 3u) << "no growth while copies were free";
    (void)c;
}

TEST_F(PoolTest, SecondReturnChangesNothing)
{
    Init({"Pools/Cube"});
    const Ref<GameObject> copy = pools.Get(7, true);
    const Ref<CProbe> probe = copy->GetComponent<CProbe>();
    pools.Return(copy, true);
    pools.Return(copy, true);
    EXPECT_EQ(probe->returns, 1) << "the return callbacks ran once";
    EXPECT_TRUE(probe->activeOnReturn) << "callbacks run while the copy is still active";
    // Returned with true, the copy ends up directly under the controller's holder, not under the
    // pool's own object, where Init put it.
    EXPECT_EQ(copy->transform()->parent(), holder);
    // Two copies were never taken and one came back, which makes 3; a second entry for the same
    // copy would make 4.
    EXPECT_EQ(pools.FindPool(7)->FreeCount(), 3u) << "on the free list once";
    EXPECT_NE(pools.Get(7, true), pools.Get(7, true));
}

TEST_F(PoolTest, ResetFreesEveryTakenCopyUnderItsPoolHolder)
{
    Init({"Pools/Cube"});
    std::vector<Ref<GameObject>> taken;
    // The fourth take exceeds the initial 3, so the reset has to cover copies added by growth too.
    for (int i = 0; i < 4; ++i)
    {
        taken.push_back(pools.Get(7, true));
        // Moved away from the pool's own object, so the parent check after the reset proves that
        // the copy was moved back.
        taken.back()->transform()->SetParent(holder);
    }
    pools.Reset();
    CResourcesPool* pool = pools.FindPool(7);
    EXPECT_EQ(pool->FreeCount(), pool->AllObjects().size());
    for (const Ref<GameObject>& copy : taken)
    {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_FALSE(copy->GetComponent<CPoolIdBase>()->IsActive());
        EXPECT_EQ(copy->transform()->parent(), pool->ParentObject());
        EXPECT_EQ(copy->GetComponent<CProbe>()->returns, 0) << "a reset skips the return callbacks";
    }
}

TEST_F(PoolTest, MisconfiguredTemplatesAreLoggedAndSkipped)
{
    engine::Templates::Register("Pools/NoId",
                                [](const Ref<GameObject>& pRoot) { pRoot->AddComponent<CProbe>(); });
    RegisterTemplate("Pools/Zero", 0, 1);
    engine::log::ScopedCapture capture;
    Init({"Pools/Cube", "Pools/CubeAgain", "Pools/NoId", "Pools/Zero"});
    // One error each for the repeated id 7, the template without an id component and the id 0.
    // "Pools/Cube" is still served.
    EXPECT_EQ(capture.Count(engine::log::Level::Error), 3u);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Duplicitní klíč v poolu Holder - 7"));
    EXPECT_EQ(pools.PoolCount(), 1u);
    EXPECT_EQ(pools.FindPool(7)->InitialCacheSize(), 3) << "the first template of the id serves it";
}

TEST_F(PoolTest, UnknownIdsAndForeignObjects)
{
    Init({"Pools/Cube"});
    engine::log::ScopedCapture capture;
    EXPECT_FALSE(pools.Get(42, true));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error,
                                 "Identifikátor '42' ve seznamu poolů neexisuje, nebo je ve prázdný!"));
    EXPECT_FALSE(pools.GetTemplate(42));
    EXPECT_TRUE(pools.GetTemplate(7));
    EXPECT_TRUE(pools.IsInPool(7));
    EXPECT_FALSE(pools.IsInPool(42));

    // Two different refusals: this object has no id component, while the next one has an id that
    // belongs to no pool. Both are logged as Info, and the foreign object stays active.
    pools.Return(GameObject::Create("Stranger"), false);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "Objekt který ničím nemá komponentu poolu"));
    const Ref<GameObject> foreign = GameObject::Create("Foreign");
    foreign->AddComponent<CTestPoolId>()->id = 99;
    pools.Return(foreign, false);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "Objekt není napoolovaný"));
    EXPECT_TRUE(foreign->activeSelf());
}

TEST_F(PoolTest, CopyWithoutTheAskedComponentGoesBackToThePool)
{
    Init({"Pools/Cube"});
    engine::log::ScopedCapture capture;
    // The copy is taken before the missing component is noticed, so it has to be given back;
    // otherwise the free count would be 2.
    EXPECT_FALSE(pools.Get<CUnrelated>(7, true));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "nemá komponentu CUnrelated"));
    CResourcesPool* pool = pools.FindPool(7);
    EXPECT_EQ(pool->FreeCount(), 3u);
    for (const Ref<CPoolIdBase>& copy : pool->AllObjects())
    {
        EXPECT_FALSE(copy->gameObject()->activeSelf());
        EXPECT_FALSE(copy->IsActive());
    }
}

TEST_F(PoolTest, RandomPoolIsChosenUniformlyAndAnEmptySetGivesNothing)
{
    EXPECT_FALSE(pools.GetRandom<CProbe>(true)) << "no pools yet";
    Init({"Pools/Cube", "Pools/Single"});
    std::map<int, int> counts;
    for (int i = 0; i < 400; ++i)
    {
        const Ref<CTestPoolId> taken = pools.GetRandom<CTestPoolId>(true);
        ASSERT_TRUE(taken);
        ++counts[taken->GetId()];
        // Returned after each draw, so the pools do not grow over the 400 rounds.
        pools.Return(Ref<CPoolIdBase>(taken), false);
    }
    // An even choice between pools expects 200 each with a standard deviation of 10, so 140 is a
    // wide margin. A choice weighted by copies, 3 to 1, would give pool 8 about 100 and fail.
    EXPECT_GT(counts[7], 140);
    EXPECT_GT(counts[8], 140);
}

TEST_F(PoolTest, DestroyAfterTimeReturnsTheCopyOnceItsDelayHasPassed)
{
    Init({"Pools/Timed"});
    runner.Step();
    const float takenAt = engine::Time::time();
    const Ref<GameObject> copy = pools.Get(10, true);
    int frames = 0;
    // With 0.5 s steps, 6 steps make exactly 3.0 s, which is not yet past the delay, so the copy
    // goes at the seventh, at 3.5 s. The frame limit ends the loop if it never goes.
    while (copy->activeSelf() && frames < 100)
    {
        runner.Step();
        ++frames;
        if (copy->activeSelf())
        {
            EXPECT_LE(engine::Time::time() - takenAt, 3.0f + 0.5f);
        }
    }
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_GT(engine::Time::time() - takenAt, 3.0f) << "gone only after more than 3 s";
    EXPECT_LE(engine::Time::time() - takenAt, 3.5f) << "in the first frame past the delay";
    EXPECT_EQ(pools.FindPool(10)->FreeCount(), 1u);
}

TEST_F(PoolTest, DestroyAfterTimeWithoutAPoolDestroysItsObject)
{
    const Ref<GameObject> loose = GameObject::Create("Loose");
    loose->AddComponent<CDestroyAfterTime>();
    runner.Step();
    runner.Step();
    // The handle tests false once its object is destroyed, although the variable itself was not
    // cleared.
    EXPECT_FALSE(loose) << "never taken from a pool: gone at its first step";
}
} // namespace pool_test
