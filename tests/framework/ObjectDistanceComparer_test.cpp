/*
 * Checks that ray hits are ordered by how far their objects, not their hit points, lie from a
 * fixed origin, both through Compare and as a std::sort predicate.
 */
#include "framework/utils/ObjectDistanceComparer.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using engine::GameObject;
using engine::RaycastHit;
using engine::Ref;

// Sets the object's position and the hit point independently, so a test can make the two disagree.
RaycastHit HitOn(const char* pName, engine::Vector3 pObjectPosition, engine::Vector3 pHitPoint)
{
    const Ref<GameObject> go = GameObject::Create(pName);
    go->transform()->SetPosition(pObjectPosition);
    RaycastHit hit;
    hit.collider = go->AddComponent<engine::BoxCollider>();
    hit.point = pHitPoint;
    return hit;
}

TEST(ObjectDistanceComparer, OrdersHitsByTheirObjectsNotTheHitPoints)
{
    engine::TestRunner runner;
    runner.LoadScene([] {}, "Game");
    // The hit points say the opposite of the object positions.
    std::vector<RaycastHit> hits{HitOn("Far", {0, 0, 9}, {0, 0, 1}), HitOn("Near", {0, 0, 2}, {0, 0, 8}),
                                 HitOn("Middle", {0, 5, 0}, {0, 0, 0})};
    const TolvarEngine::ObjectDistanceComparer comparer({0, 0, 0});
    // The objects are 9 and 2 away, so Far sorts after Near, although its hit point is 1 away
    // against 8.
    EXPECT_EQ(comparer.Compare(hits[0], hits[1]), 1);
    EXPECT_EQ(comparer.Compare(hits[1], hits[0]), -1);
    EXPECT_EQ(comparer.Compare(hits[2], hits[2]), 0);
    std::sort(hits.begin(), hits.end(), comparer);
    std::vector<std::string> order;
    for (const RaycastHit& hit : hits)
        order.push_back(hit.gameObject()->name());
    // Object distances 2, 5 and 9 give this order; hit point distances would give Middle, Far,
    // Near.
    EXPECT_EQ(order, (std::vector<std::string>{"Near", "Middle", "Far"}));
}
} // namespace
