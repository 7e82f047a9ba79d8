/*
 * Pins down the conventions of the maths types by worked values: rounding, angle wrapping,
 * rotation order, matrix composition and the edges of boxes and rectangles. Vectors are compared
 * component by component within a tolerance, as rotations leave small rounding errors.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Mathf, RoundsHalfToEven)
{
    struct Case { float in, out; };
    // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2. EXPECT_EQ takes -0 and 0 as
    // equal, so -0.5 may give either zero.
    for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2},
                   {2.6f, 3}, {-2.6f, -3}})
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
}

TEST(Mathf, AngleHelpers)
{
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // The shorter way is +20, and half of it is added to 350 without wrapping back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725, 360), 5);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    struct Case { Vector3 euler, in, out; };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::right(), {0, 0, -1}},
        {{0, 90, 0}, Vector3::forward(), {1, 0, 0}},
        {{90, 0, 0}, Vector3::forward(), {0, -1, 0}},
        {{0, 0, 90}, Vector3::right(), {0, 1, 0}},
        {{90, 90, 0}, Vector3::forward(), {0, -1, 0}}, // x before y
        {{0, 90, 90}, Vector3::up(), {0, 0, 1}},       // z before y
        {{90, 0, 90}, Vector3::right(), {0, 0, 1}},    // z before x
    };
    // With {90, 90, 0}, x first turns forward to down, which y leaves alone; y first would have
    // given right.
    for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(Quaternion, EulerAnglesRoundTrip)
{
    // Each x lies within 90 degrees of zero (330 is -30), where these angles are the ones read
    // back.
    for (Vector3 e : {Vector3(30, 45, 60), Vector3(330, 10, 200), Vector3(0, 270, 0), Vector3(10, 0, 350)})
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 1e-2f);
    ExpectNear(Quaternion::Euler(-30, 0, 0).eulerAngles(), {330, 0, 0}, 1e-2f);
}

TEST(Quaternion, ProductComposesRightToLeft)
{
    Quaternion a = Quaternion::AngleAxis(90, Vector3::up());
    Quaternion b = Quaternion::AngleAxis(90, Vector3::right());
    Vector3 v(0, 0, 1);
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
}

TEST(Quaternion, LookRotationAndFromTo)
{
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::up(), {0, 1, 0});
    // Looking straight up runs along the usual up vector, so just the forward direction is
    // checked.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3(1, 0, 0), {0, 0, 1});
    // Opposite vectors have a zero cross product and so no single axis; the test asks just where
    // the vector ends up.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
}

TEST(Matrix4x4, TrsInverseAndDecomposition)
{
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
    Vector3 p(0.5f, -1, 4);
    // Scale comes first, then rotation, then translation.
    ExpectNear(m.MultiplyPoint3x4(p), Vector3(1, 2, 3) + q * (p * 2.0f));
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    ExpectNear(m.lossyScale(), {2, 2, 2});
    EXPECT_TRUE(m.rotation() == q);
    Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    // After the division by w, depth runs from -1 at the near plane to 1 at the far one.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.3f}).z, -1, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 100}).z, 1, 1e-4f);
}

TEST(Bounds, RayAndContainment)
{
    // Centre and size: the box spans -1 to 1, so a ray from x = -5 enters after 4.
    Bounds b({0, 0, 0}, {2, 2, 2});
    float d = -1;
    EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, 4);
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 0}, {1, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, 0);
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0}), d));
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(b.max(), {3, 1, 1});
}

TEST(Rect, ContainsIsHalfOpen)
{
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    // The two share just the edge x = 10, which doesn't count as overlap.
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
}
