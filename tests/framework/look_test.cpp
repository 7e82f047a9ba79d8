/*
 * Checks the look, noise, projectile, animator and platform helpers, partly through direct calls
 * on bare objects and partly inside small scenes that a TestRunner advances by a fixed frame time.
 * The abstract bases get small subclasses that feed them input and record what they call back, so
 * a test sets fields, runs frames and then reads the recorded results. A scene is built inside
 * LoadScene, and expected values are worked out from frame time multiplied by frame count, so
 * changing a runner's step changes the numbers below it. Tests that depend on random draws seed
 * engine::Random first, or loop over many seeds, because the generator is shared state.
 */
#include "framework/look/AnimationPlayRandom.h"
#include "framework/look/CCameraBob.h"
#include "framework/look/CMouseLookBase.h"
#include "framework/look/CNoiseUtil.h"
#include "framework/look/CPlatformObjects.h"
#include "framework/look/CProjectileBase.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace TolvarEngine;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

TEST(NoiseUtil, OriginIsHalfAndValuesStayInRange)
{
    EXPECT_FLOAT_EQ(CNoiseUtil::GetNoise(0, 0, 0), 0.5f);
    // Both start at the opposite end of the range, so the first sample replaces them.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 2000; ++i)
    {
        // The three steps differ in size and sign, so the 2000 samples cross many noise cells,
        // negative ones included, instead of following one axis. No random numbers are involved,
        // so a failure repeats exactly.
        const double x = i * 0.137, y = i * -0.071, z = i * 0.029 + 3.3;
        const float n = CNoiseUtil::GetNoise(x, y, z);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
        // Smooth: a small step moves the value a little only.
        EXPECT_LT(std::fabs(CNoiseUtil::GetNoise(x + 1e-4, y, z) - n), 1e-2f);
    }
    // The limits leave 0.01 of slack at each end, so callers should not count on a result strictly
    // inside 0 to 1.
    EXPECT_GE(lowest, -0.01f);
    EXPECT_LE(highest, 1.01f);
    // It actually varies over the range.
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
}

TEST(NoiseUtil, FastFloorTable)
{
    // This is not std::floor: positive values are truncated, but zero and negative values give one
    // less than truncation. So 0.0 gives -1 and -1.0 gives -2, while -0.5 gives -1 as a true floor
    // would. Replacing it with std::floor would break the first two rows.
    const std::pair<double, int> cases[] = {{0.0, -1}, {-1.0, -2}, {1.5, 1}, {-0.5, -1}, {2.0, 2}, {1e-9, 0}};
    for (const auto& [x, want] : cases)
        EXPECT_EQ(CNoiseUtil::fastfloor(x), want) << x;
    // perm holds the 256 entries of p twice over, so an index up to 511, such as the sum of two
    // byte values, needs no wrapping.
    for (std::size_t i = 0; i < 512; ++i)
        EXPECT_EQ(CNoiseUtil::perm[i], CNoiseUtil::p[i % 256]);
}

TEST(MouseLook, PitchClampKeepsLimitsAndResultIsNormalised)
{
    struct Case
    {
        float pitch;
        float expected;
    };
    // The rows cover values inside the limits, beyond both of them and exactly on one. Without the
    // clamp, 120 degrees would give a forward y of -0.866 instead of -1, far outside the
    // tolerance.
    const Case cases[] = {{45, 45}, {120, 90}, {-100, -90}, {-30, -30}, {90, 90}};
    for (const Case& c : cases)
    {
        const Quaternion q = CMouseLookBase::ClampRotationAroundXAxis(Quaternion::Euler(c.pitch, 0, 0));
        // The dot product of a quaternion with itself is its squared length, so this fails if the
        // clamp changes x and leaves the other components unscaled.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << c.pitch;
        const Vector3 forward = q * Vector3::forward();
        // A positive pitch about x tips the forward axis down.
        EXPECT_NEAR(forward.y, -std::sin(c.expected * engine::Mathf::Deg2Rad), 1e-4f) << c.pitch;
    }
    // Yaw on top of a pitch is kept.
    const Quaternion turned = CMouseLookBase::ClampRotationAroundXAxis(Quaternion::Euler(20, 35, 0));
    EXPECT_TRUE(turned == Quaternion::Euler(20, 35, 0));
}

namespace
{
// Supplies what the base asks its subclass for: the camera, the input and the cursor capture. The
// test writes input directly, and mouse values stay as set from frame to frame until the test
// changes them.
class TestLook : public CMouseLookBase
{
public:
    Ref<engine::Transform> cameraTransform;
    SInputData input;
    int lockCalls = 0;

protected:
    Ref<engine::Transform> GetCameraTransform() override { return cameraTransform; }
    // FocusKey behaves like a key press: the copy handed out still has it, the stored one is
    // cleared, so one assignment in a test is seen by one poll only.
    SInputData GetInput() override
    {
        SInputData result = input;
        input.FocusKey = false;
        return result;
    }
    // The flag is written to the stored input, not to the copy already handed out for this frame,
    // so the base sees a captured cursor at its next poll.
    void LockCursor() override
    {
        ++lockCalls;
        input.LockCursor = true;
    }
};

// The camera is a child of the body, so it inherits the body's yaw while its own rotation carries
// the pitch. Tests therefore read yaw from the body and the view direction from the camera.
Ref<TestLook> MakeLook()
{
    auto body = GameObject::Create("Body");
    auto camera = GameObject::Create("Camera", body->transform());
    auto look = body->AddComponent<TestLook>();
    look->cameraTransform = camera->transform();
    return look;
}
} // namespace

TEST(MouseLook, LooksOnlyOnceTheCursorIsCapturedAndClampsPitchButNotYaw)
{
    engine::TestRunner runner(0.02f);
    Ref<TestLook> look;
    runner.LoadScene([&] { look = MakeLook(); });
    look->input.MouseX = 10.0f; // 40 degrees a frame at sensitivity 1
    // The mouse is already moving here, so an unchanged rotation shows that movement before the
    // capture is ignored and not saved up for later.
    runner.RunFrames(2);
    EXPECT_TRUE(look->transform()->rotation() == Quaternion::identity());

    look->input.FocusKey = true;
    runner.Step(); // captures the cursor; this frame does not look yet
    EXPECT_EQ(look->lockCalls, 1);
    runner.RunFrames(10); // 400 degrees of yaw
    // Ten frames of 40 degrees make 400, which reads as 400 - 360 = 40. A clamp on yaw would have
    // stopped it somewhere else.
    EXPECT_NEAR(look->transform()->eulerAngles().y, 40.0f, 0.05f);

    look->input.MouseX = 0.0f;
    look->input.MouseY = 10.0f; // look up 40 degrees a frame
    // Five frames ask for 200 degrees of pitch, but the clamp holds it at 90, where the forward
    // vector points straight up and its y is sin 90 = 1.
    runner.RunFrames(5);
    const Vector3 up = look->cameraTransform->rotation() * Vector3::forward();
    EXPECT_NEAR(up.y, 1.0f, 1e-3f);
    // The target rotation must be clamped too, not just the camera. Otherwise the surplus 110
    // degrees would stay in it and have to be undone before the view could come down again.
    const Vector3 target = look->CameraTargetRotation() * Vector3::forward();
    EXPECT_NEAR(target.y, 1.0f, 1e-3f);

    // Inverted, the same movement looks down.
    look->input.MouseInvert = true;
    // Going from 90 up to 90 down takes 180 degrees, which is under five frames at 40 each. The
    // remaining frames push against the lower limit.
    runner.RunFrames(10);
    EXPECT_NEAR((look->cameraTransform->rotation() * Vector3::forward()).y, -1.0f, 1e-3f);
}

TEST(MouseLook, RecoilKicksWithinItsRangeAndSpringsBack)
{
    // One draw could land inside the range by luck, so fifty seeds are tried. The kick in x is
    // always positive, 10 to 24 for an impulse of 1, while y may go either way by up to 10.
    for (int seed = 1; seed <= 50; ++seed)
    {
        engine::Random::InitState(seed);
        TestLook look;
        look.RecoilImpulse(1.0f);
        EXPECT_GE(look.TargetRecoil().x, 10.0f);
        EXPECT_LE(look.TargetRecoil().x, 24.0f);
        EXPECT_GE(look.TargetRecoil().y, -10.0f);
        EXPECT_LE(look.TargetRecoil().y, 10.0f);
    }

    // keep is the share of the pending recoil left after one UpdateRecoil. At 1/60 s the loss is
    // 15 / 60 = 0.25, leaving 0.75; at 0.1 s it would be 1.5, so it is capped at 1 and nothing is
    // left.
    struct Case
    {
        float frameTime;
        float keep;
    };
    // The pending recoil shrinks by 15 x frame time each frame, all of it at 1/15 s or more.
    const Case cases[] = {{1.0f / 60.0f, 0.75f}, {0.04f, 0.4f}, {0.1f, 0.0f}};
    for (const Case& c : cases)
    {
        engine::TestRunner runner(c.frameTime);
        Ref<TestLook> look;
        runner.LoadScene([&] { look = MakeLook(); });
        runner.Step(); // cursor not captured: recoil is left alone by Update
        look->RecoilImpulse(1.0f);
        const float before = look->TargetRecoil().x;
        look->UpdateRecoil();
        EXPECT_NEAR(look->TargetRecoil().x, before * c.keep, 1e-4f) << c.frameTime;
        // The pending recoil shrinks first and the shown recoil then moves towards the shrunken
        // value. With a kick of 16 at 1/60 s the target becomes 12 and the shown recoil 12 x 0.25
        // = 3; the opposite order would give 4.
        const float k = 1.0f - c.keep;
        EXPECT_NEAR(look->Recoil().x, look->TargetRecoil().x * k, 1e-4f) << c.frameTime;
        EXPECT_EQ(look->Recoil().z, 0.0f);
    }
}

namespace
{
// Shake is a routine that something has to run, and StartRoutine belongs to Behaviour, so this
// class lends the bob a component to run on.
class BobOwner : public engine::Behaviour
{
public:
    CCameraBob bob;
};
} // namespace

TEST(CameraBob, ShakeDiesAwayAfterHalfItsTimeAndEndsAtZero)
{
    engine::Random::InitState(7);
    engine::TestRunner runner(0.05f);
    Ref<BobOwner> owner;
    runner.LoadScene([&] { owner = GameObject::Create("Bob")->AddComponent<BobOwner>(); });
    runner.Step();
    owner->StartRoutine(owner->bob.Shake(1.0f, 20.0f, 2.0f));
    float elapsed = engine::Time::deltaTime(); // the first step runs inside StartRoutine
    float largestFirstHalf = 0.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        const Vector3 offset = owner->bob.shakeOffset();
        const float f = elapsed / 1.0f;
        // Full strength lasts until half the time has passed and then falls in a straight line to
        // zero. At f = 0.75 this gives 1 - 0.5 = 0.5, so an offset of at most 1 is allowed out of
        // the amplitude of 2.
        const float damping = 1.0f - std::clamp(2.0f * f - 1.0f, 0.0f, 1.0f);
        EXPECT_LE(std::fabs(offset.x), 2.0f * damping + 1e-4f) << elapsed;
        EXPECT_LE(std::fabs(offset.y), 2.0f * damping + 1e-4f) << elapsed;
        EXPECT_EQ(offset.z, 0.0f);
        // The largest offset is kept from the undamped half only. Without this a shake that never
        // moved would pass all the upper bounds above.
        if (f <= 0.5f)
            largestFirstHalf = std::max({largestFirstHalf, std::fabs(offset.x), std::fabs(offset.y)});
        runner.Step();
        // The loop runs 1.5 s, longer than the shake, to see that the offset stays at zero
        // afterwards. Rounding may carry elapsed one step past 1, which the clamp in damping
        // absorbs.
        if (elapsed < 1.0f) elapsed += 0.05f;
    }
    EXPECT_GT(largestFirstHalf, 0.2f);
    EXPECT_EQ(owner->bob.shakeOffset(), Vector3(0, 0, 0));
}

namespace
{
// An empty component is enough here, as the projectile template needs just a type for the shooter
// it must pass through.
class CShooter : public engine::Behaviour
{
};

// Records hits and the end of the flight. DestroyProjectile does not destroy the object, so the
// test can still read its state afterwards.
class TestProjectile : public CProjectileBase<CShooter>
{
public:
    std::vector<std::string> hits;
    int destroyed = 0;
    float destroyedAt = -1.0f;

    float Travelled() const { return (currentPosition - startingPosition).magnitude(); }

protected:
    void DestroyProjectile() override
    {
        // The distance is taken on the first call, while later calls still raise the counter, so a
        // projectile that ends itself more than once shows up as a count above 1.
        if (destroyed++ == 0) destroyedAt = Travelled();
    }
    bool DoHit(const engine::RaycastHit& pHit, bool) override
    {
        hits.push_back(pHit.gameObject()->name());
        return true;
    }
};

Ref<GameObject> Box(const std::string& pName, Vector3 pPosition, Vector3 pSize)
{
    auto go = GameObject::Create(pName);
    go->transform()->SetPosition(pPosition);
    go->AddComponent<engine::BoxCollider>()->SetSize(pSize);
    return go;
}

// The trail can be assigned only once the component exists, so Awake is called by hand after that,
// with the trail in place.
Ref<TestProjectile> MakeProjectile()
{
    auto go = GameObject::Create("Bullet");
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>("Transparent"));
    auto projectile = go->AddComponent<TestProjectile>();
    projectile->trail = go->GetComponent<engine::MeshRenderer>();
    projectile->Awake();
    return projectile;
}
} // namespace

TEST(Projectile, IgnoresItsShooterAndTakesTheNearestHitAlongItsPath)
{
    engine::TestRunner runner(0.02f);
    Ref<TestProjectile> projectile;
    Ref<CShooter> shooter;
    runner.LoadScene(
        [&]
        {
            // The shot starts at z = -1.5 and flies along +z, so it has to cross the shooter's box
            // from -0.5 to 0.5 and the gun inside it. The gun is a child object with its own
            // collider, so ignoring the shooter must include its children.
            shooter = Box("Shooter", {0, 0, 0}, {1, 1, 1})->AddComponent<CShooter>();
            Box("Gun", {0, 0, 0.2f}, {0.2f, 0.2f, 0.2f})->transform()->SetParent(shooter->transform());
            // The wall's front face is nearer than the post, though the post's centre is much nearer.
            Box("Wall", {0, 0, 20}, {4, 4, 22});
            // The wall spans z = 9 to 31 and the post 9.7 to 9.9, so the post lies inside the
            // wall's depth. Picking by centre distance would choose the post at 9.8 over the wall
            // at 20.
            Box("Post", {0, 0, 9.8f}, {0.2f, 0.2f, 0.2f});
            projectile = MakeProjectile();
        });
    // The direction has length 3 on purpose, and the forward check below shows it is normalised.
    // At 100 units a second, eight frames of 0.02 s cover 16 units, enough to pass the wall's face
    // at z = 9.
    projectile->BaseInit({0, 0, -1.5f}, {0, 0, 3}, 10, 100, 20.0f, shooter, 100,
                         engine::Physics::kDefaultRaycastLayers);
    EXPECT_EQ(projectile->transform()->forward(), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(projectile->trail->material()->GetFloat("_FillAmount"), 1.0f);
    runner.RunFrames(8);
    ASSERT_EQ(projectile->hits, std::vector<std::string>{"Wall"});
    EXPECT_FALSE(projectile->IsActive());
    EXPECT_TRUE(projectile->IsEnding());
}

TEST(Projectile, PassingItsRangeFadesTheTracerAndEndsItLenghtUnitsLater)
{
    engine::TestRunner runner(0.02f);
    Ref<TestProjectile> projectile;
    runner.LoadScene([&] { projectile = MakeProjectile(); });
    projectile->showTraceRange = 1.0f;
    projectile->showingSpeed = 0.2f;
    projectile->BaseInit({0, 0, 0}, {1, 0, 0}, 1, 10, std::nullopt, {}, 5,
                         engine::Physics::kDefaultRaycastLayers);
    float fadeStartedAt = -1.0f;
    float fullyShownAt = -1.0f;
    // The frame limit equals 40 units of flight, far beyond the expected end at 7, so a projectile
    // that never ends fails the checks and does not hang the test.
    for (int frame = 0; frame < 200 && projectile->destroyed == 0; ++frame)
    {
        runner.Step();
        if (fullyShownAt < 0 && projectile->TrailTintWeight() >= 1.0f) fullyShownAt = projectile->Travelled();
        if (fadeStartedAt < 0 && projectile->TrailCutout() < 1.0f) fadeStartedAt = projectile->Travelled();
    }
    // The tracer shows after 1 unit plus 0.2 s of flight at 10 units a second.
    EXPECT_NEAR(fullyShownAt, 3.0f, 0.5f);
    EXPECT_NEAR(fadeStartedAt, 5.0f, 0.5f);
    EXPECT_EQ(projectile->destroyed, 1);
    // The end comes 2 units after the range of 5, which leaves the tracer room to fade out while
    // it is still moving.
    EXPECT_NEAR(projectile->destroyedAt, 7.0f, 0.5f);
    EXPECT_TRUE(projectile->IsActive()); // beyond its range it could still hit
}

TEST(AnimationBehaviours, RandomIndexNeverRepeatsWhenAskedAndNeverHangs)
{
    engine::Random::InitState(3);
    AnimationPlayRandom random;
    random.animationsCount = 3;
    // Here true is the setting under which the same id never comes twice in a row, whatever the
    // name suggests.
    random.withRepeating = true;
    // Starting from lastAnimId holds the very first draw to the rule as well.
    int previous = random.lastAnimId;
    for (int i = 0; i < 300; ++i)
    {
        const int id = random.GetRandomId();
        ASSERT_NE(id, previous);
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 3);
        previous = id;
    }
    struct Case
    {
        int count;
        bool repeating;
    };
    // With one id or none there is no different id to draw, so redrawing until the id changes
    // would never finish. Both methods must fall back to 0.
    for (const Case c : {Case{1, true}, Case{0, true}, Case{1, false}, Case{0, false}})
    {
        AnimationPlayRandom few;
        few.animationsCount = c.count;
        few.withRepeating = c.repeating;
        EXPECT_EQ(few.GetRandomId(), 0);
        EXPECT_EQ(few.GetNonRepeating(), 0);
    }

    // Entering the state sets the parameter; GetNonRepeating does not remember its draw.
    engine::AnimatorParameters params;
    params.AddParameter("attack", engine::AnimatorParameterType::Int, -1);
    AnimationPlayRandom behaviour;
    behaviour.animationId = "attack";
    behaviour.animationsCount = 2;
    behaviour.withRepeating = true;
    // With two ids and repeats ruled out there is no choice left: after 0 comes 1, and after 1
    // comes 0. The parameter started at -1, so reading 1 proves that it was written.
    behaviour.OnStateEnter(params, {}, 0);
    EXPECT_EQ(params.GetInteger("attack"), 1);
    EXPECT_EQ(behaviour.GetNonRepeating(), 0);
    EXPECT_EQ(behaviour.lastAnimId, 1);
}

// The flag is driven by two pairs of callbacks, one for a single state and one for a whole state
// machine. Both pairs are run, as either can be the one that fires.
TEST(AnimationBehaviours, PlayingFlagFollowsEnterAndExit)
{
    engine::AnimatorParameters params;
    params.AddParameter("isAttacking", engine::AnimatorParameterType::Bool);
    CAnimationIsPlaying flag;
    flag.activeBoolName = "isAttacking";
    flag.OnStateEnter(params, {}, 0);
    EXPECT_TRUE(params.GetBool("isAttacking"));
    flag.OnStateExit(params, {}, 0);
    EXPECT_FALSE(params.GetBool("isAttacking"));
    flag.OnStateMachineEnter(params, 0);
    EXPECT_TRUE(params.GetBool("isAttacking"));
    flag.OnStateMachineExit(params, 0);
    EXPECT_FALSE(params.GetBool("isAttacking"));
}

TEST(PlatformObjects, PhoneObjectsShowAndDesktopObjectsHide)
{
    engine::TestRunner runner;
    Ref<GameObject> phone, desktop;
    runner.LoadScene(
        [&]
        {
            phone = GameObject::Create("Stick");
            phone->SetActive(false);
            desktop = GameObject::Create("KeyHints");
            auto platform = GameObject::Create("Platform")->AddComponent<CPlatformObjects>();
            platform->androidObjects = {phone};
            // The list holds an empty reference as well, which the component has to skip while
            // still hiding the object before it.
            platform->computerObjects = {desktop, {}};
        });
    runner.Step();
    EXPECT_TRUE(phone->activeSelf());
    EXPECT_FALSE(desktop->activeSelf());
}
