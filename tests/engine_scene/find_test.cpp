// Lookups by type, name, tag and hierarchy.
#include "Probe.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using scenetest::MakeProbe;
using scenetest::Probe;

namespace
{
// Checks how scene queries treat inactive, disabled and destroyed objects. Before each test the
// Lookup fixture fills the scene with Crate components in different states, and the tests then
// query that population by type, name, path, hierarchy and tag, adding objects of their own where
// needed. IDamageable has no tie to the engine's classes, so finding a Crate through it shows that
// type queries also match plain interfaces.
class IDamageable
{
public:
    virtual ~IDamageable() = default;
    virtual int Hit() = 0;
};

class Crate : public Probe, public IDamageable
{
public:
    int Hit() override { return 3; }
};

// Sorts the names so that the expected lists do not depend on the order in which a query returns
// its results.
template <class T> std::vector<std::string> Names(const std::vector<Ref<T>>& pRefs)
{
    std::vector<std::string> out;
    for (const auto& r : pRefs)
        out.push_back(r.template As<Component>()->name());
    std::sort(out.begin(), out.end());
    return out;
}

class Lookup : public ::testing::Test
{
protected:
    // m_runner is a member, so it is already constructed when these objects are created. "child"
    // is inactive only through its parent, while "disabled" is an active object whose component is
    // switched off.
    void SetUp() override
    {
        GameObject::Create("active")->AddComponent<Crate>();
        Ref<GameObject> inactive = GameObject::Create("inactive");
        inactive->AddComponent<Crate>();
        inactive->SetActive(false);
        Ref<GameObject> parent = GameObject::Create("parent");
        Ref<GameObject> child = GameObject::Create("child", parent->transform());
        child->AddComponent<Crate>();
        parent->SetActive(false);
        GameObject::Create("disabled")->AddComponent<Crate>()->SetEnabled(false);
        Ref<GameObject> dying = GameObject::Create("dying");
        dying->AddComponent<Crate>();
        Object::DestroyImmediate(dying);
    }
    TestRunner m_runner;
};

TEST_F(Lookup, FindObjectsOfTypeSeesActiveEnabledUnlessAskedForAll)
{
    EXPECT_EQ(Names(Object::FindObjectsOfType<Crate>()), std::vector<std::string>{"active"});
    // The flag adds inactive objects and disabled components; "dying" stays out because
    // DestroyImmediate removed it in SetUp. The extra parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(Names(Object::FindObjectsOfType<Crate>(true)),
              (std::vector<std::string>{"active", "child", "disabled", "inactive"}));
    EXPECT_EQ(Names(Object::FindObjectsOfTypeAll<Crate>()),
              (std::vector<std::string>{"active", "child", "disabled", "inactive"}));
    EXPECT_EQ(Object::FindObjectOfType<Crate>()->name(), "active");
}

TEST_F(Lookup, InterfacesAndBaseClassesAreFound)
{
    EXPECT_EQ(Object::FindObjectsOfType<IDamageable>().size(), 1u);
    Ref<IDamageable> d = GameObject::Find("active")->GetComponent<IDamageable>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Hit(), 3);
    EXPECT_TRUE(GameObject::Find("active")->GetComponent<Behaviour>());
    // A Transform is a component but not a Behaviour, so the cast gives an empty Ref.
    EXPECT_FALSE(GameObject::Find("active")->GetComponent<Transform>().As<Behaviour>());
}

TEST_F(Lookup, FindByNameAndPathSkipsInactiveObjects)
{
    EXPECT_TRUE(GameObject::Find("active"));
    EXPECT_FALSE(GameObject::Find("inactive"));
    EXPECT_FALSE(GameObject::Find("dying"));
    Ref<GameObject> root = GameObject::Create("root");
    GameObject::Create("leaf", GameObject::Create("mid", root->transform())->transform());
    EXPECT_EQ(GameObject::Find("root/mid/leaf")->name(), "leaf");
    EXPECT_FALSE(GameObject::Find("mid/leaf")) << "a path starts at a root";
    // Unlike a path, a bare name matches at any depth.
    EXPECT_EQ(GameObject::Find("leaf")->name(), "leaf");
}

TEST_F(Lookup, HierarchyLookupsHonourIncludeInactive)
{
    Ref<GameObject> top = GameObject::Create("top");
    Ref<GameObject> off = GameObject::Create("off", top->transform());
    Ref<GameObject> deep = GameObject::Create("deep", off->transform());
    deep->AddComponent<Crate>();
    off->SetActive(false);
    EXPECT_FALSE(top->GetComponentInChildren<Crate>());
    EXPECT_EQ(top->GetComponentInChildren<Crate>(true)->name(), "deep");
    // While off is inactive only top's own Transform counts; with the flag it is top, off and
    // deep, so 3.
    EXPECT_EQ(top->GetComponentsInChildren<Transform>().size(), 1u);
    EXPECT_EQ(top->GetComponentsInChildren<Transform>(true).size(), 3u);
    top->AddComponent<Probe>();
    // Crate derives from Probe, so the Crate on deep matches as well as the Probe on top; off
    // carries neither, which makes two in all.
    EXPECT_EQ(deep->GetComponentInParent<Probe>(true)->name(), "deep") << "self first";
    EXPECT_EQ(deep->GetComponentsInParent<Probe>(true).size(), 2u);
    EXPECT_EQ(deep->GetComponentInParent<Probe>()->name(), "top") << "inactive objects are skipped";
}

TEST_F(Lookup, TagsFindActiveObjects)
{
    Ref<GameObject> a = GameObject::Create("a");
    a->SetTag("Player");
    Ref<GameObject> b = GameObject::Create("b");
    b->SetTag("Player");
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_TRUE(a->CompareTag("Player"));
}
} // namespace
