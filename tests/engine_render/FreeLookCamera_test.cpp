/*
 * Steps a camera rig around a target in fixed slices of 0.02 seconds and checks where it stands,
 * how it turns and when it swings back behind the target. The fixture builds the scene and the
 * rig; a test then sets the axis values, feeds input through Steps and reads the transform or the
 * axes. The axis values carry over from step to step, so later expectations in a test build on the
 * earlier ones.
 */
#include "engine/core/Mathf.h"
#include "engine/render/FreeLookCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace
{
class FreeLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runner and its scene come first, since the objects below are created in that scene.
        runner = std::make_unique<TestRunner>(0.02f);
        runner->LoadScene([] {}, "Rig");
        target = GameObject::Create("car");
        auto holder = GameObject::Create("rig");
        rig = holder->AddComponent<FreeLookCamera>();
        rig->follow = target->transform();
        rig->distance = 6.0f;
        rig->targetHeight = 1.0f;
        rig->xAxis.maxSpeed = 400.0f;
        rig->yAxis.maxSpeed = 15.0f;
    }
    // Sets the input again before each step, so Steps(n) without further arguments means n steps
    // with the stick at rest. 25 steps make half a second.
    void Steps(int pCount, float pX = 0.0f, float pY = 0.0f)
    {
        for (int i = 0; i < pCount; ++i)
        {
            rig->xAxis.inputValue = pX;
            rig->yAxis.inputValue = pY;
            rig->Step(0.02f);
        }
    }
    // The one unit upwards has to match the targetHeight of 1 given to the rig.
    Vector3 Focus() const { return target->transform()->position() + Vector3::up(); }

    // Declared first and so destroyed last, after the references to the scene's objects are
    // released.
    std::unique_ptr<TestRunner> runner;
    Ref<GameObject> target;
    Ref<FreeLookCamera> rig;
};
} // namespace

TEST_F(FreeLook, CirclesItsTargetAtItsDistanceAndLooksAtIt)
{
    struct Case
    {
        float yaw, tilt;
        Vector3 where; // target position
    };
    const Case cases[] = {{0, 0, {0, 0, 0}}, {90, 30, {5, 2, -3}}, {-135, -10, {0, 0, 40}}, {180, 70, {-8, 0, 1}}};
    for (const Case& c : cases)
    {
        target->transform()->SetPosition(c.where);
        rig->xAxis.value = c.yaw;
        rig->yAxis.value = c.tilt;
        Steps(1);
        SCOPED_TRACE(c.yaw);
        const Vector3 offset = rig->transform()->position() - Focus();
        EXPECT_NEAR(offset.magnitude(), 6.0f, 1e-3f);
        // With a tilt of 30 the camera stands 3 units above the focus: asin(3 / 6) is 30 degrees.
        EXPECT_NEAR(std::asin(offset.y / 6.0f) * Mathf::Rad2Deg, c.tilt, 0.05f) << "a positive tilt looks down";
        const Vector3 toFocus = (Focus() - rig->transform()->position()).normalized();
        EXPECT_GT(Vector3::Dot(rig->transform()->forward(), toFocus), 0.9999f);
        // Seen from behind: yaw 0 puts the camera on the -z side looking along +z.
        if (c.tilt < 60.0f)
        {
            // The 70 degree case is left out because the yaw read from Euler angles gets less
            // exact as the view nears the vertical. DeltaAngle lets 225 count as -135.
            EXPECT_NEAR(Mathf::DeltaAngle(rig->transform()->eulerAngles().y, c.yaw), 0.0f, 0.05f);
        }
    }
}

TEST_F(FreeLook, InputsTurnAtTheirMaximumSpeedsTheTiltStopsAtItsLimitsTheYawWraps)
{
    rig->xAxis.value = 0.0f;
    rig->yAxis.value = 15.0f;
    Steps(25, 1.0f, 0.0f); // half a second at 400 deg/s
    EXPECT_NEAR(rig->xAxis.value, -160.0f, 0.01f) << "200 degrees on wraps round";
    // Half a second at -200 degrees a second takes off 100: -160 becomes -260, which wraps to 100.
    Steps(25, -0.5f, 0.0f);
    EXPECT_NEAR(rig->xAxis.value, 100.0f, 0.01f) << "and back the other way at half speed";
    Steps(50, 0.0f, 1.0f);
    EXPECT_NEAR(rig->yAxis.value, 30.0f, 0.01f) << "15 degrees a second";
    // Ten seconds would add 150 degrees, far past the limit, so the value has to stop exactly on
    // it.
    Steps(500, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(rig->yAxis.value, rig->yAxis.maxValue);
    Steps(500, 0.0f, -3.0f);
    EXPECT_FLOAT_EQ(rig->yAxis.value, rig->yAxis.minValue) << "inputs past full are full";
}

TEST_F(FreeLook, RecentersBehindTheTargetsHeadingAfterTheInputWasStill)
{
    target->transform()->SetRotation(Quaternion::Euler(0, 170, 0));
    rig->recenterToTargetHeading = {true, 1.0f, 0.5f};
    rig->yAxisRecentering = {true, 1.0f, 0.5f};
    rig->restTilt = 10.0f;
    // From -170 to 170 is 20 degrees across the wrap but 340 the other way, so the direction taken
    // is easy to see.
    rig->xAxis.value = -170.0f;
    rig->yAxis.value = 50.0f;

    Steps(40, 0.0f, 0.0f); // 0.8 s: still waiting
    EXPECT_FLOAT_EQ(rig->xAxis.value, -170.0f);
    EXPECT_FLOAT_EQ(rig->yAxis.value, 50.0f);
    // Now 1.2 seconds in all, just past the wait of one second, so the turn has begun.
    Steps(20);
    const float passed = rig->xAxis.value;
    EXPECT_TRUE(passed < -170.0f || passed > 169.0f) << "the short way round, across 180: " << passed;
    Steps(200);
    EXPECT_NEAR(Mathf::DeltaAngle(rig->xAxis.value, 170.0f), 0.0f, 0.01f);
    EXPECT_NEAR(rig->yAxis.value, 10.0f, 0.01f);

    // Any input restarts the wait; while the pad is held the rig never drifts back.
    target->transform()->SetRotation(Quaternion::Euler(0, 0, 0));
    // Two seconds at a tenth of 400 degrees a second make 80 degrees. That is longer than the
    // wait, yet nothing is pulled back while the input lasts.
    Steps(100, 0.1f, 0.0f);
    const float held = rig->xAxis.value;
    EXPECT_NEAR(Mathf::DeltaAngle(170.0f, held), 80.0f, 0.01f);
    // 0.9 seconds is under the wait, which has to count from the end of the input.
    Steps(45);
    EXPECT_FLOAT_EQ(rig->xAxis.value, held);

    rig->recenterToTargetHeading.enabled = false;
    Steps(500);
    EXPECT_FLOAT_EQ(rig->xAxis.value, held) << "off, it stays where it was left";
}

TEST_F(FreeLook, FollowsAMovingTargetEveryFrame)
{
    rig->xAxis.value = 30.0f;
    rig->yAxis.value = 20.0f;
    Steps(1);
    // The target only moves and never turns, so this offset has to stay the same.
    const Vector3 offset = rig->transform()->position() - target->transform()->position();
    for (int i = 0; i < 50; ++i)
    {
        target->transform()->SetPosition(Vector3(0.3f * float(i), 0.0f, 1.0f * float(i)));
        Steps(1);
        // The target moves about 1.04 units a step, so a camera trailing even slightly would
        // exceed the tolerance.
        EXPECT_LT((rig->transform()->position() - target->transform()->position() - offset).magnitude(), 1e-3f);
    }
}
