/*
 * Checks raycasts, overlaps and shape casts against shapes at known places, with expected
 * distances worked out from their surfaces. Most tests run a table of cases through one query, and
 * where cases build their own objects they destroy them again so that the next case meets an empty
 * path. No test here advances the simulation: queries must see new, moved, disabled and destroyed
 * colliders at once. The distance reported by a cast is how far the ray or shape travels before it
 * touches.
 */
#include "PhysicsFixture.h"

#include "engine/core/Math.h"

#include <array>
#include <cmath>
#include <functional>

using namespace physicstest;

namespace
{
// One row of the ray table: how to dress an object at the origin, and the distance and surface
// normal that a ray from z = -10 along +z must then report.
struct RayCase
{
    const char* name;
    std::function<void(const Ref<GameObject>&)> build;
    float distance;
    Vector3 normal;
};
} // namespace

TEST_F(PhysicsTest, RayHitsEachShapeAtItsSurface)
{
    const std::vector<RayCase> cases = {
        {"box", [](const Ref<GameObject>& pGo) { AddBox(pGo, {2, 2, 2}); }, 9.0f, {0, 0, -1}},
        {"box turned 22.5 degrees",
         [](const Ref<GameObject>& pGo)
         {
             // A quaternion takes half the angle, so 0.19634954 is 11.25 degrees. The turned face
             // lies 1 from the centre along its own normal, so the ray meets it 1 / cos(22.5
             // degrees) = 1.082 before the centre, at distance 8.918.
             pGo->transform()->SetRotation(Quaternion(0, std::sin(0.19634954f), 0, std::cos(0.19634954f)));
             AddBox(pGo, {2, 2, 2});
         },
         10.0f - 1.0f / std::cos(0.3926991f), {-std::sin(0.3926991f), 0, -std::cos(0.3926991f)}},
        {"box with centre offset",
         [](const Ref<GameObject>& pGo) { AddBox(pGo, {2, 2, 2})->SetCenter({0, 0, 3}); }, 12.0f, {0, 0, -1}},
        {"scaled box",
         [](const Ref<GameObject>& pGo)
         {
             // The scale multiplies the box's size: 2 * 4 = 8 deep, so the near face is at z = -4
             // and the distance is 6.
             pGo->transform()->SetLocalScale({1, 1, 4});
             AddBox(pGo, {2, 2, 2});
         },
         6.0f, {0, 0, -1}},
        {"sphere", [](const Ref<GameObject>& pGo) { pGo->AddComponent<SphereCollider>()->SetRadius(1.5f); }, 8.5f,
         {0, 0, -1}},
        {"capsule across the ray",
         [](const Ref<GameObject>& pGo)
         {
             // Left at its default direction the capsule stands across the ray, which meets the
             // side at the radius, 0.5 before the centre.
             auto c = pGo->AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             c->SetHeight(3.0f);
         },
         9.5f, {0, 0, -1}},
        {"capsule along the ray",
         [](const Ref<GameObject>& pGo)
         {
             auto c = pGo->AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             c->SetHeight(3.0f);
             // Direction 2 lays the capsule along z. The ray now meets the rounded end at half the
             // height, 1.5 before the centre.
             c->SetDirection(2);
         },
         8.5f, {0, 0, -1}},
        {"triangle mesh", [](const Ref<GameObject>& pGo) { pGo->AddComponent<MeshCollider>()->SetSharedMesh(CubeMesh(2)); },
         9.0f, {0, 0, -1}},
        {"convex mesh",
         [](const Ref<GameObject>& pGo)
         {
             auto m = pGo->AddComponent<MeshCollider>();
             m->SetConvex(true);
             // Edge 4 puts the near face at z = -2, a different distance from the plain mesh row.
             m->SetSharedMesh(CubeMesh(4));
         },
         8.0f, {0, 0, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto go = Place(c.name, Vector3::zero());
        c.build(go);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100.0f));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.z, -10.0f + c.distance, 1e-4f);
        EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0.0f, 1e-4f);
        EXPECT_TRUE(hit.gameObject() == go);
        // A limit 0.01 short of the surface must turn the hit into a miss.
        EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, c.distance - 0.01f)) << "beyond max distance";
        EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, -1}, 100.0f)) << "behind the origin";
        Object::DestroyImmediate(go);
        EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100.0f)) << "after destroy";
    }
}

TEST_F(PhysicsTest, RayStartingInsideAColliderSkipsIt)
{
    const std::vector<std::function<void(const Ref<GameObject>&)>> shapes = {
        [](const Ref<GameObject>& pGo) { AddBox(pGo, {2, 2, 2}); },
        [](const Ref<GameObject>& pGo) { pGo->AddComponent<SphereCollider>()->SetRadius(1.0f); },
        [](const Ref<GameObject>& pGo) { pGo->AddComponent<CapsuleCollider>(); },
        [](const Ref<GameObject>& pGo) { pGo->AddComponent<MeshCollider>()->SetSharedMesh(CubeMesh(2)); },
        [](const Ref<GameObject>& pGo)
        {
            auto m = pGo->AddComponent<MeshCollider>();
            m->SetConvex(true);
            m->SetSharedMesh(CubeMesh(2));
        },
    };
    auto wall = StaticBox("wall", {0, 0, 5}, {4, 4, 1});
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        SCOPED_TRACE(i);
        auto inner = Place("inner", Vector3::zero());
        shapes[i](inner);
        RaycastHit hit;
        // The start lies inside the inner shape, and the shape has to be skipped as a whole: its
        // far side, hit from within, does not count either. The first hit is then the wall's face
        // at z = 4.5.
        ASSERT_TRUE(Physics::Raycast({0, 0.2f, 0}, {0, 0, 1}, hit, 100.0f));
        EXPECT_TRUE(hit.collider == wall);
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
        Object::DestroyImmediate(inner);
    }
}

TEST_F(PhysicsTest, LayerMaskAndTriggerChoiceSelectTheHit)
{
    constexpr int kNear = 8, kFar = 9;
    auto trigger = StaticBox("trigger", {0, 0, 0}, {1, 1, 1}, kNear, true);
    auto nearSolid = StaticBox("near", {0, 0, 3}, {1, 1, 1}, kNear);
    auto farSolid = StaticBox("far", {0, 0, 6}, {1, 1, 1}, kFar);
    struct Case
    {
        // One bit per layer, so 1 << kFar lets the ray meet layer 9 alone.
        std::int32_t mask;
        QueryTriggerInteraction triggers;
        // Counts only for UseGlobal. The first two rows set it against their explicit choice to
        // show that the choice wins.
        bool globalHitsTriggers;
        const char* expected;
    };
    const Case cases[] = {
        {Physics::kAllLayers, QueryTriggerInteraction::Collide, false, "trigger"},
        {Physics::kAllLayers, QueryTriggerInteraction::Ignore, true, "near"},
        {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, true, "trigger"},
        {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, false, "near"},
        {1 << kFar, QueryTriggerInteraction::Collide, true, "far"},
        {1 << kNear, QueryTriggerInteraction::Ignore, true, "near"},
        {1 << 3, QueryTriggerInteraction::Collide, true, nullptr},
    };
    for (const auto& c : cases)
    {
        // Set anew for each row, since the setting is global and would otherwise carry over from
        // the row before.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        // From z = -5 the ray meets the trigger first, then the near box, then the far one, so the
        // name of the hit shows what the filter let through. The last row selects a layer that
        // none of them uses.
        const bool found = Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 50.0f, c.mask, c.triggers);
        SCOPED_TRACE(std::string(c.expected ? c.expected : "none"));
        ASSERT_EQ(found, c.expected != nullptr);
        if (found)
        {
            EXPECT_EQ(hit.collider->name(), c.expected);
        }
    }
}

TEST_F(PhysicsTest, RaycastAllReportsEachColliderOnceNearestFirst)
{
    // Created out of distance order, so a result in order of creation would fail the checks below.
    StaticBox("a", {0, 0, 6}, {1, 1, 1});
    StaticBox("b", {0, 0, 2}, {1, 1, 1});
    auto meshGo = Place("c", {0, 0, 10});
    meshGo->AddComponent<MeshCollider>()->SetSharedMesh(CubeMesh(1));
    StaticBox("off the ray", {5, 0, 4}, {1, 1, 1});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50.0f);
    // The ray enters and leaves the closed mesh through different triangles, but the mesh still
    // counts once.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "b");
    EXPECT_EQ(hits[1].collider->name(), "a");
    EXPECT_EQ(hits[2].collider->name(), "c");
    EXPECT_NEAR(hits[2].distance, 9.5f, 1e-4f);

    std::array<RaycastHit, 2> buffer;
    // Three colliders are on the ray and the buffer holds two, so the count returned is what was
    // written and not what was there.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), buffer, 50.0f), 2);
    EXPECT_EQ(buffer[0].collider->name(), "b");
}

TEST_F(PhysicsTest, OverlapQueriesCountTouchingColliders)
{
    // A row of unit boxes at x = 0, 2, 4, 6, 8; one trigger sphere at x = 3 on layer 8.
    for (int i = 0; i < 5; ++i) StaticBox("box" + std::to_string(i), {2.0f * i, 0, 0}, {1, 1, 1});
    Place("trigger", {3, 0, 0}, 8)->AddComponent<SphereCollider>()->SetIsTrigger(true);
    struct Case
    {
        Vector3 center;
        float radius;
        std::int32_t mask;
        QueryTriggerInteraction triggers;
        std::size_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::Collide, 1},
        {{1, 0, 0}, 0.6f, Physics::kAllLayers, QueryTriggerInteraction::Ignore, 2},
        {{1, 0, 0}, 0.4f, Physics::kAllLayers, QueryTriggerInteraction::Ignore, 0},
        {{4, 0, 0}, 2.6f, Physics::kAllLayers, QueryTriggerInteraction::Collide, 4},
        {{4, 0, 0}, 2.6f, Physics::kAllLayers, QueryTriggerInteraction::Ignore, 3},
        {{4, 0, 0}, 2.6f, 1 << 8, QueryTriggerInteraction::Collide, 1},
        {{4, 0, 0}, 100.0f, Physics::kAllLayers, QueryTriggerInteraction::Collide, 6},
        {{0, 5, 0}, 1.0f, Physics::kAllLayers, QueryTriggerInteraction::Collide, 0},
    };
    // The same cases go through both queries, so the yes or no answer has to agree with the count.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.center.x << "," << c.center.y << " r=" << c.radius);
        EXPECT_EQ(Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers).size(), c.expected);
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask, c.triggers), c.expected > 0);
    }
    std::array<Ref<Collider>, 2> buffer;
    // All six colliders touch this sphere, and the result is cut to the buffer's two places.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 100.0f, buffer), 2);
    // The half extent of 2.4 covers x = 1.6 to 6.4, again the boxes at 2, 4 and 6.
    EXPECT_EQ(Physics::OverlapBox({4, 0, 0}, {2.4f, 0.1f, 0.1f}, Quaternion::identity(), Physics::kAllLayers,
                                  QueryTriggerInteraction::Ignore)
                  .size(),
              3u);
    // In the gap between the first two boxes: straight it touches neither, turned 45 degrees its corners
    // reach into both.
    const Quaternion turn(0, std::sin(0.3926991f), 0, std::cos(0.3926991f));
    EXPECT_EQ(Physics::OverlapBox({1, 0, 0}, {0.45f, 0.3f, 0.3f}).size(), 0u);
    EXPECT_EQ(Physics::OverlapBox({1, 0, 0}, {0.45f, 0.3f, 0.3f}, turn).size(), 2u);
}

TEST_F(PhysicsTest, ShapeCastsStopAtTheFirstSurface)
{
    StaticBox("wall", {0, 0, 10}, {4, 4, 2});
    auto mesh = Place("mesh wall", {0, 0, 20});
    mesh->AddComponent<MeshCollider>()->SetSharedMesh(CubeMesh(4));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.collider->name(), "wall");
    // The wall's face is at z = 9, and the sphere's centre stops one radius before it. The contact
    // point lies on the face itself.
    EXPECT_NEAR(hit.distance, 8.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.0f, 0.02f);
    // The capsule lies across the path with the same radius, so it stops at the same distance as
    // the sphere.
    ASSERT_TRUE(Physics::CapsuleCast({-1, 0, 0}, {1, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 8.5f, 0.02f);
    // From behind the first wall the mesh wall is next; the wall the sphere starts in is skipped.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 10.5f}, 0.5f, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.collider->name(), "mesh wall");
    // The mesh wall's near face is at z = 18, so the centre travels 18 - 0.5 - 10.5 = 7.
    EXPECT_NEAR(hit.distance, 7.0f, 0.02f);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 100.0f).size(), 2u);
    // The limit of 8 ends half a unit before the contact at 8.5.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 8.0f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 1, 0}, hit, 100.0f));
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransform)
{
    auto box = StaticBox("box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // No step runs between the move and the next ray, so the query itself has to take the new
    // position into account.
    box->transform()->SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    box->gameObject()->SetLayer(5);
    // The box is now on layer 5 and the mask asks for layer 0 alone.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1 << 0));
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
    // The collider is switched on again before its object is switched off, so the next miss can
    // come from the object's state alone.
    box->SetEnabled(true);
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
}
