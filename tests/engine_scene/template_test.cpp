// Templates and copies: when copies wake, what the hidden originals do, and what a copy of a live object
// holds.
#include "Probe.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using scenetest::Events;
using scenetest::MakeProbe;
using scenetest::Probe;

namespace
{
// Carries the kinds of data a copy must treat differently: a plain value, a reference into the
// copied tree, a reference out of it, and references held inside a container.
class Holder : public Behaviour
{
public:
    int value = 0;
    Ref<Transform> inside;   // points into the copied tree
    Ref<GameObject> outside; // points elsewhere
    std::vector<Ref<Probe>> probes;
};

// Registers a two-level template whose builder leaves a trail in the event list. The entries are
// pushed after the components are added, so a Probe that woke as soon as it was added would put
// its Awake ahead of "built root" or "built lid".
void RegisterCrate()
{
    Templates::Register("Props/Crate",
                        [](const Ref<GameObject>& pRoot)
                        {
                            pRoot->AddComponent<Probe>()->recordSteps = false;
                            Events().push_back("built root");
                            Ref<GameObject> lid = GameObject::Create("Lid", pRoot->transform());
                            lid->AddComponent<Probe>()->recordSteps = false;
                            // This height is checked later to tell a fresh build from a copy of an
                            // edited original.
                            lid->transform()->SetLocalPosition({0, 1, 0});
                            Events().push_back("built lid");
                        });
}

TEST(Templates, CopyWakesOnceTheBuilderHasFinished)
{
    TestRunner runner;
    RegisterCrate();
    scenetest::ClearEvents();
    Ref<GameObject> crate = Templates::Instantiate("Props/Crate");
    Events().push_back("returned");
    // Both objects wake before either is enabled, parent before child, and all of it happens
    // before Instantiate returns. The root takes the last part of the path plus "(Clone)", while
    // the child keeps its plain name.
    const std::vector<std::string> expected = {
        "built root",   "built lid", "Crate(Clone).Awake", "Lid.Awake", "Crate(Clone).OnEnable",
        "Lid.OnEnable", "returned"};
    EXPECT_EQ(Events(), expected);
    EXPECT_EQ(crate->templatePath(), "Props/Crate");
}

TEST(Templates, CopyUnderAnInactiveParentWakesWhenTheParentFirstBecomesActive)
{
    TestRunner runner;
    RegisterCrate();
    Ref<GameObject> shelf = GameObject::Create("Shelf");
    // The shelf must be inactive before the copy is made beneath it, or the copy would wake inside
    // Instantiate.
    shelf->SetActive(false);
    scenetest::ClearEvents();
    Ref<GameObject> crate = Templates::Instantiate("Props/Crate", shelf->transform());
    runner.Step();
    EXPECT_EQ(scenetest::EventsOf("Crate(Clone)."), std::vector<std::string>{});
    // Awake and OnEnable run inside this SetActive call, which is why they can be checked without
    // a Step; Start comes only with the next frame.
    shelf->SetActive(true);
    EXPECT_EQ(scenetest::EventsOf("Crate(Clone)."),
              (std::vector<std::string>{"Crate(Clone).Awake", "Crate(Clone).OnEnable"}));
    runner.Step();
    EXPECT_EQ(scenetest::EventsOf("Crate(Clone).").back(), "Crate(Clone).Start");
}

// The original can be loaded and its components read, yet it takes no part in the scene: it is
// inactive, it does not wake, and searches pass it by, including the one over all objects of a
// type.
TEST(Templates, OriginalNeverWakesAndIsNotFoundButCanBeRead)
{
    TestRunner runner;
    RegisterCrate();
    scenetest::ClearEvents();
    Ref<GameObject> original = Templates::Load("Props/Crate");
    ASSERT_TRUE(original);
    EXPECT_TRUE(original->isTemplate());
    EXPECT_FALSE(original->activeInHierarchy());
    EXPECT_TRUE(original->GetComponent<Probe>());
    EXPECT_EQ(Templates::Load("Props/Crate"), original) << "built once";
    EXPECT_FALSE(GameObject::Find("Crate"));
    EXPECT_TRUE(Object::FindObjectsOfTypeAll<Probe>().empty());

    // Moves the lid on the loaded original. The copy still has its lid at (0,1,0), so
    // instantiating runs the builder again and an edit made to the original does not reach later
    // copies.
    original->transform()->Find("Lid")->SetLocalPosition({5, 5, 5});
    Ref<GameObject> copy = Object::Instantiate(original);
    runner.Step();
    EXPECT_EQ(copy->transform()->Find("Lid")->localPosition(), Vector3(0, 1, 0)) << "a fresh build";
    // Two probes are the root and lid of the copy; counting the original's pair as well would give
    // four.
    EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 2u);
    // The prefix "Crate." matches the original alone, because the events of the copy begin with
    // "Crate(Clone).".
    EXPECT_EQ(scenetest::EventsOf("Crate.").size(), 0u);
}

TEST(Templates, UnknownPathGivesNullAndALogLine)
{
    TestRunner runner;
    log::ScopedCapture capture;
    // Both calls answer an empty Ref instead of raising. The test asks only for some log entry,
    // not for a certain level or number of lines.
    EXPECT_FALSE(Templates::Instantiate("No/Such"));
    EXPECT_FALSE(Templates::Load("No/Such"));
    ASSERT_FALSE(capture.Entries().empty());
}

TEST(Instantiate, CopyOfALiveObjectKeepsValuesAndRedirectsInnerReferences)
{
    TestRunner runner;
    Ref<GameObject> elsewhere = GameObject::Create("Elsewhere");
    Ref<GameObject> source = GameObject::Create("Row");
    Ref<GameObject> label = GameObject::Create("Label", source->transform());
    // An inactive child is copied along with the rest and stays inactive, which is why the copy
    // has two children and "Hidden" is still found.
    Ref<GameObject> hidden = GameObject::Create("Hidden", source->transform());
    hidden->SetActive(false);
    source->SetTag("Row");
    source->SetLayer(5);
    Ref<Probe> labelProbe = label->AddComponent<Probe>();
    Ref<Holder> holder = source->AddComponent<Holder>();
    holder->value = 42;
    holder->inside = label->transform();
    holder->outside = elsewhere;
    holder->probes = {labelProbe};
    source->transform()->SetLocalPosition({1, 2, 3});

    Ref<GameObject> copy = Object::Instantiate(source);
    ASSERT_TRUE(copy);
    // The suffix goes on the copied root alone; the children keep their names, so Find("Label")
    // works in the copy.
    EXPECT_EQ(copy->name(), "Row(Clone)");
    EXPECT_EQ(copy->tag(), "Row");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    ASSERT_EQ(copy->transform()->childCount(), 2);
    EXPECT_FALSE(copy->transform()->Find("Hidden")->gameObject()->activeSelf());

    Ref<Holder> copied = copy->GetComponent<Holder>();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, holder);
    EXPECT_EQ(copied->value, 42);
    // A reference to something within the source tree now points to its counterpart in the copy,
    // and so does the entry in the vector. A reference to an object outside the tree still points
    // to the same object.
    EXPECT_EQ(copied->inside, copy->transform()->Find("Label"));
    EXPECT_EQ(copied->outside, elsewhere);
    ASSERT_EQ(copied->probes.size(), 1u);
    EXPECT_EQ(copied->probes[0], copy->transform()->Find("Label")->GetComponent<Probe>());
    EXPECT_EQ(holder->inside, label->transform()) << "the original is untouched";
}

TEST(Instantiate, CopyOfAComponentAnswersTheCopysComponent)
{
    TestRunner runner;
    Ref<Probe> probe = MakeProbe("Source");
    probe->gameObject()->AddComponent<Holder>()->value = 7;
    // Two Holders sit on one object with values 7 and 8. A lookup that just took the first Holder
    // of the copy would answer 7, so the result has to match the position of the component passed
    // in.
    Ref<Holder> second = probe->gameObject()->AddComponent<Holder>();
    second->value = 8;
    Ref<GameObject> parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    // The position is meant in world space: with the parent at x = 10, reading (1,1,1) as a local
    // position would put the copy at x = 11.
    Ref<Holder> copy =
        Object::Instantiate(second, Vector3(1, 1, 1), Quaternion::identity(), parent->transform());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->value, 8);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 1, 1));
}
} // namespace

namespace
{
TEST(Templates, InstantiatingAComponentOfTheOriginalAnswersTheCopysComponent)
{
    TestRunner runner;
    Templates::Register("Units/Soldier",
                        [](const Ref<GameObject>& pRoot)
                        {
                            pRoot->AddComponent<Holder>()->value = 1;
                            pRoot->AddComponent<Holder>()->value = 2;
                        });
    // Picks the second of two equal components, as a lookup by type alone would give the Holder
    // with value 1. The at call throws if the builder adds fewer than two.
    Ref<Holder> second = Templates::Load("Units/Soldier")->GetComponents<Holder>().at(1);
    Ref<Holder> copy = Object::Instantiate(second);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->value, 2);
    // The copy must not inherit the hidden state of the original: it is an ordinary object and
    // active straight away.
    EXPECT_FALSE(copy->gameObject()->isTemplate());
    EXPECT_TRUE(copy->isActiveAndEnabled());
}
} // namespace
