#include "PhysicsFixture.h"

#include "engine/physics/WheelCollider.h"

#include <cmath>

using namespace physicstest;

namespace
{
class CarTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StaticBox("road", {0, -0.5f, 0}, {200, 1, 200});
        car = Place("car", {0, 1.2f, 0});
        AddBox(car, {1.6f, 0.6f, 3.6f});
        body = car->AddComponent<Rigidbody>();
        body->SetMass(1000.0f);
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
    void Drive(float pTorque, float pBrake, float pSteer, int pSteps)
    {
        for (int i = 0; i < pSteps; ++i)
        {
            for (std::size_t w = 0; w < wheels.size(); ++w)
            {
                wheels[w]->motorTorque = pTorque;
                wheels[w]->brakeTorque = pBrake;
                wheels[w]->steerAngle = w < 2 ? pSteer : 0.0f;
            }
            Steps(1);
        }
    }
    Ref<GameObject> car;
    Ref<Rigidbody> body;
    std::vector<Ref<WheelCollider>> wheels;
};
} // namespace

TEST_F(CarTest, RestsOnItsSuspension)
{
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

TEST_F(CarTest, MotorDrivesBrakeStopsSteeringTurns)
{
    Drive(0, 0, 0, 50);
    Drive(300, 0, 0, 150);
    const float speed = body->velocity().z;
    EXPECT_GT(speed, 2.0f) << "forwards is +z";
    EXPECT_NEAR(std::fabs(car->transform()->position().x), 0.0f, 0.1f) << "straight ahead";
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
    EXPECT_LT(car->transform()->eulerAngles().y, 180.0f);
}

TEST(WheelFrictionCurve, RisesToTheExtremumThenSettles)
{
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.4f, 2.0f}, {-0.4f, 2.0f}, {0.8f, 1.0f}, {5.0f, 1.0f}};
    for (auto [slip, value] : cases) EXPECT_NEAR(curve.Evaluate(slip), value, 1e-5f) << slip;
    EXPECT_GT(curve.Evaluate(0.2f), 0.0f);
    EXPECT_LT(curve.Evaluate(0.2f), 2.0f);
    EXPECT_GT(curve.Evaluate(0.6f), 1.0f);
    EXPECT_LT(curve.Evaluate(0.6f), 2.0f);
}
