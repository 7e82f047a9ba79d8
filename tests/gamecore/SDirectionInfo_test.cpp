/*
 * Checks how a block's placement becomes a rotation and a line of text. A placement joins a block
 * direction, a texture direction and two extra rotations. Rotations are compared by their effect
 * on the axes, since a quaternion and its negation describe the same turn and differ in every
 * nonzero component.
 */
#include <gtest/gtest.h>

#include "ValuePrinters.h"
#include "engine/core/Math.h"
#include "gamecore/SDirectionInfo.h"

using engine::Quaternion;
using engine::Vector3;

namespace
{

// Two rotations are the same when they move the three axes to the same places.
void ExpectSameRotation(const Quaternion& pActual, const Quaternion& pExpected)
{
    const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vector3& axis : axes)
    {
        const Vector3 a = pActual * axis;
        const Vector3 e = pExpected * axis;
        EXPECT_NEAR(a.x, e.x, 1e-5f);
        EXPECT_NEAR(a.y, e.y, 1e-5f);
        EXPECT_NEAR(a.z, e.z, 1e-5f);
    }
}

TEST(SDirectionInfoTest, QuaternionOfPlacement)
{
    struct SCase
    {
        SDirectionInfo info;
        Vector3 axisOfTurn;
        float degrees;
    };
    // The four side directions turn the block about y: Front 0, Right 90, Back 180, Left 270
    // degrees. Up, Down and None add no turn of their own, so those rows show the extra rotations
    // alone. The second extra rotation turns about z, as the Down row shows, although the text
    // form labels it Y rotation.
    const SCase cases[] = {
        {{EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0}, {0, 1, 0}, 0.0f},
        {{EDirection::Back, EDirection::Front}, {0, 1, 0}, 180.0f},
        {{EDirection::Right, EDirection::Front}, {0, 1, 0}, 90.0f},
        {{EDirection::Left, EDirection::Front}, {0, 1, 0}, 270.0f},
        {{EDirection::Up, ERotation::R90, ERotation::R0}, {1, 0, 0}, 90.0f},
        {{EDirection::Down, ERotation::R0, ERotation::R45}, {0, 0, 1}, 45.0f},
        {{EDirection::None, EDirection::Up}, {0, 1, 0}, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.info.ToString());
        ExpectSameRotation(c.info.GetQuaternion(), Quaternion::AngleAxis(c.degrees, c.axisOfTurn));
    }
}

TEST(SDirectionInfoTest, TurnedBlockAppliesExtraRotationsZThenXThenY)
{
    // Right with X 90: the x tilt happens before the quarter turn about y, about fixed axes.
    const SDirectionInfo info(EDirection::Right, EDirection::Front, ERotation::R90, ERotation::R0);
    // In a quaternion product the right factor acts first, so this tilts about x and then turns
    // about y. Swapping the factors would leave the up axis at +z instead of +x.
    const Quaternion expected = Quaternion::AngleAxis(90, {0, 1, 0}) * Quaternion::AngleAxis(90, {1, 0, 0});
    ExpectSameRotation(info.GetQuaternion(), expected);
    // The up axis tips forward to +z, then the quarter turn carries it to +x.
    const Vector3 up = info.GetQuaternion() * Vector3(0, 1, 0);
    EXPECT_NEAR(up.x, 1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
}

// The shorter constructors fill in what is left out: Front for the texture direction and R0 for
// both rotations.
TEST(SDirectionInfoTest, ConstructorsAndDefault)
{
    EXPECT_EQ(SDirectionInfo::defaultDirection,
              SDirectionInfo(EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0));
    EXPECT_EQ(SDirectionInfo(EDirection::Left, EDirection::Up),
              SDirectionInfo(EDirection::Left, EDirection::Up, ERotation::R0, ERotation::R0));
    EXPECT_EQ(SDirectionInfo(EDirection::Left, ERotation::R90, ERotation::R180),
              SDirectionInfo(EDirection::Left, EDirection::Front, ERotation::R90, ERotation::R180));
}

TEST(SDirectionInfoTest, TextNamesMembers)
{
    EXPECT_EQ(SDirectionInfo(EDirection::Back, EDirection::Up, ERotation::R90, ERotation::R315).ToString(),
              "Block direction: Back, Texture direction: Up, X rotation: R90, Y rotation: R315");
    // Bytes from a damaged chunk file still print.
    EXPECT_EQ(SDirectionInfo(static_cast<EDirection>(42), EDirection::Front, static_cast<ERotation>(7),
                             ERotation::R0)
                  .ToString(),
              "Block direction: 42, Texture direction: Front, X rotation: 7, Y rotation: R0");
}

} // namespace
