/*
 * Checks how a character controller moves: settling on a floor, sliding along walls, climbing low
 * steps, passing triggers and walking by speed. Controllers are driven by direct calls to Move,
 * which take effect without a physics step, and the tests read position, flags and recorded hits
 * straight afterwards. Physics steps come in where a trigger has to notice the capsule, and whole
 * frames where a behaviour's Update does the walking.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CharacterController.h"

using namespace physicstest;

namespace
{
/// Keeps what the controller ran into.
class HitLog : public Behaviour
{
public:
    std::vector<ControllerColliderHit> hits;
    void OnControllerColliderHit(const ControllerColliderHit& pHit) override { hits.push_back(pHit); }
};

class ControllerTest : public PhysicsTest
{
protected:
    // The base set-up comes first because it creates the scene these objects go into. The capsule
    // is 2 high, so at y = 1.2 its foot hangs 0.2 above the floor and the controller starts
    // ungrounded.
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StaticBox("floor", {0, -0.5f, 0}, {40, 1, 40});
        auto go = Place("player", {0, 1.2f, 0});
        controller = go->AddComponent<CharacterController>();
        log = go->AddComponent<HitLog>();
    }
    /// Walks pSteps moves of pStep each, with a little gravity so the controller keeps its footing.
    void Walk(Vector3 pStep, int pSteps)
    {
        for (int i = 0; i < pSteps; ++i) controller->Move(pStep + Vector3(0, -0.05f, 0));
    }
    Ref<CharacterController> controller;
    Ref<HitLog> log;
};
} // namespace

TEST_F(ControllerTest, SettlesOnTheFloorAndIsGrounded)
{
    EXPECT_FALSE(controller->isGrounded());
    // Ten moves ask for 1 unit downwards while only about 0.2 is free, so the later ones press on
    // the floor and keep reporting it.
    for (int i = 0; i < 10; ++i) controller->Move({0, -0.1f, 0});
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_EQ(controller->collisionFlags(), CollisionFlags::Below);
    // The controller stops one skin width short of the surface, hence half its height plus the
    // skin.
    EXPECT_NEAR(controller->transform()->position().y, 1.0f + controller->skinWidth, 0.01f);
    ASSERT_FALSE(log->hits.empty());
    EXPECT_EQ(log->hits.back().gameObject->name(), "floor");
    EXPECT_NEAR(log->hits.back().normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(log->hits.back().moveDirection, Vector3(0, -1, 0));
    // A jump leaves the ground.
    controller->Move({0, 0.5f, 0});
    EXPECT_FALSE(controller->isGrounded());
}

TEST_F(ControllerTest, WallStopsAndSlides)
{
    StaticBox("wall", {3, 1, 0}, {1, 4, 20});
    Walk({0.1f, 0, 0}, 40);
    const float wallFace = 2.5f;
    // The wall's face is at 3 - 0.5 = 2.5, and the capsule stops its radius of 0.5 plus the skin
    // before it, although 40 moves ask for 4 units.
    EXPECT_NEAR(controller->transform()->position().x, wallFace - 0.5f - controller->skinWidth, 0.02f);
    EXPECT_TRUE(HasFlag(controller->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(controller->isGrounded());
    bool sideHit = false;
    for (const auto& hit : log->hits)
        if (hit.gameObject->name() == "wall")
        {
            sideHit = true;
            EXPECT_NEAR(hit.moveDirection.y, 0.0f, 1e-6f) << "a level push";
            EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
        }
    EXPECT_TRUE(sideHit);
    // Pushing diagonally into the wall keeps the part along it.
    const float z = controller->transform()->position().z;
    Walk({0.1f, 0, 0.1f}, 10);
    // Ten diagonal moves of 0.1 add the full 1.0 along z while x stays blocked.
    EXPECT_NEAR(controller->transform()->position().z, z + 1.0f, 0.05f);
    EXPECT_LT(controller->transform()->position().x, wallFace - 0.5f);
}

TEST_F(ControllerTest, ClimbsStepsUpToTheStepOffset)
{
    struct Case
    {
        float stepHeight;
        bool climbs;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.5f, false}})
    {
        SCOPED_TRACE(c.stepHeight);
        auto step = StaticBox("step", {3, c.stepHeight * 0.5f, 0}, {2, c.stepHeight, 4});
        // Each case starts again from the same place, clear of the step, whose near side is at x =
        // 2.
        controller->transform()->SetPosition({0, 1.1f, 0});
        Walk({0.1f, 0, 0}, 40);
        const Vector3 p = controller->transform()->position();
        if (c.climbs)
        {
            EXPECT_GT(p.x, 2.5f);
            EXPECT_NEAR(p.y, 1.0f + c.stepHeight + controller->skinWidth, 0.05f);
        }
        else
            EXPECT_LT(p.x, 2.0f - 0.5f + 0.01f);
        Object::DestroyImmediate(step->gameObject());
    }
}

TEST_F(ControllerTest, OthersSeeTheCapsule)
{
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1.2f, 0}, {1, 0, 0}, hit, 10.0f));
    EXPECT_TRUE(hit.collider == controller);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    auto gate = StaticBox("gate", {3, 1, 0}, {1, 3, 3}, 0, true);
    auto gateLog = gate->gameObject()->AddComponent<ContactLog>();
    for (int i = 0; i < 60; ++i)
    {
        // A move and a step alternate so that the world sees the capsule inside the gate, between
        // z = 2.5 and 3.5 on x, before it has left again.
        controller->Move({0.1f, -0.05f, 0});
        Steps(1);
    }
    EXPECT_GT(controller->transform()->position().x, 5.0f) << "triggers do not block";
    EXPECT_EQ(gateLog->triggerEnter, 1);
    EXPECT_EQ(gateLog->triggerExit, 1);
}

namespace
{
class Walker : public Behaviour
{
public:
    // SimpleMove takes a speed in units per second, where Move takes the distance for one call.
    void Update() override { GetComponent<CharacterController>()->SimpleMove({1, 0, 0}); }
};
} // namespace

TEST_F(ControllerTest, SimpleMoveFallsThenWalksAtItsSpeed)
{
    controller->transform()->SetPosition({0, 4, 0});
    controller->gameObject()->AddComponent<Walker>();
    runner->RunFrames(100); // two seconds
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(controller->transform()->position().y, 1.0f + controller->skinWidth, 0.02f);
    // Two seconds at speed 1 give 2 units, including the time spent falling, so the sideways speed
    // has to act in the air as well.
    EXPECT_NEAR(controller->transform()->position().x, 2.0f, 0.05f);
    EXPECT_NEAR(controller->velocity().x, 1.0f, 1e-3f);
}
