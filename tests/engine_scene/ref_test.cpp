// Ref handles: liveness, the error on a dead handle, identity after death and casts.
#include "Probe.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/CloneRemap.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <unordered_set>

using namespace engine;
using scenetest::MakeProbe;
using scenetest::Probe;

namespace
{
class SelfRef : public Behaviour
{
public:
    // Builds a handle from the bare this pointer; it has to compare equal to the handle
    // AddComponent gave out, so identity rests on the object and not on which handle made it.
    Ref<SelfRef> Me() { return Ref<SelfRef>(this); }
};

TEST(Ref, NullOnlyAfterTheFrameOfTheDestroy)
{
    TestRunner runner;
    Ref<Probe> p = MakeProbe("p");
    Ref<GameObject> go = p->gameObject();
    // Destroy only marks the object, so both handles stay usable until Step has run the frame to
    // its end.
    Object::Destroy(go);
    EXPECT_TRUE(p) << "still alive until the end of the frame";
    EXPECT_TRUE(go->destroyRequested());
    runner.Step();
    EXPECT_FALSE(p);
    EXPECT_TRUE(p == nullptr);
    EXPECT_EQ(p.Get(), nullptr);
    EXPECT_FALSE(go);
}

TEST(Ref, CallingThroughADeadRefRaisesWithTheTypeName)
{
    TestRunner runner;
    Ref<Probe> p = MakeProbe("p");
    // DestroyImmediate takes effect inside the call, so p is dead on the next use without a Step.
    Object::DestroyImmediate(p->gameObject());
    try
    {
        p->Mark("never");
        FAIL() << "no error raised";
    }
    catch (const NullReferenceError& e)
    {
        EXPECT_EQ(e.typeName(), "Probe");
        EXPECT_NE(std::string(e.what()).find("Probe"), std::string::npos);
    }
    // A Ref that was never assigned raises the same error as one whose object has died.
    Ref<Probe> empty;
    EXPECT_THROW(*empty, NullReferenceError);
}

TEST(Ref, IdentityHashAndOrderSurviveDeath)
{
    TestRunner runner;
    Ref<Probe> a = MakeProbe("a");
    Ref<Probe> b = MakeProbe("b");
    // Both containers are filled while a is alive; the lookups after its death succeed only if
    // hash and order do not change when the object goes.
    std::unordered_set<Ref<Probe>> hashed{a, b};
    std::set<Ref<Probe>> ordered{a, b};
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(hashed.count(a), 1u);
    EXPECT_EQ(ordered.count(a), 1u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, a);
    Ref<Behaviour> upcast = b;
    EXPECT_EQ(upcast, b);
}

TEST(Ref, FromThisAndChecksCasts)
{
    TestRunner runner;
    Ref<SelfRef> s = GameObject::Create("s")->AddComponent<SelfRef>();
    EXPECT_EQ(s->Me(), s);
    Ref<Component> asComponent = s;
    EXPECT_EQ(asComponent.As<SelfRef>(), s);
    // A cast to an unrelated type gives an empty Ref instead of raising.
    EXPECT_FALSE(asComponent.As<Probe>());
    Object::DestroyImmediate(s);
    EXPECT_FALSE(asComponent.As<SelfRef>());
}
} // namespace

TEST(Ref, ARefAWorkerCopiesWhileTheMainThreadInstantiatesStaysItsOwn)
{
    TestRunner runner;
    Ref<GameObject> original = GameObject::Create("Original");
    Ref<GameObject> copy = GameObject::Create("Copy");
    Ref<GameObject> fromWorker;
    detail::CloneRemap remap;
    remap.Map(original.Get(), copy.Get());
    {
        detail::CloneRemapScope scope(remap);
        // The remap would turn original into copy for a Ref recorded by the scope. The join puts
        // the worker's write before Apply and before the comparison.
        std::thread worker([&] { fromWorker = original; });
        worker.join();
        remap.Apply();
    }
    EXPECT_EQ(fromWorker, original) << "only Refs copied by the instantiating thread follow the copy";
}
