#include "VoxelTestGrids.h"

#include "voxel_objects/meshing/ColliderBaker.h"
#include "voxel_objects/meshing/GreedyMesher.h"

#include "engine/physics/BakedMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Shardwork;

namespace
{
std::shared_ptr<engine::Mesh> BuildingMesh()
{
    // A box with a hole through it, so the bake has real work.
    const auto grid = voxeltest::Grid({12, 12, 12}, [](int x, int, int z)
                                      { return Voxel(0, !(x > 3 && x < 8 && z > 3 && z < 8)); });
    GreedyMesher mesher(0.25f, *grid);
    mesher.Prepare(*grid);
    return mesher.CreateMeshInstantly();
}

class ColliderBaking : public ::testing::Test
{
protected:
    engine::TestRunner runner;
};
} // namespace

TEST_F(ColliderBaking, ColliderTakesTheMeshBakedOnAWorker)
{
    auto collider = engine::GameObject::Create("building")->AddComponent<engine::MeshCollider>();
    ColliderBaker baker;
    EXPECT_TRUE(baker.isCompleted());
    auto mesh = BuildingMesh();
    const int triangles = mesh->indexCount() / 3;
    baker.BakeCollider(collider, mesh);
    // The owner drops its mesh while the bake may still run: the job keeps it alive.
    const std::weak_ptr<engine::Mesh> watch = mesh;
    mesh.reset();
    while (!baker.isCompleted())
        std::this_thread::yield();
    baker.FinishBaking();
    ASSERT_EQ(collider->sharedMesh(), watch.lock());
    ASSERT_TRUE(collider->bakedMesh());
    EXPECT_EQ(collider->bakedMesh()->triangleCount(), triangles);
}

TEST_F(ColliderBaking, MissingPartsScheduleNothingAndDisposeCompletesTheBake)
{
    auto collider = engine::GameObject::Create("building")->AddComponent<engine::MeshCollider>();
    ColliderBaker baker;
    baker.BakeCollider({}, BuildingMesh());
    baker.BakeCollider(collider, nullptr);
    EXPECT_TRUE(baker.isCompleted());
    EXPECT_FALSE(baker.mesh);

    std::weak_ptr<engine::Mesh> watch;
    {
        auto mesh = BuildingMesh();
        watch = mesh;
        baker.BakeCollider(collider, std::move(mesh));
    }
    baker.Dispose();
    EXPECT_TRUE(baker.isCompleted());
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(collider->sharedMesh());
    baker.BakeCollider(collider, BuildingMesh());
    EXPECT_TRUE(baker.isCompleted()); // a disposed baker bakes nothing
}

TEST_F(ColliderBaking, ADestroyedColliderIsSkippedWhenTheBakeEnds)
{
    auto object = engine::GameObject::Create("building");
    auto collider = object->AddComponent<engine::MeshCollider>();
    ColliderBaker baker;
    baker.BakeCollider(collider, BuildingMesh());
    engine::Object::DestroyImmediate(object);
    baker.FinishBaking();
    EXPECT_FALSE(baker.collider);
}

TEST_F(ColliderBaking, ABakeReplacedBeforeItIsTakenLeavesNothingCached)
{
    // A unit back in its pool forgets its bake while the baker keeps it; the next grid's bake replaces it,
    // and a cooked mesh no collider will ever be given must not stay in the physics cache.
    for (const bool waitForTheFirst : {false, true})
    {
        auto collider = engine::GameObject::Create("building")->AddComponent<engine::MeshCollider>();
        ColliderBaker baker;
        const auto first = BuildingMesh();
        baker.BakeCollider(collider, first);
        while (waitForTheFirst && !baker.isCompleted())
            std::this_thread::yield();
        const auto second = BuildingMesh();
        baker.BakeCollider(collider, second);
        baker.FinishBaking();
        EXPECT_EQ(collider->sharedMesh(), second) << waitForTheFirst;
        EXPECT_FALSE(engine::Physics::TakeBakedMesh(*first, collider->convex())) << waitForTheFirst;
    }
}
