/*
 * Exercises rigid bodies: falling, forces, triggers, ignore rules, kinematic motion, sweeps, mesh
 * bakes, enabling, copying and destruction inside callbacks. A test builds its scene from the
 * fixture's pieces, advances the world, then compares positions, speeds and callback counts with
 * values worked out by hand. Time moves on in fixed steps of 0.02 s, so fifty steps make one
 * second, and forces, contacts and callbacks show up after a step has run. Raycasts and overlaps
 * serve as a second witness that the collision world agrees with the transforms.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CharacterController.h"

#include "engine/core/Time.h"

#include <thread>

using namespace physicstest;

namespace
{
// The collider goes on before the body, so the body finds a shape on its object when it is added.
// The body is returned, and tests reach the object, its transform and its log through it.
Ref<Rigidbody> DynamicBox(const std::string& pName, Vector3 pPosition, Vector3 pSize, int pLayer = 0)
{
    auto go = Place(pName, pPosition, pLayer);
    AddBox(go, pSize);
    return go->AddComponent<Rigidbody>();
}
} // namespace

TEST_F(PhysicsTest, BodyFallsLandsOnStaticBoxAndRaisesOneEnter)
{
    auto floor = StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto floorLog = floor->gameObject()->AddComponent<ContactLog>();
    // The crate's underside starts at 5 - 0.5 = 4.5 above the floor's top at y = 0. That drop
    // takes about 0.96 s, so the two seconds of frames leave roughly one second of resting
    // contact.
    auto body = DynamicBox("crate", {0, 5, 0}, {1, 1, 1});
    auto log = body->gameObject()->AddComponent<ContactLog>();

    // The frame loop steps the world in its fixed step; two seconds of frames.
    runner->RunFrames(100);
    EXPECT_EQ(log->collisionEnter, 1);
    EXPECT_EQ(floorLog->collisionEnter, 1);
    EXPECT_EQ(log->collisionExit, 0);
    // About half of the hundred steps are spent in contact, so this bound is loose on purpose and
    // checks only that stays keep coming after the enter.
    EXPECT_GT(log->collisionStay, 5);
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.1f);

    ASSERT_EQ(log->enters.size(), 1u);
    const Collision& hit = log->enters[0];
    EXPECT_TRUE(hit.collider == floor);
    // The floor has a collider but no body, so the crate's record carries an empty rigidbody.
    EXPECT_FALSE(hit.rigidbody);
    ASSERT_GT(hit.contactCount(), 0);
    // The normal points from the floor towards the crate, and the crate was falling at about sqrt(2 g h).
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    // sqrt(2 * 9.81 * 4.5) is about 9.4, and gravity adds about 0.2 per step, so 0.6 allows for
    // landing a few steps early or late. The value must be the speed before the contact was
    // resolved, since afterwards it would be near zero.
    EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2 * 9.81f * 4.5f), 0.6f);
    // Both sides get a record of the same contact, and the normal is turned round for the floor's
    // side.
    EXPECT_NEAR(floorLog->enters[0].GetContact(0).normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, FreeFallFollowsGravityAndDrag)
{
    auto body = DynamicBox("stone", {0, 100, 0}, {1, 1, 1});
    Steps(50);
    // Fifty steps of 0.02 s are one second, so the speed equals one second of gravity.
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.01f);
    // Stepped motion differs a little from the exact 4.905 m: updating speed before position gives
    // 5.003 m, the other order 4.807 m. The tolerance of 0.15 admits both.
    EXPECT_NEAR(body->transform()->position().y, 100.0f - 0.5f * 9.81f, 0.15f);

    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 0});
    // A velocity change ignores mass, so 2 goes straight into the speed. Gravity is off and the
    // old speed cleared, which leaves the z axis to the forces below. The sums that follow build
    // on each other, so their order matters.
    body->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-4f);
    body->SetMass(4.0f);
    // An impulse is divided by mass: 4 / 4 adds 1, taking the speed from 2 to 3.
    body->AddForce({0, 0, 4}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 3.0f, 1e-4f);
    // An acceleration is scaled by the step but not by mass: 50 * 0.02 adds 1. The next check
    // would also fail if this push lasted beyond its one step.
    body->AddForce({0, 0, 50}, ForceMode::Acceleration);
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 4.0f, 1e-3f);
    // A force is scaled by both: 200 / 4 * 0.02 adds 1, giving 5.
    body->AddForce({0, 0, 200}, ForceMode::Force);
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-3f);
    // Drag divides the speed by 1 + 10 * 0.02 = 1.2, giving about 4.17. Multiplying by 1 - 0.2
    // instead would give 4.0 and fail the check.
    body->SetDrag(10.0f);
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 5.0f / 1.2f, 1e-3f);
}

TEST_F(PhysicsTest, ExplosionPushesAwayWithFalloffAndSkipsFarBodies)
{
    auto nearBody = DynamicBox("near", {2, 0, 0}, {1, 1, 1});
    auto farBody = DynamicBox("far", {20, 0, 0}, {1, 1, 1});
    // The list holds copies of the two handles, which still refer to the same bodies.
    for (auto& b : {nearBody, farBody}) b->SetUseGravity(false);
    nearBody->AddExplosionForce(10.0f, Vector3::zero(), 8.0f, 0.0f, ForceMode::VelocityChange);
    farBody->AddExplosionForce(10.0f, Vector3::zero(), 8.0f, 0.0f, ForceMode::VelocityChange);
    Steps(1);
    // The falloff is linear in the distance to the body's centre: at 2 of 8 units the push is 10 *
    // 0.75 = 7.5. Measured to the box's near face at 1.5 it would be about 8.1.
    EXPECT_NEAR(nearBody->velocity().x, 10.0f * (1.0f - 2.0f / 8.0f), 1e-3f);
    // At distance 20 the body lies outside the radius of 8. Without a cutoff the falloff would
    // turn negative and pull it inwards.
    EXPECT_NEAR(farBody->velocity().magnitude(), 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, TriggerRaisesEnterAndExitOnBothSides)
{
    auto gate = StaticBox("gate", {0, 0, 5}, {4, 4, 1}, 0, true);
    auto gateLog = gate->gameObject()->AddComponent<ContactLog>();
    auto ball = Place("ball", {0, 0, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // At 10 units per second the ball advances 0.2 per step. It overlaps the gate while its centre
    // is between z = 4 and z = 6, about ten steps, so there is time for an enter, some stays and
    // an exit.
    body->SetVelocity({0, 0, 10});
    auto ballLog = ball->AddComponent<ContactLog>();
    Steps(100);
    // A hundred steps carry a freely moving ball to about z = 20, well past the gate's far face at
    // 5.5.
    EXPECT_GT(ball->transform()->position().z, 15.0f) << "a trigger does not stop the ball";
    EXPECT_EQ(gateLog->triggerEnter, 1);
    EXPECT_EQ(gateLog->triggerExit, 1);
    EXPECT_EQ(ballLog->triggerEnter, 1);
    EXPECT_EQ(ballLog->triggerExit, 1);
    EXPECT_GE(gateLog->triggerStay, 1);
    EXPECT_EQ(gateLog->collisionEnter, 0);
    ASSERT_EQ(gateLog->triggerOthers.size(), 1u);
    EXPECT_EQ(gateLog->triggerOthers[0], "ball");
    EXPECT_EQ(ballLog->triggerOthers[0], "gate");
}

TEST_F(PhysicsTest, IgnoredLayerPairPassesThrough)
{
    constexpr int kGround = 8, kGhost = 9;
    StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10}, kGround);
    Physics::IgnoreLayerCollision(kGround, kGhost);
    // The pair was set as ground and ghost and is read back the other way round, so the rule has
    // to be symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGhost, kGround));
    auto ghost = DynamicBox("ghost", {0, 2, 0}, {1, 1, 1}, kGhost);
    // A control on layer 0, dropped onto the same floor: it shows that the floor still stops
    // bodies whose layer is not ignored.
    auto solid = DynamicBox("solid", {3, 2, 0}, {1, 1, 1}, 0);
    auto log = ghost->gameObject()->AddComponent<ContactLog>();
    // In 1.2 s a free body falls about 7 units, so the ghost ends near y = -5, while the solid box
    // needs only 1.5 units to land.
    Steps(60);
    EXPECT_LT(ghost->transform()->position().y, -2.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(log->collisionEnter, 0);
}

TEST_F(PhysicsTest, IgnoredColliderPairPassesThrough)
{
    auto floor = StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto ghost = DynamicBox("ghost", {0, 2, 0}, {1, 1, 1});
    auto solid = DynamicBox("solid", {3, 2, 0}, {1, 1, 1});
    // Both boxes must be at rest on the floor first, because the test is about a rule that arrives
    // while the contact exists.
    Steps(60);
    ASSERT_NEAR(ghost->transform()->position().y, 0.5f, 0.05f);
    // Ignoring a pair that already touches lets the body drop at once.
    Physics::IgnoreCollision(floor, ghost->GetComponent<Collider>());
    EXPECT_TRUE(Physics::GetIgnoreCollision(ghost->GetComponent<Collider>(), floor));
    // A resting body may have gone to sleep and a sleeping body would not start to fall, so it is
    // woken before the next steps.
    ghost->WakeUp();
    Steps(60);
    EXPECT_LT(ghost->transform()->position().y, -2.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, RulesChangedWhileTouchingTakeEffectAtOnce)
{
    // The crate starts on one layer and moves to another, so the contact has to survive a layer
    // change before the second layer is ignored.
    constexpr int kGround = 8, kCrate = 9, kOther = 10;
    StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10}, kGround);
    auto crate = DynamicBox("crate", {0, 2, 0}, {1, 1, 1}, kCrate);
    auto log = crate->gameObject()->AddComponent<ContactLog>();
    Steps(60);
    ASSERT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    // Moving to another layer that still meets the ground keeps the crate standing, without a new enter.
    crate->gameObject()->SetLayer(kOther);
    Steps(30);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    // Still one enter in total: had the layer change dropped the contact and made it anew, the
    // count would be 2.
    EXPECT_EQ(log->collisionEnter, 1);
    // Ignoring the pair of layers lets it drop and ends the contact.
    Physics::IgnoreLayerCollision(kGround, kOther);
    crate->WakeUp();
    Steps(60);
    EXPECT_LT(crate->transform()->position().y, -2.0f);
    // The exit must be reported although the contact ended through a rule and not through motion.
    EXPECT_EQ(log->collisionExit, 1);
}

TEST_F(PhysicsTest, KinematicBodyMovedByTransformPushesDynamicOne)
{
    StaticBox("floor", {0, -0.5f, 0}, {40, 1, 40});
    // The pusher's underside is at 0.6 - 0.5 = 0.1, clear of the floor, so the crate is the one
    // thing it can run into.
    auto pusher = DynamicBox("pusher", {0, 0.6f, 0}, {1, 1, 1});
    pusher->SetIsKinematic(true);
    // The gap between the facing sides is 1.1 - 0.5 = 0.6.
    auto crate = DynamicBox("crate", {1.6f, 0.5f, 0}, {1, 1, 1});
    auto pushed = crate->gameObject()->AddComponent<ContactLog>();
    Steps(10);
    const float before = crate->transform()->position().x;
    for (int i = 0; i < 50; ++i)
    {
        // One small move per step lets the world see a motion of 0.05 / 0.02 = 2.5 units per
        // second. A single jump of 2.5 units would carry the pusher past the crate's starting
        // place.
        pusher->transform()->SetPosition(pusher->transform()->position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.5f, 1e-4f) << "a kinematic body is not pushed back";
    // The pusher travels 2.5 units and the first 0.6 close the gap, which leaves about 1.9 units
    // of pushing. The bound of 1.5 leaves room for contact softness.
    EXPECT_GT(crate->transform()->position().x, before + 1.5f);
    // Two unit boxes side by side are 1.0 apart at their centres, so 0.9 tolerates a small overlap
    // but not a pusher that went through.
    EXPECT_GT(crate->transform()->position().x, pusher->transform()->position().x + 0.9f);
    EXPECT_GE(pushed->collisionEnter, 1);
}

TEST_F(PhysicsTest, MovePositionOfKinematicBodyLandsOnTarget)
{
    auto body = DynamicBox("lift", {0, 0, 0}, {1, 1, 1});
    body->SetIsKinematic(true);
    // The target is handed over here and reached by the step that follows.
    body->MovePosition({0, 3, 0});
    Steps(1);
    EXPECT_NEAR(body->transform()->position().y, 3.0f, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
    // The ray starts at y = 10 and the moved box has its top at 3.5, which gives 6.5. This shows
    // that the collider went along with the transform.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
    EXPECT_TRUE(hit.rigidbody == body);
}

TEST_F(PhysicsTest, SweepTestFindsTheObstacleAhead)
{
    auto wall = StaticBox("wall", {5, 0, 0}, {1, 4, 4});
    auto body = DynamicBox("mover", {0, 0, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    // A second collider on the same body makes the sweep cover several shapes. At z = 2.5 to 3.5
    // it passes beside the wall, which ends at z = 2, so the box decides the distance.
    auto second = body->gameObject()->AddComponent<SphereCollider>();
    second->SetCenter({0, 0, 3});
    second->SetRadius(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(body->SweepTest({1, 0, 0}, hit, 10.0f));
    EXPECT_TRUE(hit.collider == wall);
    // From the box's side at x = 0.5 to the wall's face at x = 4.5. A sweep of 3 therefore ends
    // short of the wall.
    EXPECT_NEAR(hit.distance, 4.0f, 0.03f);
    EXPECT_FALSE(body->SweepTest({1, 0, 0}, hit, 3.0f));
    EXPECT_FALSE(body->SweepTest({-1, 0, 0}, hit, 10.0f)) << "the body's own colliders are not obstacles";

    // Already touching at the start: reported at distance 0 (how spawning tells occupied space).
    auto inside = StaticBox("post", {0, 0, 0.6f}, {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(body->SweepTest({0, 1, 0}, hit, 0.0f));
    EXPECT_TRUE(hit.collider == inside);
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
}

TEST_F(PhysicsTest, MeshColliderAnswersTheNewShapeAfterItsMeshChanges)
{
    auto mesh = CubeMesh(2);
    auto go = Place("chunk", {0, 0, 0});
    auto collider = go->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100.0f));
    // The cube of edge 2 has its near face at z = -1, nine units from the ray's start.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);

    // The mesh grows; the collider keeps its old data until the mesh is assigned again.
    auto bigger = CubeMesh(6);
    // Cubes from CubeMesh share one vertex order, so replacing the positions is enough and the
    // triangles stay valid.
    mesh->SetVertices(bigger->vertices());
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    // The pointer is the same as before, so the collider must act on the assignment itself and not
    // skip it as unchanged. The near face is now at z = -3, hence 7.
    collider->SetSharedMesh(mesh);
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    EXPECT_GE(hit.triangleIndex, 0);
    // Six faces of two triangles each give indices 0 to 11.
    EXPECT_LT(hit.triangleIndex, 12);

    // An empty mesh leaves nothing to hit.
    mesh->Clear();
    collider->SetSharedMesh(mesh);
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100.0f));
}

TEST_F(PhysicsTest, BakeOnWorkerIsTakenOnlyForTheGeometryItWasMadeFrom)
{
    auto mesh = CubeMesh(4);
    std::thread worker([&] { Physics::BakeMesh(mesh, false); });
    // Joining here keeps the mesh from being used by two threads at once and makes the finished
    // bake visible to this one.
    worker.join();
    auto collider = Place("piece", {0, 0, 0})->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh);
    ASSERT_TRUE(collider->bakedMesh());
    // The version ties a bake to the geometry it came from: equal versions mean the collider's
    // data describes the mesh as it is now.
    EXPECT_EQ(collider->bakedMesh()->meshVersion(), mesh->version());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);

    // A bake of older geometry is not used for the edited mesh.
    std::thread second([&] { Physics::BakeMesh(mesh, false); });
    second.join();
    // Editing after the bake leaves that bake describing the cube of edge 4. Using it would still
    // give 8, while the edited cube of edge 8 has its face at z = -4 and gives 6.
    mesh->SetVertices(CubeMesh(8)->vertices());
    collider->SetSharedMesh(mesh);
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);
}

TEST_F(PhysicsTest, MeshColliderTakesABakeCookedFromACopyOfItsTriangles)
{
    // The collider answers with the bake it is handed, whatever its mesh holds meanwhile.
    auto mesh = CubeMesh(4);
    auto collider = Place("piece", {0, 0, 0})->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh);
    std::shared_ptr<const BakedMesh> cooked;
    // The worker owns copies of the vertices and triangles, so it never reads the mesh. The lambda
    // is mutable because it moves those copies into the build, and the result it writes by
    // reference is read only after the join.
    std::thread worker([&, vertices = CubeMesh(8)->vertices(), indices = mesh->triangles()]() mutable {
        cooked = BakedMesh::Build(std::move(vertices), std::move(indices), false);
    });
    worker.join();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    // The mesh still has edge 4 and the bake edge 8, so the distance tells which one answers: 8
    // before this call and 6 after it.
    collider->SetSharedMesh(mesh, cooked);
    EXPECT_EQ(collider->bakedMesh(), cooked);
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);
    // An explicit null bake empties the collider even though the mesh passed along has triangles.
    collider->SetSharedMesh(mesh, nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100.0f));
}

TEST_F(PhysicsTest, MoversAreBodiesByPositionAndControllersByTheirBox)
{
    Bounds box;
    box.SetMinMax({0, 0, 0}, {10, 10, 10});
    StaticBox("ground", {5, 5, 5}, {10, 10, 10});  // static colliders never count
    EXPECT_FALSE(Physics::AnyMoverIn(box));
    struct Case
    {
        const char* name;
        Vector3 at;
        bool controller;
        bool enabled;
        bool inside;
    };
    // Bodies are judged by their position alone: the one at x = 10.1 has a box reaching back to
    // 9.6 and still does not count, while a position exactly on the face does. Controllers are
    // judged by their extent: centred at y = 10.9 the capsule reaches down to 9.9 and counts, at
    // 11.1 it stops at 10.1 and does not.
    for (const Case& c : {Case{"body inside", {5, 5, 5}, false, true, true},
                          Case{"body on a face", {10, 5, 5}, false, true, true},
                          Case{"body just outside", {10.1f, 5, 5}, false, true, false},
                          Case{"disabled body inside", {5, 5, 5}, false, false, false},
                          Case{"controller whose capsule reaches in", {5, 10.9f, 5}, true, true, true},
                          Case{"controller above", {5, 11.1f, 5}, true, true, false},
                          Case{"disabled controller inside", {5, 5, 5}, true, false, false}}) {
        SCOPED_TRACE(c.name);
        auto go = Place("mover", c.at);
        if (c.controller) {
            auto controller = go->AddComponent<CharacterController>();  // capsule of height 2 around its centre
            controller->SetEnabled(c.enabled);
        } else {
            AddBox(go, {1, 1, 1});
            go->AddComponent<Rigidbody>()->SetEnabled(c.enabled);
        }
        EXPECT_EQ(Physics::AnyMoverIn(box), c.inside);
        Object::DestroyImmediate(go);
        // Nothing may remain registered after the destroy, which also gives the next case an empty
        // start.
        EXPECT_FALSE(Physics::AnyMoverIn(box));
    }
}

TEST_F(PhysicsTest, ConvexMeshOnBodyFallsAndRests)
{
    StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto go = Place("fragment", {0, 3, 0});
    auto collider = go->AddComponent<MeshCollider>();
    // Convexity is chosen before the mesh is assigned, so the collider already knows which kind of
    // shape is wanted when it gets the triangles.
    collider->SetConvex(true);
    collider->SetSharedMesh(CubeMesh(1));
    auto body = go->AddComponent<Rigidbody>();
    // With rotation frozen the cube stays level, and its centre must come to rest at half its
    // edge, 0.5.
    body->SetFreezeRotation(true);
    Steps(100);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.05f);
    // The collider was added before the body and must still find it.
    EXPECT_TRUE(collider->attachedRigidbody() == body);
}

TEST_F(PhysicsTest, DisablingBodyLeavesItsCollidersStatic)
{
    auto body = DynamicBox("crate", {0, 5, 0}, {1, 1, 1});
    Steps(10);
    const float y = body->transform()->position().y;
    // The crate is in mid-air and already moving, so an unchanged height afterwards shows that the
    // world has stopped driving it.
    body->SetEnabled(false);
    Steps(10);
    EXPECT_FLOAT_EQ(body->transform()->position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 40.0f));
    // The ray still hits the crate, the only collider in the scene, but the hit names no body
    // while the body is disabled.
    EXPECT_FALSE(hit.rigidbody);
    body->SetEnabled(true);
    Steps(10);
    // Ten steps of falling from rest cover about 0.2 units, so the bound holds whether or not the
    // earlier speed was kept.
    EXPECT_LT(body->transform()->position().y, y - 0.1f);
}

namespace
{
/// Removes the other object the moment it touches, as pickups and bullets do.
class DestroyOnContact : public Behaviour
{
public:
    int contacts = 0;
    // The other object is gone before this returns, while the step is still handing out callbacks.
    // The collision record is not read again after the destroy.
    void OnCollisionEnter(const Collision& pCollision) override
    {
        ++contacts;
        Object::DestroyImmediate(pCollision.gameObject);
    }
};
} // namespace

TEST_F(PhysicsTest, CopiedBodyFallsOnItsOwn)
{
    StaticBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto original = DynamicBox("crate", {0, 3, 0}, {1, 1, 1});
    original->SetMass(3.0f);
    // The copy is made before any step and starts 3 units higher, so the two bodies land at
    // different times and at different places.
    auto copy = Object::Instantiate(original->gameObject(), Vector3(5, 6, 0), Quaternion::identity());
    auto copyBody = copy->GetComponent<Rigidbody>();
    ASSERT_TRUE(copyBody);
    EXPECT_FLOAT_EQ(copyBody->mass(), 3.0f);
    Steps(150);
    EXPECT_NEAR(original->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(copy->transform()->position().x, 5.0f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit, 20.0f));
    // The copy's collider must lead to the copy's own body and not to the one it was copied from.
    EXPECT_TRUE(hit.rigidbody == copyBody);
}

TEST_F(PhysicsTest, DestroyingTheOtherBodyInsideItsCallbackIsSafe)
{
    auto floor = StaticBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto killer = floor->gameObject()->AddComponent<DestroyOnContact>();
    std::vector<Ref<Rigidbody>> drops;
    // The boxes stand at x = 0, 2, 4 and 6 with undersides at 0.5, 1.5, 2.5 and 3.5, so they land
    // one after another without touching each other. The highest needs about 0.85 s of the 2.4 s.
    for (int i = 0; i < 4; ++i) drops.push_back(DynamicBox("drop", {i * 2.0f, 1.0f + i, 0}, {1, 1, 1}));
    Steps(120);
    EXPECT_EQ(killer->contacts, 4);
    // A handle to a destroyed component tests as false.
    for (const auto& drop : drops) EXPECT_FALSE(drop);
    // The second argument holds half extents, so the query spans y = 0.5 to 2.5 and stays clear of
    // the floor. Anything found would be a leftover of a destroyed box.
    EXPECT_EQ(Physics::OverlapBox({3, 1.5f, 0}, {10, 1, 1}).size(), 0u);
}

TEST_F(PhysicsTest, BodiesRestOnATriangleMeshFloor)
{
    // A chunk-like floor: a closed 10 x 1 x 10 slab of triangles with its top at y = 0.
    auto slab = CubeMesh(1);
    std::vector<Vector3> vertices = slab->vertices();
    // The unit cube's corners at plus and minus 0.5 become plus and minus 5 in x and z, and its
    // height moves down to run from -1 to 0.
    for (auto& v : vertices) v = Vector3(v.x * 10, v.y - 0.5f, v.z * 10);
    slab->SetVertices(vertices);
    Place("chunk", {0, 0, 0})->AddComponent<MeshCollider>()->SetSharedMesh(slab);

    auto box = DynamicBox("box", {-2, 2, 0}, {1, 1, 1});
    auto ballGo = Place("ball", {2, 2, 0});
    ballGo->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ballGo->AddComponent<Rigidbody>();
    auto log = box->gameObject()->AddComponent<ContactLog>();
    Steps(150);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ballGo->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(log->collisionEnter, 1);
    ASSERT_FALSE(log->enters.empty());
    EXPECT_EQ(log->enters[0].collider->name(), "chunk");
    EXPECT_NEAR(log->enters[0].GetContact(0).normal.y, 1.0f, 1e-3f);
    // Overlaps and casts see the same triangles.
    const auto touching = Physics::OverlapSphere({0, 0.2f, 0}, 0.3f);
    // The two triangles of the top face meet along a diagonal below this sphere, yet the collider
    // is listed once. The sphere reaches y = -0.1; the next one stops at 0.1 and touches nothing.
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0]->name(), "chunk");
    EXPECT_FALSE(Physics::CheckSphere({0, 0.4f, 0}, 0.3f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit, 10.0f));
    // From y = 5 the sphere travels until its underside meets y = 0, which is 5 - 0.5. The box and
    // the ball lie 1.5 or more to either side, outside its path.
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
}

namespace
{
/// Takes only the stays (the other callbacks stay at their empty defaults).
class StayCounter : public Behaviour
{
public:
    int stays = 0;
    void OnCollisionStay(const Collision&) override { ++stays; }
};
/// Takes only the enters and adds a full log to its object at the first one.
class EnterAdder : public Behaviour
{
public:
    int enters = 0;
    Ref<ContactLog> added;
    void OnCollisionEnter(const Collision&) override
    {
        // Growing the object's component list while its callbacks are being delivered is the point
        // here. The count is raised first, so a later enter adds no second log.
        if (++enters == 1) added = gameObject()->AddComponent<ContactLog>();
    }
};
// Takes no callback at all, to show that such a behaviour does not keep the others on its object
// from being called.
class Silent : public Behaviour
{
};
} // namespace

TEST_F(PhysicsTest, EachBehaviourGetsTheCallbacksItTakesWhateverTheOthersOnItsObjectTake)
{
    StaticBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    // The crate starts exactly on the floor, so the first of the ten steps brings the enter and
    // the other nine bring stays.
    auto body = DynamicBox("crate", {0, 0.5f, 0}, {1, 1, 1});
    auto silent = body->gameObject()->AddComponent<Silent>();
    auto stays = body->gameObject()->AddComponent<StayCounter>();
    auto adder = body->gameObject()->AddComponent<EnterAdder>();
    Steps(10);
    EXPECT_EQ(adder->enters, 1);
    EXPECT_EQ(stays->stays, 9);
    ASSERT_TRUE(adder->added);
    // Added during the enter: not called for that step, then every step.
    EXPECT_EQ(adder->added->collisionEnter, 0);
    EXPECT_EQ(adder->added->collisionStay, 9);

    // A copy of an object whose behaviours have been called takes the same callbacks on its own.
    auto copy = Object::Instantiate(body->gameObject(), Vector3(5, 0.5f, 0), Quaternion::identity());
    auto copyStays = copy->GetComponent<StayCounter>();
    auto copyLogs = copy->GetComponents<ContactLog>();
    // The log added while running is copied too. The copied adder starts with its count at 1, so
    // its next enter makes 2 and adds no further log.
    ASSERT_EQ(copyLogs.size(), 1u);
    // (Copies start with the original's counts.)
    Steps(5);
    // Of the five steps the copy spends one on its enter and four on stays, on top of the 9 it was
    // copied with. The original was already touching and gains all five, giving 14.
    EXPECT_EQ(copyStays->stays, 9 + 4);
    EXPECT_EQ(copyLogs[0]->collisionEnter, 1);
    EXPECT_EQ(copyLogs[0]->collisionStay, 9 + 4);
    EXPECT_EQ(stays->stays, 14);

    // Leaving: only the full logs hear the exit, and a new contact is an enter again for both kinds.
    body->transform()->SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(adder->added->collisionExit, 1);
    // The fall of 4.5 units takes about 48 of these 60 steps, which leaves around a dozen for the
    // new enter and its stays.
    Steps(60);
    EXPECT_EQ(adder->enters, 2);
    EXPECT_EQ(adder->added->collisionEnter, 1);
    EXPECT_GT(stays->stays, 14);
}
