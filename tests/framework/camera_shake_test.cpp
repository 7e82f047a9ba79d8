/*
 * Drives a camera shaker frame by frame with a fixed frame length and checks how far the camera
 * strays from its rest position. Timed shakes are followed through full strength, fading and
 * removal; overlapping shakes must add up and stop individually by handle. Without an active shake
 * the camera eases back to rest, and several tests displace it by hand to measure that. The offset
 * bounds are paired with a check for real movement, since a camera that never moved would satisfy
 * them.
 */
#include "framework/camera/CCameraShaker.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TolvarEngine;

namespace
{
// Puts the camera under a parent far from the origin, so a shaker that wrote world positions
// instead of local ones would show up as a huge offset. The random state is seeded with a fixed
// number to make runs repeatable. The runner is the first member and is therefore constructed
// before any game object is created.
struct ShakeRig
{
    engine::TestRunner runner;
    engine::Ref<engine::Transform> camera;
    engine::Ref<CCameraShaker> shaker;
    engine::Vector3 rest{0.0f, 0.6f, 0.0f};

    explicit ShakeRig(float pFrame = 0.05f, engine::Vector3 pRest = {0.0f, 0.6f, 0.0f})
        : runner(pFrame), rest(pRest)
    {
        engine::Random::InitState(21);
        auto player = engine::GameObject::Create("player");
        player->transform()->SetPosition({40.0f, 12.0f, -7.0f});
        auto cameraObject = engine::GameObject::Create("camera", player->transform());
        camera = cameraObject->transform();
        camera->SetLocalPosition(rest);
        shaker = cameraObject->AddComponent<CCameraShaker>();
    }
    engine::Vector3 Offset() const { return camera->localPosition() - rest; }
};
} // namespace

TEST(CCameraShaker, TimedShakeStaysWithinItsMagnitudeFadesOutAndReturnsToRest)
{
    ShakeRig rig(0.0625f); // exact in binary, so sixteen frames make the second exactly
    rig.shaker->Shake(1.0f, 20.0f, 0.25f);
    ASSERT_EQ(rig.shaker->shakeOffsets.size(), 1u) << "running when Shake returns";
    float largest = 0.0f;
    for (int frame = 1; frame <= 16; ++frame)
    {
        rig.runner.Step();
        const float elapsed = 0.0625f * static_cast<float>(frame);
        // The shake lasts 1 s, so elapsed time is also its progress. Strength is full up to the
        // half and then falls in a line: at 0.75 it is 1 - (1.5 - 1) = 0.5, which limits each axis
        // to 0.125.
        const float fade = elapsed <= 0.5f ? 1.0f : std::max(0.0f, 1.0f - (2.0f * elapsed - 1.0f));
        const engine::Vector3 offset = rig.Offset();
        EXPECT_LE(std::fabs(offset.x), 0.25f * fade + 1e-5f) << frame;
        EXPECT_LE(std::fabs(offset.y), 0.25f * fade + 1e-5f) << frame;
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        largest = std::max({largest, std::fabs(offset.x), std::fabs(offset.y)});
    }
    EXPECT_GT(largest, 0.02f) << "the camera really moved";
    // Frame sixteen brings the progress to 1; the list is checked after one more frame.
    rig.runner.Step();
    EXPECT_TRUE(rig.shaker->shakeOffsets.empty()) << "removed once its time is up";
    // Back to rest by easing, not in one jump (10 x 0.0625 of the way per frame).
    rig.camera->SetLocalPosition(rig.rest + engine::Vector3(0.2f, 0.0f, 0.0f));
    rig.runner.Step();
    // The step covers 10 * 0.0625 = 0.625 of the distance, so 0.2 * 0.375 = 0.075 is left.
    EXPECT_NEAR(rig.Offset().x, 0.075f, 1e-5f);
    rig.runner.RunFrames(30);
    EXPECT_NEAR(rig.Offset().magnitude(), 0.0f, 1e-5f);
}

TEST(CCameraShaker, OverlappingShakesAddUpAndStopByHandle)
{
    ShakeRig rig;
    const engine::RoutineHandle first = rig.shaker->Shake(2.0f, 10.0f, 0.3f);
    const engine::RoutineHandle second = rig.shaker->Shake(2.0f, 15.0f, 0.2f);
    rig.runner.Step();
    ASSERT_EQ(rig.shaker->shakeOffsets.size(), 2u);
    // These refer into the list entries, so they are read only before the stop below takes the
    // first entry out.
    const auto& a = *rig.shaker->shakeOffsets[0];
    const auto& b = *rig.shaker->shakeOffsets[1];
    EXPECT_NEAR(rig.Offset().x, a.x + b.x, 1e-6f);
    EXPECT_NEAR(rig.Offset().y, a.y + b.y, 1e-6f);

    rig.shaker->StopShaker(first);
    ASSERT_EQ(rig.shaker->shakeOffsets.size(), 1u);
    // The remaining shake moves up to index 0 and is recognised by its handle, not by its
    // position.
    EXPECT_EQ(rig.shaker->shakeOffsets[0]->enumerator, second);
    rig.shaker->StopShaker(first); // already gone: nothing changes
    EXPECT_EQ(rig.shaker->shakeOffsets.size(), 1u);

    const engine::RoutineHandle brief = rig.shaker->Shake(0.1f, 10.0f, 0.3f);
    // The shake lasts 0.1 s, two frames of 0.05 s; four frames leave room for its removal.
    rig.runner.RunFrames(4);
    EXPECT_EQ(rig.shaker->shakeOffsets.size(), 1u) << "the brief shake ended by itself";
    rig.shaker->StopShaker(brief);
    EXPECT_EQ(rig.shaker->shakeOffsets.size(), 1u) << "a handle of an ended shake stops nothing";
    rig.shaker->StopAllShakes();
    EXPECT_TRUE(rig.shaker->shakeOffsets.empty());
    // Stopping must end the routine as well as empty the list, or it would keep running without an
    // entry.
    EXPECT_FALSE(second.IsRunning());
}

TEST(CCameraShaker, RestReachedInOneFrameFromATenthOfASecond)
{
    // The share eased per frame is 10 * 0.1 = 1, so the whole distance is covered in a single
    // step.
    ShakeRig rig(0.1f);
    rig.camera->SetLocalPosition(rig.rest + engine::Vector3(0.3f, -0.2f, 0.0f));
    rig.runner.Step();
    EXPECT_NEAR(rig.Offset().magnitude(), 0.0f, 1e-6f);
}

TEST(CCameraShaker, FireShakeLoopsWithinItsMagnitudeUntilStopped)
{
    ShakeRig rig;
    rig.shaker->StartFire(20.0f, 0.1f, 0.3f);
    float largest = 0.0f;
    // Forty frames make 2 s, more than six loops of 0.3 s, so the bounds are also checked across
    // restarts of the loop.
    for (int frame = 0; frame < 40; ++frame)
    {
        rig.runner.Step();
        const engine::Vector3 offset = rig.Offset();
        EXPECT_LE(std::fabs(offset.x), 0.1f + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), 0.1f + 1e-5f);
        largest = std::max(largest, std::fabs(offset.x) + std::fabs(offset.y));
        EXPECT_LE(rig.shaker->fireInfo->timer, 0.3f + 1e-5f) << "the loop starts again";
    }
    EXPECT_GT(largest, 0.01f);
    rig.shaker->StopFireShake();
    rig.runner.RunFrames(40);
    EXPECT_NEAR(rig.Offset().magnitude(), 0.0f, 1e-5f);

    // Dividing a time by a zero length gives NaN or infinity, and a NaN that gets into the
    // position would survive any later easing.
    rig.shaker->StartFire(20.0f, 0.1f, 0.0f); // a loop of no length must not poison the camera
    rig.runner.RunFrames(3);
    EXPECT_TRUE(std::isfinite(rig.camera->localPosition().x));
    EXPECT_TRUE(std::isfinite(rig.camera->localPosition().y));
}

TEST(CCameraShaker, RollFollowsTheSidewaysOffsetTheShortWayRound)
{
    // The rest position is zero here, so the local x is itself the sideways offset.
    ShakeRig rig(0.05f, engine::Vector3::zero());
    rig.shaker->shakeRotation = true;
    rig.camera->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    // Easing back from 0.2 leaves 0.1 to the side this frame: a target of 10 degrees, 20 degrees away
    // through 0; half the way is 0, not a turn back through 180.
    rig.camera->SetLocalPosition({0.2f, 0.0f, 0.0f});
    rig.runner.Step();
    EXPECT_NEAR(rig.camera->localPosition().x, 0.1f, 1e-6f);
    const float roll = rig.camera->localEulerAngles().z;
    // Angles a hair below 360 and a hair above 0 mean the same roll. DeltaAngle compares them the
    // short way round, where a plain comparison would fail.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, roll), 0.0f, 1e-3f) << roll;
    // As the offset dies away, the target roll goes to 0 with it, and the roll has to follow.
    rig.runner.RunFrames(60);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, rig.camera->localEulerAngles().z), 0.0f, 1e-3f);
}

TEST(CCameraShaker, NoiseOffsetKeepsFullStrengthThenFadesToZero)
{
    // The starting points are negative, near zero and large, so the bound does not depend on where
    // the noise is sampled.
    for (float start : {-731.5f, 0.25f, 412.0f})
        for (int i = 0; i <= 40; ++i)
        {
            const float p = static_cast<float>(i) / 40.0f;
            const engine::Vector2 o = CCameraShaker::NoiseOffset(start, p, 20.0f, 0.25f);
            const float limit = 0.25f * (p <= 0.5f ? 1.0f : 2.0f - 2.0f * p);
            EXPECT_LE(std::fabs(o.x), limit + 1e-6f) << start << " " << p;
            EXPECT_LE(std::fabs(o.y), limit + 1e-6f) << start << " " << p;
        }
    EXPECT_EQ(CCameraShaker::NoiseOffset(12.3f, 1.0f, 20.0f, 0.25f).magnitude(), 0.0f);
    // Past the end, 2 - 2 * 1.5 = -1 would bring the shake back mirrored at full strength if the
    // fade were not cut off at 0.
    EXPECT_EQ(CCameraShaker::NoiseOffset(12.3f, 1.5f, 20.0f, 0.25f).magnitude(), 0.0f);
}
