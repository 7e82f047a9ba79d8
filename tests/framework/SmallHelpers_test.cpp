/*
 * Checks small value helpers against results worked out by hand: vector rounding, distances and
 * angles, a lazily built value, a shared string builder, a debug facade and the corners of a debug
 * box. The tests do not depend on one another. Most run a table of inputs or a short sequence of
 * calls and compare what comes back. Vector results go through ExpectNear, which checks component
 * by component.
 */
#include "framework/debug/CDebug.h"
#include "framework/threading/CLazy.h"
#include "framework/utils/CStringBuilder.h"
#include "framework/utils/CVector3.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{
using engine::Vector3;
using namespace TolvarEngine;

// EXPECT_FLOAT_EQ allows 4 units in the last place and takes -0 as equal to 0, so a result such as
// -0.5 rounded to zero may carry either sign.
void ExpectNear(Vector3 pActual, Vector3 pExpected)
{
    EXPECT_FLOAT_EQ(pActual.x, pExpected.x);
    EXPECT_FLOAT_EQ(pActual.y, pExpected.y);
    EXPECT_FLOAT_EQ(pActual.z, pExpected.z);
}

TEST(CVector3, RoundGoesHalfToEven)
{
    struct Case
    {
        Vector3 in;
        Vector3 out;
    };
    // Rounding halves away from zero would give 1 for 0.5 and 3 for 2.5, so the first two rows
    // tell the rules apart. The third row lies just off the ties and goes to the nearest integer.
    const Case cases[] = {
        {{0.5f, 1.5f, -2.5f}, {0, 2, -2}},
        {{2.5f, 3.5f, -0.5f}, {2, 4, 0}},
        {{0.49f, 0.51f, -1.51f}, {0, 1, -2}},
    };
    for (const Case& c : cases)
        ExpectNear(CVector3::Round(c.in), c.out);
    ExpectNear(CVector3::Floor({-0.5f, 1.5f, 2.0f}), {-1, 1, 2});
    ExpectNear(CVector3::Ceil({-0.5f, 1.5f, 2.0f}), {0, 2, 2});
}

TEST(CVector3, DistancesAndAngles)
{
    // Only x and z count: sqrt(3*3 + 4*4) = 5, although the heights are 105 apart.
    EXPECT_FLOAT_EQ(CVector3::Distance2D({0, 100, 0}, {3, -5, 4}), 5.0f) << "height is ignored";
    EXPECT_FLOAT_EQ(CVector3::Distance3D({0, 0, 0}, {2, 3, 6}), 7.0f);

    struct Case
    {
        Vector3 a;
        Vector3 b;
        float angle3d;
        float angle2d;
    };
    // In the fourth row the vectors differ by height alone: atan(5/1) is 78.69 degrees in space,
    // but 0 once y is dropped.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 90.0f, 90.0f},
        {{1, 0, 0}, {0, 0, -1}, 90.0f, 90.0f}, // unsigned in the plane
        {{1, 0, 0}, {-1, 0, 0}, 180.0f, 180.0f},
        {{1, 0, 0}, {1, 5, 0}, 78.690068f, 0.0f},
        {{0, 0, 0}, {1, 0, 0}, 0.0f, 0.0f}, // a zero vector has no angle
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(CVector3::Angle3D(c.a, c.b), c.angle3d, 1e-3f);
        EXPECT_NEAR(CVector3::Angle2D(c.a, c.b), c.angle2d, 1e-3f);
    }
}

TEST(CLazy, BuildsOnceOnFirstRead)
{
    int calls = 0;
    CLazy<std::string> lazy(
        [&]
        {
            ++calls;
            return std::string("chunk");
        });
    EXPECT_FALSE(lazy.IsValueCreated());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(lazy.Value(), "chunk");
    EXPECT_EQ(lazy.ToString(), "chunk");
    // Value() hands out the stored object itself, so the appended letter shows in the next read
    // while the factory count stays at 1.
    lazy.Value() += "s";
    EXPECT_EQ(lazy.Value(), "chunks");
    EXPECT_TRUE(lazy.IsValueCreated());
    EXPECT_EQ(calls, 1);

    CLazy<int> noConstructor;
    EXPECT_EQ(noConstructor.Value(), 0);
}

TEST(CStringBuilder, JoinsArgumentsAndSkipsAbsentOnes)
{
    CStringBuilder& builder = CStringBuilder::Instance();
    EXPECT_EQ(&builder, &CStringBuilder::Instance());
    const char* absent = nullptr;
    std::shared_ptr<int> absentRef;
    EXPECT_EQ(builder.ToString("chunk_", 1, ",", -2, ",", 30), "chunk_1,-2,30");
    EXPECT_EQ(builder.ToString("a", absent, absentRef, std::optional<int>{}, "b"), "ab");
    EXPECT_EQ(builder.ToString(0.5f, " ", true), "0.5 True");
    EXPECT_EQ(builder.ToString(), "") << "the buffer is emptied on every call";
}

TEST(CDebug, FacadeIsSilent)
{
    engine::log::ScopedCapture capture;
    const char* absent = nullptr;
    CDebug::Log("x");
    CDebug::Log(absent, nullptr);
    CDebug::LogWarning(1, 2, 3);
    CDebug::LogError("fatal", absent);
    CDebug::LogErrorFormat("{0}", 5);
    CDebug::LogCat("cat", "message");
    CDebug::LogException(std::runtime_error("boom"));
    CDebug::DrawLine(Vector3{}, Vector3{1, 1, 1}, engine::Color::red(), 2.0f, true);
    CDebug::DrawBox(CDebug::Box({0, 0, 0}, {1, 1, 1}), engine::Color::red());
    CDebug::Break();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(CDebug, BoxCorners)
{
    // The arguments are the centre and the half extents: x runs 1 - 1 = 0 to 2, y 1 to 3, z 2 to
    // 4. The front face has the lower z.
    const CDebug::Box box({1, 2, 3}, {1, 1, 1});
    ExpectNear(box.frontTopLeft(), {0, 3, 2});
    ExpectNear(box.frontTopRight(), {2, 3, 2});
    ExpectNear(box.frontBottomLeft(), {0, 1, 2});
    ExpectNear(box.frontBottomRight(), {2, 1, 2});
    ExpectNear(box.backTopLeft(), {0, 3, 4});
    ExpectNear(box.backTopRight(), {2, 3, 4});
    ExpectNear(box.backBottomLeft(), {0, 1, 4});
    ExpectNear(box.backBottomRight(), {2, 1, 4});

    // A quarter turn about y moves the front face (-z) to -x.
    const CDebug::Box turned({0, 0, 0}, {1, 2, 3}, engine::Quaternion::Euler(0, 90, 0));
    // The turn takes (x, y, z) to (z, y, -x), so the unturned corner (-1, 2, -3) lands on (-3, 2,
    // 1).
    ExpectNear(turned.frontTopLeft(), {-3, 2, 1});
    ExpectNear(turned.backBottomRight(), {3, -2, -1});
}
} // namespace
