/*
 * Covers the helpers that components lean on: direction tests, hierarchy searches, layer and
 * activity switches, component copying, null reporting, cached look-ups, layout rectangles and the
 * cursor. The fixture loads an empty scene, and its tests build the few objects they need in it.
 * Small marker components stand for whatever is searched or copied, and a captured log shows which
 * failures are reported and how often. The quit flag and the cursor are global state, so those
 * tests set their starting values themselves.
 */
#include "framework/base/CExtendedComponent.h"
#include "framework/debug/CAssert.h"
#include "framework/utils/CExtensionOther.h"
#include "framework/utils/CTolvarEngine.h"
#include "framework/utils/CUtils.h"

#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scene_helpers_test
{
using engine::GameObject;
using engine::Ref;
using namespace TolvarEngine;

class CMarker : public engine::Behaviour
{
public:
    int value = 0;
    std::string label;
    int notListed = 0;
    // CopyComponent transfers the fields named here; notListed is left out so that a test can see
    // it stay at its default.
    VM_JSON_FIELDS(CMarker, value, label)
};

// Found by searches for CMarker but not exactly that type, which is the difference the copy test
// depends on.
class CDerivedMarker : public CMarker
{
};

// Exposes the cached sibling look-up for a kind of component the test controls.
class CLooker : public CExtendedComponent
{
public:
    const Ref<CMarker>& marker() { return CachedSibling(markerComponent, markerInited); }

private:
    Ref<CMarker> markerComponent;
    // Passed to CachedSibling together with the handle. It separates a look-up that has succeeded
    // from one still to be tried, which the handle alone cannot do once its component is
    // destroyed.
    bool markerInited = false;
};

class SceneHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runner.LoadScene([] {}, "Game");
    }

    // A transform at a position facing +z.
    static Ref<engine::Transform> At(engine::Vector3 pPosition, const char* pName = "Point")
    {
        const Ref<GameObject> go = GameObject::Create(pName);
        go->transform()->SetPosition(pPosition);
        return go->transform();
    }

    engine::TestRunner runner;
};

TEST_F(SceneHelpersTest, ForwardConeAndFront)
{
    const Ref<engine::Transform> root = At({0, 0, 0}, "Root");
    const float toRad = engine::Mathf::Deg2Rad;
    struct Case
    {
        engine::Vector3 point;
        float radius;
        bool inside;
    };
    // The third value is the cone's whole opening in degrees, so half of it applies to each side:
    // with 90, a point 40 degrees off is inside and one 50 degrees off is outside. Height is
    // ignored, as the y values 3 and -3 show. For the last two rows the halves are 170 and 165, on
    // either side of 168.7.
    const Case cases[] = {
        {{std::sin(40 * toRad) * 10, 3, std::cos(40 * toRad) * 10}, 90, true},
        {{std::sin(50 * toRad) * 10, -3, std::cos(50 * toRad) * 10}, 90, false},
        {{-std::sin(40 * toRad) * 10, 0, std::cos(40 * toRad) * 10}, 90, true},
        {{0, 10, 0}, 0, true},   // straight above: no horizontal offset, angle 0
        {{1, 0, -5}, 340, true}, // 168.7 degrees off forward
        {{1, 0, -5}, 330, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTolvarEngine::IsInForwardCone(root, At(c.point), c.radius), c.inside)
            << c.point.x << "," << c.point.z << " r " << c.radius;

    EXPECT_FALSE(CTolvarEngine::IsInFront(root, At({0, 0, 0}))) << "same position";
    // Just ahead of the root's plane counts as in front; exactly on the plane, as in the next
    // line, does not.
    EXPECT_TRUE(CTolvarEngine::IsInFront(root, At({3, 0, 0.1f})));
    EXPECT_FALSE(CTolvarEngine::IsInFront(root, At({3, 0, 0})));
}

TEST_F(SceneHelpersTest, HierarchyPathsAndComponentSearches)
{
    const Ref<GameObject> top = GameObject::Create("World");
    const Ref<GameObject> middle = GameObject::Create("Chunks", top->transform());
    const Ref<GameObject> leaf = GameObject::Create("Chunk_1", middle->transform());
    EXPECT_EQ(CTolvarEngine::GetFullPath(leaf->transform()), "/World/Chunks/Chunk_1");
    EXPECT_EQ(CTolvarEngine::GetFullPath(top->transform()), "/World");
    // The top ancestor's path comes without the leading slash that GetFullPath writes.
    EXPECT_EQ(CTolvarEngine::GetSuperParentPath(leaf->transform()), "World");
    EXPECT_EQ(CTolvarEngine::GetSuperParentSceneObject(leaf->transform()), top);

    const Ref<CMarker> onTop = top->AddComponent<CMarker>();
    // The leaf has no marker yet, so the search climbs two levels to the top object.
    EXPECT_EQ(CTolvarEngine::GetClosestComponent<CMarker>(leaf), onTop);
    const Ref<CMarker> onMiddle = middle->AddComponent<CMarker>();
    EXPECT_EQ(CTolvarEngine::GetClosestComponent<CMarker>(leaf), onMiddle) << "nearest ancestor first";
    EXPECT_EQ(CTolvarEngine::GetComponentInAllChildren<CMarker>(top), onTop) << "own component first";
    EXPECT_EQ(CTolvarEngine::GetComponentInAllChildren<CMarker>(middle), onMiddle);
    leaf->AddComponent<CMarker>();
    const Ref<GameObject> bare = GameObject::Create("Bare");
    const Ref<GameObject> child = GameObject::Create("Child", bare->transform());
    // The marker sits two levels below bare, out of reach of a search that looks at the object
    // itself and its direct children.
    GameObject::Create("Grandchild", child->transform())->AddComponent<CMarker>();
    EXPECT_FALSE(CTolvarEngine::GetComponentInAllChildren<CMarker>(bare)) << "grandchildren are not searched";
}

TEST_F(SceneHelpersTest, LayersActivityAndComponentLookups)
{
    const Ref<GameObject> top = GameObject::Create("Top");
    const Ref<GameObject> hidden = GameObject::Create("Hidden", top->transform());
    const Ref<GameObject> deep = GameObject::Create("Deep", hidden->transform());
    // Switched off before the layer is set, so the walk has to pass through an inactive object to
    // reach Deep.
    hidden->SetActive(false);
    CUtils::SetLayerRecursively(top, 9);
    EXPECT_EQ(deep->layer(), 9) << "inactive descendants too";

    CUtils::SetActive(top, false);
    EXPECT_FALSE(top->activeSelf());
    const Ref<CMarker> marker = top->AddComponent<CMarker>();
    // The explicit handle type selects the form for behaviours, which changes the component's
    // enabled state and not the object's activity.
    CUtils::SetActive(Ref<engine::Behaviour>(marker), false);
    EXPECT_FALSE(marker->enabled());

    Ref<CMarker> found;
    // Object and component are both off here. They are switched on one after the other below,
    // which shows that each alone is enough to make the look-up fail.
    EXPECT_FALSE(CExtensionOther::TryGetObjectComponent(top, found)) << "inactive object";
    CUtils::SetActive(top, true);
    EXPECT_FALSE(CExtensionOther::TryGetObjectComponent(top, found)) << "disabled component";
    marker->SetEnabled(true);
    EXPECT_TRUE(CExtensionOther::TryGetObjectComponent(top, found));
    EXPECT_EQ(found, marker);
    EXPECT_FALSE(CExtensionOther::TryGetObjectComponent(Ref<GameObject>(), found));
    // A failed look-up also clears the output handle, which still held marker from the successful
    // call above.
    EXPECT_FALSE(found);

    EXPECT_EQ(CExtensionOther::GetOrAddComponent<CMarker>(top), marker);
    const Ref<CMarker> added = CExtensionOther::GetOrAddComponent<CMarker>(deep);
    EXPECT_TRUE(added);
    EXPECT_EQ(deep->GetComponents<CMarker>().size(), 1u);
    // The lower limit belongs to the range.
    EXPECT_TRUE(CExtensionOther::IsWithin(3, 3, 5));
    EXPECT_FALSE(CExtensionOther::IsWithin(6, 3, 5));
}

TEST_F(SceneHelpersTest, CopyComponentCopiesListedFieldsOntoTheExactType)
{
    const Ref<GameObject> from = GameObject::Create("From");
    const Ref<CMarker> original = from->AddComponent<CMarker>();
    original->value = 4;
    original->label = "torch";
    original->notListed = 9;
    const Ref<GameObject> to = GameObject::Create("To");
    to->AddComponent<CDerivedMarker>(); // a derived kind is not the exact type
    const Ref<CMarker> copy = CUtils::CopyComponent(original, to);
    ASSERT_TRUE(copy);
    // typeid on a reference to a polymorphic object gives its real type, so a reused
    // CDerivedMarker would be told apart from a CMarker.
    const CMarker& copied = *copy.Get();
    EXPECT_EQ(typeid(copied), typeid(CMarker));
    EXPECT_EQ(copy->value, 4);
    EXPECT_EQ(copy->label, "torch");
    EXPECT_EQ(copy->notListed, 0);
    // The derived marker is counted as a CMarker too, so 2 means that one component was added
    // beside it.
    EXPECT_EQ(to->GetComponents<CMarker>().size(), 2u);
    EXPECT_EQ(CUtils::CopyComponent(original, to), copy) << "an existing component of the type is reused";
}

TEST_F(SceneHelpersTest, AssertReportsOnlyMissingReferences)
{
    engine::log::ScopedCapture capture;
    const Ref<GameObject> live = GameObject::Create("Live");
    const Ref<GameObject> dead = GameObject::Create("Dead");
    const Ref<CMarker> deadComponent = dead->AddComponent<CMarker>();
    engine::Object::Destroy(dead);
    // The step lets the destruction take effect, so dead and deadComponent now refer to objects
    // that are gone.
    runner.Step();

    CAssert::IsAssigned(live);
    EXPECT_EQ(capture.Entries().size(), 0u);
    // The second argument is the object reported as the entry's context, here "Live".
    CAssert::IsAssigned(dead, live->transform());
    ASSERT_EQ(capture.Entries().size(), 1u);
    const auto entry = capture.Entries()[0];
    EXPECT_EQ(entry.level, engine::log::Level::Error);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(entry.text.rfind("Null reference in ", 0), 0u) << entry.text;
    EXPECT_GT(entry.text.size(), std::string("Null reference in ").size()) << "the stack trace follows";
    EXPECT_EQ(entry.context, "Live");

    const std::vector<Ref<GameObject>> withHoles{live, nullptr, dead};
    // Only the pointer to the list is tested: a list with a null and a dead entry adds no message,
    // while the null list pointer below does.
    CAssert::IsAssigned(&withHoles);
    EXPECT_EQ(capture.Entries().size(), 1u) << "entries of a list are not examined";
    CAssert::IsAssigned(static_cast<const std::vector<Ref<GameObject>>*>(nullptr));
    EXPECT_EQ(capture.Entries().size(), 2u);

    EXPECT_TRUE(CAssert::IsNull(deadComponent));
    EXPECT_FALSE(CAssert::IsNull(live));
    // Plain values can't be null, so the test gives false for them instead of failing to compile.
    EXPECT_FALSE(CAssert::IsNull(std::string("plain")));
    EXPECT_FALSE(CAssert::IsNull(42));
    EXPECT_TRUE(CAssert::IsNull(std::shared_ptr<int>()));
    EXPECT_TRUE(CAssert::IsNull(nullptr));
    EXPECT_TRUE(CTolvarEngine::TestIsNull(deadComponent, "unused"));
}

TEST_F(SceneHelpersTest, CachedLookUpLogsEachFailedReadThenKeepsItsHit)
{
    const Ref<GameObject> go = GameObject::Create("Player");
    const Ref<CLooker> looker = go->AddComponent<CLooker>();
    engine::log::ScopedCapture capture;
    EXPECT_FALSE(looker->marker());
    EXPECT_FALSE(looker->marker());
    EXPECT_EQ(capture.Count(engine::log::Level::Info), 2u) << "a failed look-up is tried and logged again";
    EXPECT_TRUE(
        capture.Contains(engine::log::Level::Info, "Na objektu Player není poažadovaná komponenta CMarker"));

    const Ref<CMarker> marker = go->AddComponent<CMarker>();
    EXPECT_EQ(looker->marker(), marker);
    EXPECT_EQ(looker->trans(), go->transform());
    EXPECT_EQ(looker->gObject(), go);
    // The object has no parent, so its root is its own transform.
    EXPECT_EQ(looker->root(), go->transform());
    EXPECT_EQ(capture.Count(engine::log::Level::Info), 2u);

    engine::Object::Destroy(marker);
    runner.Step();
    // Both handles refer to the destroyed component and still compare equal. A fresh look-up would
    // fail and log a third message, so the unchanged count below shows that none was made.
    EXPECT_EQ(looker->marker(), marker) << "the cached handle is returned without a new test";
    EXPECT_EQ(capture.Count(engine::log::Level::Info), 2u);
}

TEST_F(SceneHelpersTest, LayoutRectangleLookUpAndQuotedMessages)
{
    const Ref<CLooker> plain = GameObject::Create("Plain")->AddComponent<CLooker>();
    engine::log::ScopedCapture capture;
    EXPECT_FALSE(plain->rectTrans());
    EXPECT_FALSE(plain->rectTrans());
    EXPECT_EQ(capture.Count(engine::log::Level::Info), 2u) << "logged on each read";
    EXPECT_TRUE(capture.Contains(engine::log::Level::Info,
                                 "Na objektu Plain není poažadovaná komponenta RectTransform"));
    EXPECT_FALSE(plain->text());
    // This message puts quotes around the object and component names, unlike the one for
    // RectTransform above, so the two texts are checked separately.
    EXPECT_TRUE(
        capture.Contains(engine::log::Level::Info, "Na objektu 'Plain' není poažadovaná komponenta 'Text'"));

    const Ref<GameObject> panel = GameObject::Create("Panel");
    const Ref<engine::RectTransform> rect = panel->AddComponent<engine::RectTransform>();
    const Ref<CLooker> onPanel = panel->AddComponent<CLooker>();
    EXPECT_EQ(onPanel->rectTrans(), rect);

    rect->SetLocalPosition({3, 4, 5});
    CUtils::SetZRectTransformToZero(rect);
    EXPECT_EQ(rect->localPosition(), (engine::Vector3{3, 4, 0}));
    // Anchors at the parent's opposite corners with zero offsets make the rectangle fill its
    // parent.
    CUtils::Stretch(rect);
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->offsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->offsetMax(), (engine::Vector2{0, 0}));
}

TEST_F(SceneHelpersTest, QuitStepSetsTheSharedFlag)
{
    const Ref<CLooker> looker = GameObject::Create("Any")->AddComponent<CLooker>();
    // The flag is static and shared by components, so it is reset before the check and again
    // afterwards, to keep later tests from seeing a quitting application.
    CExtendedComponent::IsQuiting = false;
    looker->OnApplicationQuit();
    EXPECT_TRUE(CExtendedComponent::IsQuiting);
    CExtendedComponent::IsQuiting = false;
}
TEST(CTolvarEngineCursor, FreedomForCursorShowsUnlocksAndRestoresTheDefaultImage)
{
    // Starts from the opposite of each expected value, hidden, locked and with a custom image and
    // hotspot, so that the checks below can't pass by default.
    engine::Cursor::SetVisible(false);
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    engine::Cursor::SetCursor(std::make_shared<engine::Texture2D>(4, 4), engine::Vector2(2, 3));
    // Read after the custom image is set, so a different number later comes from FreedomForCursor
    // alone.
    const std::uint32_t before = engine::Cursor::imageRevision();
    CTolvarEngine::FreedomForCursor();
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
    EXPECT_EQ(engine::Cursor::texture(), nullptr) << "the default pointer image";
    EXPECT_EQ(engine::Cursor::hotspot(), engine::Vector2(0, 0));
    EXPECT_NE(engine::Cursor::imageRevision(), before) << "a window applies the change";
}
} // namespace scene_helpers_test
