// Transform maths: Euler order, parenting, point and direction conversion, change tracking.
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace engine;

namespace
{
// Compares axis by axis with a tolerance, because rotations go through sines and cosines and
// seldom land on exact values. A failure is reported at these lines and not at the call, so look
// at the test or case name to find the source.
void ExpectNear(Vector3 pActual, Vector3 pExpected, float pTolerance = 1e-4f)
{
    EXPECT_NEAR(pActual.x, pExpected.x, pTolerance);
    EXPECT_NEAR(pActual.y, pExpected.y, pTolerance);
    EXPECT_NEAR(pActual.z, pExpected.z, pTolerance);
}

// One rotation with the directions its forward and up axes must have afterwards. Two axes are
// needed, since forward alone would not show a roll: RollLeft leaves it at +z and turns only up.
struct EulerCase
{
    std::string name;
    Vector3 euler;
    Vector3 forward;
    Vector3 up;
};

void PrintTo(const EulerCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.name;
}

class EulerOrder : public ::testing::TestWithParam<EulerCase>
{
};

// Left-handed, y up, +z forward; z is applied first, then x, then y.
TEST_P(EulerOrder, LocalEulerAnglesTurnTheAxes)
{
    TestRunner runner;
    const EulerCase& c = GetParam();
    Ref<Transform> t = GameObject::Create("t")->transform();
    t->SetLocalEulerAngles(c.euler);
    ExpectNear(t->forward(), c.forward);
    ExpectNear(t->up(), c.up);
    // Different angle triples can describe the same rotation, above all at a pitch of 90 degrees.
    // The angles read back are therefore turned into a rotation again and judged by where it sends
    // forward, not compared with the numbers that were set.
    ExpectNear(Quaternion::Euler(t->localEulerAngles()) * Vector3::forward(), c.forward);
}

// The combined rows are the ones that fix the order. In PitchThenYaw, for example, the pitch takes
// up from +y to +z and the yaw takes it on to +x; with the yaw first, up would stay at +y through
// it and end at +z.
INSTANTIATE_TEST_SUITE_P(Scene, EulerOrder,
                         ::testing::Values(EulerCase{"Identity", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                           EulerCase{"YawRight", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                                           EulerCase{"PitchDown", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                                           EulerCase{"RollLeft", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
                                           // z before y: up rolls to -x, then the yaw turns -x to +z.
                                           EulerCase{"RollThenYaw", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
                                           // z before x: forward survives the roll, then pitches down.
                                           EulerCase{"RollThenPitch", {90, 0, 90}, {0, -1, 0}, {-1, 0, 0}},
                                           // x before y: forward pitches down and the yaw leaves it there.
                                           EulerCase{"PitchThenYaw", {90, 90, 0}, {0, -1, 0}, {1, 0, 0}}),
                         [](const ::testing::TestParamInfo<EulerCase>& pInfo) { return pInfo.param.name; });

struct ParentCase
{
    std::string name;
    bool worldPositionStays;
};

void PrintTo(const ParentCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.name;
}

class Parenting : public ::testing::TestWithParam<ParentCase>
{
};

// Gives the parent an offset, a turn and a scale, so that keeping the world pose and keeping the
// local pose lead to clearly different results, then checks conversions and unparenting on
// whichever pose came out.
TEST_P(Parenting, KeepsWorldOrLocalPose)
{
    TestRunner runner;
    Ref<Transform> parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Ref<Transform> child = GameObject::Create("child")->transform();
    child->SetPosition({1, 2, 3});
    child->SetRotation(Quaternion::Euler(0, 45, 0));

    child->SetParent(parent, GetParam().worldPositionStays);
    if (GetParam().worldPositionStays)
    {
        ExpectNear(child->position(), {1, 2, 3});
        ExpectNear(child->forward(), Quaternion::Euler(0, 45, 0) * Vector3::forward());
        // The parent has scale 2, so a world scale of 1 means that the child's local scale became
        // 0.5.
        ExpectNear(child->lossyScale(), {1, 1, 1});
    }
    else
    {
        // The local numbers are kept, so the child moves in the world. Scaling gives (2,4,6), the
        // turn sends z to +x and x to -z, which makes (6,4,-2), and the parent's offset brings x
        // to 16.
        ExpectNear(child->localPosition(), {1, 2, 3});
        // Local (1,2,3) scaled by 2, turned 90 degrees about y, moved by (10,0,0).
        ExpectNear(child->position(), {10 + 6, 4, -2});
    }
    // Round trips through the parent's space.
    const Vector3 p(0.5f, -3, 7);
    // In the LocalPoseKept case the child also inherits scale 2, so the inverse has to undo the
    // scale as well as the turn and the offset.
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p);
    ExpectNear(child->InverseTransformDirection(child->TransformDirection(p)), p);
    ExpectNear(child->worldToLocalMatrix().MultiplyPoint3x4(child->localToWorldMatrix().MultiplyPoint3x4(p)),
               p);

    // Back to a root with the world pose kept.
    const Vector3 world = child->position();
    // The second argument is left out here, and that default has to behave like worldPositionStays
    // being true.
    child->SetParent(nullptr);
    ExpectNear(child->position(), world);
}

INSTANTIATE_TEST_SUITE_P(Scene, Parenting,
                         ::testing::Values(ParentCase{"WorldPositionStays", true},
                                           ParentCase{"LocalPoseKept", false}),
                         [](const ::testing::TestParamInfo<ParentCase>& pInfo) { return pInfo.param.name; });

TEST(TransformChanges, MovingAnAncestorMarksEveryDescendant)
{
    TestRunner runner;
    Ref<Transform> root = GameObject::Create("root")->transform();
    Ref<Transform> mid = GameObject::Create("mid", root)->transform();
    Ref<Transform> leaf = GameObject::Create("leaf", mid)->transform();
    // Cleared first, because creating and parenting the objects may have set the flag already, and
    // the check after the move would then prove nothing.
    leaf->SetHasChanged(false);
    const std::uint64_t before = leaf->changeCount();
    EXPECT_FALSE(leaf->hasChanged());

    // Only the root is touched. The leaf is two levels below, so the mark has to pass through mid,
    // and its world position follows because its own local offset is zero.
    root->SetPosition({0, 5, 0});
    EXPECT_TRUE(leaf->hasChanged());
    EXPECT_GT(leaf->changeCount(), before);
    ExpectNear(leaf->position(), {0, 5, 0}); // cached matrices follow the ancestor

    // Reparenting under a fresh root never lets the counter go back (systems compare for inequality).
    leaf->SetHasChanged(false);
    const std::uint64_t beforeMove = leaf->changeCount();
    // The new parent has hardly any changes behind it, so a count simply taken over from it could
    // be lower than the one leaf already reached.
    Ref<Transform> other = GameObject::Create("other")->transform();
    leaf->SetParent(other);
    EXPECT_GT(leaf->changeCount(), beforeMove);
    EXPECT_TRUE(leaf->hasChanged());
}

TEST(TransformHierarchy, SiblingOrderFindAndCycles)
{
    TestRunner runner;
    Ref<Transform> root = GameObject::Create("root")->transform();
    Ref<Transform> a = GameObject::Create("a", root)->transform();
    Ref<Transform> b = GameObject::Create("b", root)->transform();
    Ref<Transform> c = GameObject::Create("c", root)->transform();
    // Starting from a, b, c this gives c, a, b, so a has index 1; moving a to the end then gives
    // c, b, a, with a at index 2.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(root->Find("b"), b);
    EXPECT_FALSE(root->Find("missing"));
    // An index beyond the three children gives an empty Ref, as does a name that is not found.
    EXPECT_FALSE(root->GetChild(7));

    root->SetParent(a); // would make root its own ancestor
    // The refused call leaves the hierarchy as it was: root still has no parent and a is still
    // below it.
    EXPECT_FALSE(root->parent());
    EXPECT_TRUE(a->IsChildOf(root));
    EXPECT_EQ(a->root(), root);
}

TEST(TransformMotion, RotateTranslateAndLookAt)
{
    TestRunner runner;
    Ref<Transform> t = GameObject::Create("t")->transform();
    // After this quarter turn forward is +x, so the first Translate, which works in the object's
    // own space by default, ends at (1,0,0). The second one names world space and adds to z.
    t->Rotate(0, 90, 0);
    t->Translate({0, 0, 1}); // along its own forward, now +x
    ExpectNear(t->position(), {1, 0, 0});
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->position(), {1, 0, 1});
    // From (1,0,1) the target lies straight along +z, so the earlier yaw is undone.
    t->LookAt(Vector3(1, 0, 5));
    ExpectNear(t->forward(), {0, 0, 1});
    // A quarter turn about the world's up axis takes (x, z) to (z, -x), so (1,0,1) becomes
    // (1,0,-1). The object turns along with its position, which moves forward from +z to +x.
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(t->position(), {1, 0, -1});
    ExpectNear(t->forward(), {1, 0, 0});
}

// Adding a subclass of Transform replaces the existing transform and does not put a second one
// beside it. Pose and children pass to the new component, and the child's parent link must lead to
// it.
TEST(TransformReplace, AddingATransformSubclassKeepsPoseAndChildren)
{
    class Rect : public Transform
    {
    };
    TestRunner runner;
    Ref<GameObject> go = GameObject::Create("panel");
    Ref<GameObject> child = GameObject::Create("child", go->transform());
    go->transform()->SetLocalPosition({3, 0, 0});
    Ref<Rect> rect = go->AddComponent<Rect>();
    EXPECT_EQ(go->transform(), rect);
    EXPECT_EQ(rect->childCount(), 1);
    EXPECT_EQ(child->transform()->parent(), rect);
    // The child has no offset of its own, so x = 3 can only come from the pose the new transform
    // took over.
    ExpectNear(child->transform()->position(), {3, 0, 0});
    EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
}
} // namespace
