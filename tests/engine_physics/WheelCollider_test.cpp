/*
 * Runs a four-wheeled rigid body through simulated steps and checks its suspension, grip, motor,
 * brakes and steering. CarTest builds the road and the car; Drive writes the inputs to every wheel
 * before each single step, and Cruise sits on top of Drive as a speed controller. The car is
 * created above its ground, so tests that drive off first run some steps without torque to let it
 * settle. FitCircle turns recorded positions into a radius and centre for the steering test.
 * CarOnSlopeTest swaps the flat road for a ramp and reuses the rest.
 */
#include "PhysicsFixture.h"

#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace physicstest;

namespace
{
class CarTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        // A box 1 thick centred at y = -0.5 has its top at y = 0, the height the resting test
        // expects of contact points and wheel poses.
        StaticBox("road", {0, -0.5f, 0}, {400, 1, 400});
        MakeCar({0, 1.2f, 0}, Quaternion::identity());
    }
    // Appends four wheels to the list without emptying it, so a second call on the same fixture
    // needs wheels cleared first.
    void MakeCar(Vector3 pPosition, Quaternion pRotation)
    {
        car = Place("car", pPosition);
        car->transform()->SetRotation(pRotation);
        AddBox(car, {1.6f, 0.6f, 3.6f});
        body = car->AddComponent<Rigidbody>();
        body->SetMass(1000.0f);
        // Low, as a car's template sets it: the floor pan and the engine carry the weight.
        body->SetCenterOfMass({0, -0.25f, 0});
        // The order is front left, front right, rear left, rear right: Drive steers indices 0 and
        // 1, and FrontSteer takes 0 as the left one. The offsets must match kWheelBase (1.3 + 1.3)
        // and kHalfTrack (0.8), or the expected turning radii no longer describe this car.
        const Vector3 corners[] = {{-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, -1.3f}, {0.8f, -0.3f, -1.3f}};
        for (const Vector3& c : corners)
        {
            auto holder = GameObject::Create("wheel", car->transform());
            holder->transform()->SetLocalPosition(c);
            auto wheel = holder->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheels.push_back(wheel);
        }
    }
    // Torque and brake are per wheel and go to all four, so a brake of 2500 means 10000 for the
    // car. Fifty steps make one second.
    void Drive(float pTorque, float pBrake, float pSteer, int pSteps)
    {
        for (int i = 0; i < pSteps; ++i)
        {
            for (std::size_t w = 0; w < wheels.size(); ++w)
            {
                wheels[w]->motorTorque = pTorque;
                wheels[w]->brakeTorque = pBrake;
                wheels[w]->steerAngle = w < 2 ? FrontSteer(pSteer, w) : 0.0f;
            }
            Steps(1);
        }
    }
    /// Parallel steering, or with ackermann set each front wheel turned about the one point on the rear
    /// axle's line that the axle centre's angle names.
    float FrontSteer(float pSteer, std::size_t pWheel) const
    {
        // Zero steer has to leave here, since its tangent would be a zero divisor below.
        if (!ackermann || pSteer == 0.0f) return pSteer;
        // Distance from the middle of the rear axle to the turning centre, positive to the right.
        // For 30 degrees it is 2.6 / tan 30 = 4.50, so the left wheel gets atan(2.6 / 5.30) = 26.1
        // degrees and the right, inner wheel atan(2.6 / 3.70) = 35.1.
        const float radius = kWheelBase / std::tan(pSteer * kDegToRad);
        const float side = pWheel == 0 ? -kHalfTrack : kHalfTrack; // wheel 0 is front left
        return std::atan(kWheelBase / (radius - side)) / kDegToRad;
    }
    /// Holds pSpeed (m/s) with the motor alone, the way a driver keeps the pedal.
    void Cruise(float pSpeed, float pSteer, int pSteps, const std::function<void()>& pEachStep = {})
    {
        for (int i = 0; i < pSteps; ++i)
        {
            // Only the speed along the car's nose counts, so sliding sideways does not make the
            // controller ease off.
            const float speed = Vector3::Dot(body->velocity(), car->transform()->forward());
            // Torque is proportional to the speed error: it reaches its cap of 400 when the car is
            // 1 m/s too slow and -200 when it is 0.5 m/s too fast. Recomputing it for each single
            // step keeps the speed steady in a turn.
            Drive(std::clamp((pSpeed - speed) * 400.0f, -200.0f, 400.0f), 0, pSteer, 1);
            // Runs after the step, so it sees the new pose. The default is an empty function, and
            // calling that would throw.
            if (pEachStep) pEachStep();
        }
    }
    float Speed() const { return body->velocity().magnitude(); }
    int GroundedWheels() const
    {
        int n = 0;
        for (const auto& wheel : wheels) n += wheel->isGrounded() ? 1 : 0;
        return n;
    }

    static constexpr float kWheelBase = 2.6f;
    static constexpr float kHalfTrack = 0.8f;
    static constexpr float kDegToRad = 3.14159265f / 180.0f;
    // Read by FrontSteer on every step, so it must be set before the driving starts.
    bool ackermann = false;
    static constexpr float kRearAxle = -1.3f;
    Ref<GameObject> car;
    Ref<Rigidbody> body;
    std::vector<Ref<WheelCollider>> wheels;
};

/// Least-squares circle through points of the ground plane (x, z): returns its radius and centre.
float FitCircle(const std::vector<Vector3>& pPoints, Vector3& pCentre)
{
    // Solves x^2 + z^2 + a x + b z + c = 0 in the least-squares sense.
    double m[3][4] = {};
    // Sums the normal equations: the left three columns of m collect the products of the row with
    // itself, the fourth the right-hand side. Heights are ignored.
    for (const Vector3& p : pPoints)
    {
        const double row[3] = {p.x, p.z, 1.0};
        const double rhs = -(double(p.x) * p.x + double(p.z) * p.z);
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c) m[r][c] += row[r] * row[c];
            m[r][3] += row[r] * rhs;
        }
    }
    // Gaussian elimination without swapping rows. The pivots stay above zero as long as the points
    // include three that are not on one line; fewer would divide by zero.
    for (int col = 0; col < 3; ++col)
        for (int r = col + 1; r < 3; ++r)
        {
            const double f = m[r][col] / m[col][col];
            for (int c = col; c < 4; ++c) m[r][c] -= f * m[col][c];
        }
    double x[3];
    // Back substitution starts at the last row, where a single unknown is left, and works upwards.
    for (int r = 2; r >= 0; --r)
    {
        double v = m[r][3];
        for (int c = r + 1; c < 3; ++c) v -= m[r][c] * x[c];
        x[r] = v / m[r][r];
    }
    // Completing the square gives the centre (-a/2, -b/2) and the squared radius a²/4 + b²/4 - c.
    // For x² + z² - 6x + 5 = 0 that is the centre (3, 0) and the radius sqrt(9 - 5) = 2.
    pCentre = Vector3(float(-x[0] / 2), 0.0f, float(-x[1] / 2));
    return float(std::sqrt(x[0] * x[0] / 4 + x[1] * x[1] / 4 - x[2]));
}
} // namespace

TEST_F(CarTest, RestsOnItsSuspension)
{
    // Three seconds without input, so the bounce from the drop has died down before forces and
    // heights are read.
    Drive(0, 0, 0, 150);
    for (const auto& wheel : wheels)
    {
        EXPECT_TRUE(wheel->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        // A quarter of the car's weight on each wheel.
        EXPECT_NEAR(hit.force, 1000.0f * 9.81f / 4.0f, 150.0f);
        Vector3 position;
        Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, wheel->radius, 0.02f) << "the visible wheel sits on the road";
    }
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
    const float height = car->transform()->position().y;
    EXPECT_GT(height, 0.6f) << "the body hangs above the road";
    EXPECT_LT(height, 0.3f + 0.35f + 0.3f + 0.3f);
}

TEST_F(CarTest, ParkedWithItsWeightOffCentreItStaysWhereItStands)
{
    // The weight off the middle leans the body on its springs; a wheel left free to roll must not turn
    // that lean into a push along the road.
    const struct
    {
        const char* name;
        Vector3 centreOfMass;
    } cases[] = {{"forward", {0, -0.25f, 0.5f}}, {"back", {0, -0.25f, -0.6f}}, {"to the side", {0.35f, -0.25f, 0}},
                 {"forward and to the side", {-0.3f, -0.2f, 0.45f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases share one car, so the pose and both velocities are put back as well; otherwise
        // a case would start from the lean and drift of the one before.
        body->SetCenterOfMass(c.centreOfMass);
        car->transform()->SetPosition({0, 1.2f, 0});
        car->transform()->SetRotation(Quaternion::identity());
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        Drive(0, 0, 0, 150);
        // The first 150 steps let the body lean onto its springs, and movement in that time is
        // allowed. Only the drift over the following 600 steps, 12 s, is measured, and only along
        // the road.
        const Vector3 settled = car->transform()->position();
        Drive(0, 0, 0, 600);
        Vector3 moved = car->transform()->position() - settled;
        moved.y = 0;
        EXPECT_LT(moved.magnitude(), 0.05f) << moved.x << ", " << moved.z;
        EXPECT_LT(body->velocity().magnitude(), 0.01f);
    }
}

TEST_F(CarTest, MotorDrivesBrakeStopsSteeringTurns)
{
    Drive(0, 0, 0, 50);
    Drive(300, 0, 0, 150);
    const float speed = body->velocity().z;
    EXPECT_GT(speed, 2.0f) << "forwards is +z";
    EXPECT_NEAR(std::fabs(car->transform()->position().x), 0.0f, 0.1f) << "straight ahead";
    // Speed over the circumference, 2π · 0.35 = 2.2 m, gives turns per second, and 60 makes that
    // per minute: 2.2 m/s is about 60 rpm. The 10 % tolerance leaves room for slip.
    const float expectedRpm = speed / (2.0f * 3.14159265f * 0.35f) * 60.0f;
    EXPECT_NEAR(wheels[0]->rpm(), expectedRpm, expectedRpm * 0.1f);

    Drive(0, 3000, 0, 150);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.1f);

    const Vector3 before = car->transform()->position();
    Drive(300, 0, 25, 80);
    const Vector3 moved = car->transform()->position() - before;
    EXPECT_GT(moved.x, 0.5f) << "a positive steer angle turns right";
    EXPECT_GT(moved.z, 0.5f);
    EXPECT_GT(car->transform()->eulerAngles().y, 5.0f);
    // Yaw can jump between 0 and 360, so a slight turn to the left could read as about 350 and
    // pass the lower limit alone.
    EXPECT_LT(car->transform()->eulerAngles().y, 180.0f);
}

TEST(WheelFrictionCurve, RisesToTheExtremumThenSettles)
{
    // In order: slip and value at the peak, slip and value where the curve levels off, and a
    // factor on the result. The peak is therefore 1.0 · 2 = 2 at slip 0.4, and the level part 0.5
    // · 2 = 1 from slip 0.8 on. The sign of the slip does not matter.
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.4f, 2.0f}, {-0.4f, 2.0f}, {0.8f, 1.0f}, {5.0f, 1.0f}};
    for (auto [slip, value] : cases) EXPECT_NEAR(curve.Evaluate(slip), value, 1e-5f) << slip;
    EXPECT_GT(curve.Evaluate(0.2f), 0.0f);
    EXPECT_LT(curve.Evaluate(0.2f), 2.0f);
    EXPECT_GT(curve.Evaluate(0.6f), 1.0f);
    EXPECT_LT(curve.Evaluate(0.6f), 2.0f);
}

TEST_F(CarTest, AcceleratesSteadilyAndBrakesToAStopWithoutRollingBack)
{
    Drive(0, 0, 0, 50);
    float last = 0.0f;
    for (int second = 1; second <= 4; ++second)
    {
        Drive(400, 0, 0, 50);
        EXPECT_GT(Speed(), last + 0.5f) << "still gaining speed after " << second << " s";
        last = Speed();
    }
    const float start = car->transform()->position().z;
    const float v = Speed();
    int steps = 0;
    // The step limit ends the loop if the car never stops, and the check after it turns that into
    // a failure.
    while (Speed() > 0.05f && steps < 500)
    {
        Drive(0, 2500, 0, 1);
        EXPECT_GT(body->velocity().z, -0.05f) << "braking never drives the car backwards";
        ++steps;
    }
    EXPECT_LT(steps, 500) << "the car comes to a stop";
    const float distance = car->transform()->position().z - start;
    // Braking is held by grip: no shorter than the full-grip distance, and not much longer than the
    // brake torque's own deceleration allows.
    const float brakeDecel = 4.0f * 2500.0f / 0.35f / 1000.0f;
    EXPECT_GT(distance, v * v / (2.0f * 9.81f) * 0.9f);
    // The brakes alone would give 4 · 2500 / 0.35 / 1000 = 28.6 m/s², so min picks 9.81 and grip
    // sets the distance. From 10 m/s the full-grip distance is 5.10 m, and the accepted range runs
    // from 4.59 to 8.15 m.
    EXPECT_LT(distance, v * v / (2.0f * std::min(brakeDecel, 9.81f)) * 1.5f + 0.5f);
    Drive(0, 2500, 0, 100);
    EXPECT_LT(Speed(), 0.02f) << "and stays stopped";
}

TEST_F(CarTest, SteersACircleOfTheRadiusItsWheelBaseAndSteerAngleGive)
{
    struct Case
    {
        float steer;
        bool ackermann;
    };
    for (const Case c : {Case{12, true}, Case{20, true}, Case{30, true}, Case{30, false}})
    {
        const float steer = c.steer;
        SCOPED_TRACE(testing::Message() << steer << (c.ackermann ? " ackermann" : " parallel"));
        // Each case gets a new world. The wheels must be cleared before SetUp because MakeCar
        // appends, and old entries would keep indices 0 and 1, the ones that steer.
        runner.reset();
        wheels.clear();
        SetUp();
        ackermann = c.ackermann;
        Drive(0, 0, 0, 50);
        Cruise(3.0f, steer, 150);
        // Two full turns at walking pace, then fit the circle the body's centre drew.
        std::vector<Vector3> track;
        float heading = 0.0f;
        float lastYaw = car->transform()->eulerAngles().y;
        int steps = 0;
        Cruise(3.0f, steer, 4000,
               [&]
               {
                   // Cruise still runs all its 4000 steps, but recording stops after two turns so
                   // the fit uses just those.
                   if (heading >= 720.0f) return;
                   const float yaw = car->transform()->eulerAngles().y;
                   float delta = yaw - lastYaw;
                   // Undoes the jump at 360: going from 359 to 1 gives -358, which becomes +2.
                   // This holds while the car turns less than 180 degrees in a step.
                   if (delta > 180.0f) delta -= 360.0f;
                   if (delta < -180.0f) delta += 360.0f;
                   heading += delta;
                   lastYaw = yaw;
                   track.push_back(car->transform()->position());
                   ++steps;
               });
        // heading is a signed sum, so circling to the left would make it negative and fail here.
        ASSERT_GE(heading, 720.0f) << "a positive steer angle turns right, round and round";
        Vector3 centre;
        const float radius = FitCircle(track, centre);
        // The turning centre lies on the rear axle's line, but the track is that of the body's
        // origin, 1.3 m ahead of it. At 30 degrees the axle's 4.50 m becomes sqrt(4.50² + 1.3²) =
        // 4.69 m.
        const auto bodyRadius = [](float pRear) { return std::sqrt(pRear * pRear + kRearAxle * kRearAxle); };
        const float rear = kWheelBase / std::tan(steer * kDegToRad);
        const float expected = bodyRadius(rear);
        if (c.ackermann)
            EXPECT_NEAR(radius, expected, expected * 0.05f);
        else
        {
            // Parallel front wheels disagree on the centre; the car turns between the two wheels' circles.
            EXPECT_GT(radius, bodyRadius(rear - kHalfTrack));
            // At 30 degrees the left wheel alone would put the centre 3.70 m from the rear axle's
            // middle and the right wheel 5.30 m. With the margin, the accepted radius lies between
            // 3.93 and 5.73 m.
            EXPECT_LT(radius, bodyRadius(rear + kHalfTrack) * 1.05f);
        }
        EXPECT_GT(centre.x, 0.0f) << "the centre lies to the right of the start";
        float spread = 0.0f;
        // A fit averages a spiral into some circle, so the point farthest off the fitted radius is
        // checked too.
        for (const Vector3& p : track)
            spread = std::max(spread, std::fabs((Vector3(p.x, 0, p.z) - centre).magnitude() - radius));
        EXPECT_LT(spread, expected * 0.05f) << "a steady circle, no spiral";
    }
}

TEST_F(CarTest, StaysOnItsWheelsAtFullSteerAtSpeed)
{
    Drive(0, 0, 0, 50);
    Cruise(14.0f, 0, 300);
    ASSERT_GT(Speed(), 12.0f);
    float lowestUp = 1.0f;
    int airborneSteps = 0;
    // Following the steered circle of about 3.7 m at 14 m/s would take over 50 m/s², far beyond
    // the 9.81 the braking test takes as full grip, so this is a hard test of rolling over.
    Cruise(14.0f, 35.0f, 250,
           [&]
           {
               // Keeps the worst moment of the whole turn; a look at the end alone would miss a
               // lean the car recovered from.
               lowestUp = std::min(lowestUp, car->transform()->up().y);
               if (GroundedWheels() < 3) ++airborneSteps;
           });
    EXPECT_GT(lowestUp, std::cos(15.0f * 3.14159265f / 180.0f)) << "it leans but never rolls over";
    EXPECT_EQ(airborneSteps, 0) << "at most one wheel lifts";
    Drive(0, 3000, 0, 200);
    EXPECT_GT(car->transform()->up().y, 0.99f);
    EXPECT_EQ(GroundedWheels(), 4);
}

namespace
{
class CarOnSlopeTest : public CarTest
{
protected:
    static constexpr float kSlope = 12.0f;
    void SetUp() override
    {
        // Calls the base fixture's SetUp and not CarTest's, which would add the flat road and a
        // first set of four wheels.
        PhysicsTest::SetUp();
        // A ramp rising towards +z.
        const Quaternion tilt = Quaternion::AngleAxis(-kSlope, Vector3::right());
        auto ramp = StaticBox("ramp", {0, -0.5f, 0}, {60, 1, 60});
        ramp->transform()->SetRotation(tilt);
        // Turning the offset by the same tilt puts the car off the ramp along its normal, with its
        // floor parallel to the surface, so the four wheels come down together.
        MakeCar(tilt * Vector3(0, 1.6f, 0), tilt);
    }
};
} // namespace

TEST_F(CarOnSlopeTest, HoldsStillOnTheSlopeWithTheBrakeOn)
{
    Drive(0, 3000, 0, 100);
    ASSERT_EQ(GroundedWheels(), 4);
    const Vector3 parked = car->transform()->position();
    // The first 100 steps settle the suspension, so that movement is not counted as creep.
    Drive(0, 3000, 0, 250);
    EXPECT_LT((car->transform()->position() - parked).magnitude(), 0.03f) << "no creep downhill in 5 s";
    EXPECT_LT(Speed(), 0.01f);
    // Without the brake it rolls back down.
    Drive(0, 0, 0, 100);
    EXPECT_LT(car->transform()->position().z, parked.z - 0.3f);
}
