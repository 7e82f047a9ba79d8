/*
 * Exercises mesh decals from three sides: cutting target triangles against a cube, queueing
 * requests in a manager, and placing a decal from a pointer press. The helpers build a target out
 * of loose triangles and run a cutter over it, and one table of triangles with expected counts and
 * areas feeds most of the cases. A cutter takes its targets in the constructor and yields
 * vertices, indices and texture coordinates once GetDecalRenderer has run. The manager tests add
 * the per-decal offset and the limit on running threads, and the last test drives the whole chain
 * through scripted input.
 */
#include "support/ScriptedRunner.h"

#include "framework/decals/CDecalManager.h"
#include "framework/decals/CDecalMeshCutter.h"
#include "framework/decals/CDecalPlanes.h"
#include "framework/decals/OrrinTesting.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace TolvarEngine;
using engine::GameObject;
using engine::Object;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace
{
using Triangle = std::array<Vector3, 3>;

// A target whose mesh holds the given triangles, each corner with the triangle's own face normal.
Ref<engine::Transform> Target(const std::vector<Triangle>& pTriangles, Vector3 pPosition = {0, 0, 0},
                              Quaternion pRotation = Quaternion::identity())
{
    auto go = GameObject::Create("Wall");
    go->transform()->SetPositionAndRotation(pPosition, pRotation);
    std::vector<Vector3> vertices, normals;
    std::vector<int> indices;
    for (const Triangle& t : pTriangles)
    {
        // The winding decides the normal: (-1,-1,0), (-1,1,0), (1,-1,0) has edges (0,2,0) and
        // (2,0,0), whose cross product is (0,0,-4), so the normal is -z. Swapping two corners
        // would turn the face to +z and change the expected surface offsets.
        const Vector3 n = Vector3::Cross(t[1] - t[0], t[2] - t[0]).normalized();
        for (const Vector3& v : t)
        {
            // The index is taken before the push, so it names the vertex about to be added.
            // Corners are not shared between triangles, which lets neighbours keep different
            // normals.
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(v);
            normals.push_back(n);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTriangles(indices, 0);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    return go->transform();
}

float Area(const std::vector<Vector3>& pVerts)
{
    // Reads the list as consecutive groups of three and sums half the cross product of two edges.
    // The sum does not depend on how a clipped polygon was split into triangles, so a test can
    // check the area without fixing the split.
    float area = 0;
    for (std::size_t i = 0; i + 2 < pVerts.size(); i += 3)
        area += 0.5f * Vector3::Cross(pVerts[i + 1] - pVerts[i], pVerts[i + 2] - pVerts[i]).magnitude();
    return area;
}

// A decal cube of half edge 1 around the origin, looking along +z into a wall in the z = 0 plane.
CDecalMeshCutter Cut(const std::vector<Ref<engine::Transform>>& pTargets, float pOffset = 0.001f)
{
    CDecalMeshCutter cutter(pTargets, {0, 0, 0}, Quaternion::identity(), nullptr, 1.0f, pOffset);
    // The cut happens in this call, so it has to come before the result arrays are read. Callers
    // of Cut receive a cutter that is already filled.
    cutter.GetDecalRenderer();
    return cutter;
}

// One row of the clipping table. Other tests pick rows by index, so inserting or reordering rows
// changes what those tests cut.
struct CutCase
{
    const char* name;
    Triangle triangle;
    /// Output triangles; 0 with a positive area: not checked.
    std::size_t triangles;
    // Area left inside the cube. In the second row the triangle has area 0.5 and the face x = 1
    // cuts off a half-scale tip of 0.125, leaving 0.375; in the third row only such a tip remains.
    float area;
};

// Wound to face -z, towards the side the decal comes from.
const CutCase kCutCases[] = {
    {"corners on the faces count as inside", {{{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}}}, 1, 2.0f},
    {"one corner out of one face gives two triangles",
     {{{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {1.5f, 0, 0}}},
     2,
     0.375f},
    {"two corners out of one face shrink the triangle",
     {{{0.5f, 0, 0}, {1.5f, 0.5f, 0}, {1.5f, -0.5f, 0}}},
     1,
     0.125f},
    {"wholly outside one face gives nothing, though it crosses others",
     {{{1.5f, -3, 0}, {1.5f, 3, 0}, {3, 0, 0}}},
     0,
     0.0f},
    {"crossing a corner of the cube is clipped by both faces", {{{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}}, 0, 1.0f},
};
} // namespace

TEST(DecalCutter, TrianglesAreKeptClippedOrDroppedAtTheCubeFaces)
{
    engine::TestRunner runner;
    for (const CutCase& c : kCutCases)
    {
        SCOPED_TRACE(c.name);
        const Ref<engine::Transform> target = Target({c.triangle});
        const CDecalMeshCutter cutter = Cut({target});
        const auto& verts = cutter.FinalVerts();
        // The last row has 0 triangles but area 1, so its count is skipped: the square from (0,0)
        // to (1,1) may be split in more than one way. A row with area 0 still has to give an empty
        // list.
        if (c.triangles > 0 || c.area == 0.0f)
        {
            ASSERT_EQ(verts.size(), 3 * c.triangles);
        }
        // A fatal check, because the loop below indexes both arrays with the same i. The indices
        // must simply count up, as output vertices are not shared either.
        ASSERT_EQ(cutter.FinalIndicies().size(), verts.size());
        for (std::size_t i = 0; i < verts.size(); ++i)
        {
            EXPECT_EQ(cutter.FinalIndicies()[i], static_cast<int>(i));
            // The cube is centred on the origin with half edge 1, so each coordinate has to stay
            // within 1, plus a small tolerance for rounding at the clip.
            for (float axis : {verts[i].x, verts[i].y, verts[i].z})
                EXPECT_LE(std::fabs(axis), 1.0f + 1e-5f);
        }
        EXPECT_NEAR(Area(verts), c.area, 1e-4f);
        // Every piece faces the way the source triangle faces (-z), walls included.
        for (std::size_t i = 0; i + 2 < verts.size(); i += 3)
        {
            const Vector3 facing = Vector3::Cross(verts[i + 1] - verts[i], verts[i + 2] - verts[i]);
            // A piece without area has no direction to test. Such pieces are possible in the last
            // row, where the source edge passes exactly through the cube corner (1,1).
            if (facing.magnitude() > 1e-6f)
            {
                EXPECT_LT(facing.z, 0.0f) << "triangle " << i / 3;
            }
        }
        Object::DestroyImmediate(target->gameObject());
    }
}

TEST(DecalCutter, TouchingTriangleIsEmittedUnchangedWithTheCubeFaceAsTextureSpace)
{
    engine::TestRunner runner;
    const CDecalMeshCutter cutter = Cut({Target({kCutCases[0].triangle})});
    const std::vector<Vector3> want = {{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}};
    ASSERT_EQ(cutter.FinalVerts().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(cutter.FinalVerts()[i], want[i]);
    // Position maps to texture space as (v + 1) / 2 on x and y for this cube: -1 becomes 0 and 1
    // becomes 1, so the corner (-1,1) gets (0,1).
    const std::vector<engine::Vector2> uvs = {{0, 0}, {0, 1}, {1, 0}};
    ASSERT_EQ(cutter.FinalUvs().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(cutter.FinalUvs()[i].x, uvs[i].x, 1e-6f);
        EXPECT_NEAR(cutter.FinalUvs()[i].y, uvs[i].y, 1e-6f);
    }
}

TEST(DecalCutter, TargetPlacementIsTakenAtRequestTime)
{
    engine::TestRunner runner;
    // The same wall triangle, on a target turned half round about y and moved: in world space it is the wall
    // of the first case again.
    const Triangle local = {{{1, -1, 0}, {1, 1, 0}, {-1, -1, 0}}};
    // The half turn about y negates x and z: (1,-1,0) becomes (-1,-1,0), and the move puts it at z
    // = 0.5. The local normal +z turns to -z along with it, so the wall faces the decal again.
    const Ref<engine::Transform> target = Target({local}, {0, 0, 0.5f}, Quaternion::Euler(0, 180, 0));
    // Built by hand instead of through Cut, because the target has to move between construction
    // and the cutting call. The cube sits at z = 0.5, in the plane of the moved wall.
    CDecalMeshCutter cutter({target}, {0, 0, 0.5f}, Quaternion::identity(), nullptr, 1.0f, 0.001f);
    target->SetPosition({100, 0, 0}); // moving it afterwards changes nothing
    cutter.GetDecalRenderer();
    ASSERT_EQ(cutter.FinalVerts().size(), 3u);
    EXPECT_EQ(cutter.FinalVerts()[0], Vector3(-1, -1, 0.5f));
    EXPECT_NEAR(Area(cutter.FinalVerts()), 2.0f, 1e-4f);
}

TEST(DecalCutter, SeveralTargetsAreEachCutOnce)
{
    engine::TestRunner runner;
    const Ref<engine::Transform> left = Target({kCutCases[1].triangle});
    // Moving this triangle by -1 in x brings its corners to x = -0.5 and 0.5, so it lies wholly
    // inside the cube and passes unclipped, while the left one is clipped at x = 1.
    const Ref<engine::Transform> right = Target({kCutCases[2].triangle}, {-1.0f, 0, 0});
    const CDecalMeshCutter both = Cut({left, right});
    const CDecalMeshCutter onlyLeft = Cut({left});
    const CDecalMeshCutter onlyRight = Cut({right});
    // The left target gives two triangles and the right one gives one, so nine vertices are
    // expected. Comparing the whole list also fixes the order: results follow the order of the
    // targets.
    std::vector<Vector3> joined = onlyLeft.FinalVerts();
    joined.insert(joined.end(), onlyRight.FinalVerts().begin(), onlyRight.FinalVerts().end());
    EXPECT_EQ(both.FinalVerts(), joined);
}

TEST(DecalCutter, SurfaceOffsetFollowsTheMeanNormalOrTheDecalsForwardAxis)
{
    engine::TestRunner runner;
    // A wholly inside triangle: its normal (-z) times the offset.
    EXPECT_EQ(Cut({Target({kCutCases[0].triangle})}, 0.002f).SurfaceOffset(), Vector3(0, 0, -0.002f));
    // Only a clipped triangle: nothing to average, against the decal's forward axis.
    EXPECT_EQ(Cut({Target({kCutCases[1].triangle})}, 0.002f).SurfaceOffset(), Vector3(0, 0, -0.002f));
    // Nothing met the cube: no object is made, and nothing divides by zero.
    CDecalMeshCutter nothing = Cut({Target({kCutCases[3].triangle})}, 0.002f);
    EXPECT_TRUE(std::isfinite(nothing.SurfaceOffset().z));
    EXPECT_FALSE(nothing.CreateDecal());
    // A target without a mesh cuts nothing.
    EXPECT_TRUE(Cut({GameObject::Create("Empty")->transform()}).FinalVerts().empty());
}

TEST(DecalManager, OffsetStepsAndWrapsAround)
{
    CDecalManager manager;
    std::vector<float> offsets;
    // Each call to offset hands out the next value and advances the manager, so the values are
    // collected once and checked afterwards.
    for (int i = 0; i < 200; ++i)
        offsets.push_back(manager.offset());
    EXPECT_FLOAT_EQ(offsets[0], 0.0001f);
    // The first ten values climb by 0.0001 up to 0.001; from there the step is 0.0002, giving
    // 0.0012 and 0.0014.
    EXPECT_NEAR(offsets[9], 0.001f, 1e-7f);
    EXPECT_LE(offsets[9], 0.001f);
    EXPECT_NEAR(offsets[10], 0.0012f, 1e-7f);
    EXPECT_NEAR(offsets[11], 0.0014f, 1e-7f);
    for (float o : offsets)
    {
        EXPECT_GT(o, 0.0f);
        EXPECT_LE(o, CDecalManager::kMaxOffset);
    }
    // It came round again.
    EXPECT_GT(std::count(offsets.begin(), offsets.end(), offsets[0]), 1);
}

TEST(DecalManager, WithoutThreadsTheDecalExistsWhenAddDecalReturns)
{
    engine::TestRunner runner;
    Ref<CDecalManager> manager;
    Ref<engine::Transform> wall;
    runner.LoadScene(
        [&]
        {
            manager = GameObject::Create("Decals")->AddComponent<CDecalManager>();
            wall = Target({kCutCases[0].triangle});
        });
    runner.Step();
    auto material = std::make_shared<engine::Material>("Transparent");
    const Ref<GameObject> decal = manager->AddDecal(wall, {0, 0, 0}, Quaternion::identity(), material, 1.0f);
    ASSERT_TRUE(decal);
    EXPECT_EQ(decal->name(), "Decal");
    // The first offset of a new manager, 0.0001, times the wall normal -z, added to the requested
    // position at the origin.
    EXPECT_EQ(decal->transform()->position(), Vector3(0, 0, -0.0001f));
    EXPECT_EQ(decal->transform()->rotation(), Quaternion::identity());
    const auto mesh = decal->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 3);
    EXPECT_EQ(mesh->uv().size(), 3u);
    EXPECT_EQ(decal->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
    EXPECT_EQ(manager->QueuedCount(), 0u);
}

TEST(DecalManager, ThreadedRequestsStartInOrderAsSlotsFreeAndAllBecomeObjects)
{
    engine::TestRunner runner;
    Ref<CDecalManager> manager;
    Ref<engine::Transform> wall;
    runner.LoadScene(
        [&]
        {
            manager = GameObject::Create("Decals")->AddComponent<CDecalManager>();
            manager->threadCount = 2;
            wall = Target({kCutCases[0].triangle, kCutCases[1].triangle});
        });
    auto decals = []
    {
        int count = 0;
        // The wall carries a MeshFilter as well, so the objects are told apart by name.
        for (const auto& filter : Object::FindObjectsOfType<engine::MeshFilter>())
            count += filter->gameObject()->name() == "Decal" ? 1 : 0;
        return count;
    };
    // With threads in use AddDecal returns an empty reference, and the request stays queued until
    // a frame runs.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(manager->AddDecal(wall, {0, 0, 0}, Quaternion::identity(), nullptr, 1.0f));
    EXPECT_EQ(manager->QueuedCount(), 3u);
    runner.Step();
    // One frame fills both slots, leaving the third request in the queue.
    EXPECT_EQ(manager->RunningCount(), 2);
    EXPECT_EQ(manager->QueuedCount(), 1u);
    const bool done = runner.RunUntil(
        [&]
        {
            const int made = decals();
            // At each poll a request is in exactly one state, made, running or queued, so the
            // three counts add up to 3. A lost or doubled request breaks the sum even if the final
            // count came out right.
            EXPECT_EQ(made + manager->RunningCount() + static_cast<int>(manager->QueuedCount()), 3);
            // The third waits for a slot: it can only have started once an earlier one was collected.
            if (manager->QueuedCount() == 0)
            {
                EXPECT_GE(made, 1);
            }
            return made == 3;
        },
        10'000'000);
    EXPECT_TRUE(done);
    EXPECT_EQ(manager->RunningCount(), 0);
}

TEST(OrrinTesting, APointerPressPlacesADecalWhereTheRayHits)
{
    vmtest::ScriptedRunner runner;
    engine::ScriptedInputSource& pointer = runner.input();
    Ref<OrrinTesting> tester;
    runner.LoadScene(
        [&]
        {
            auto camera = GameObject::Create("Camera");
            camera->SetTag("MainCamera");
            camera->transform()->SetPosition({0, 0, -10});
            camera->AddComponent<engine::Camera>();
            // A thin wall whose drawn face lies inside its collider.
            const Ref<engine::Transform> wall =
                Target({{{{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}}}, {{{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}}});
            // The box is 0.02 deep, so its front face lies at z = -0.01 while the drawn triangles
            // lie at z = 0. The ray meets the collider, not the mesh.
            wall->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.02f});
            auto manager = GameObject::Create("Decals")->AddComponent<CDecalManager>();
            tester = GameObject::Create("Tester")->AddComponent<OrrinTesting>();
            tester->dm = manager;
            // The hit point is 0.01 in front of the drawn face, far less than this size, so the
            // decal cube still reaches the triangles.
            tester->size = 0.25f;
            tester->m = std::make_shared<engine::Material>("Transparent");
        });
    auto decals = []
    {
        int count = 0;
        for (const auto& filter : Object::FindObjectsOfType<engine::MeshFilter>())
            count += filter->gameObject()->name() == "Decal" ? 1 : 0;
        return count;
    };
    pointer.MouseMove(0, {640, 360});
    runner.RunFrames(2); // the pointer over the wall, no press: nothing
    EXPECT_EQ(decals(), 0);
    // The first argument is the frame: frames 0 and 1 have run by now, the press falls in the next
    // Step and the release in the frame after it.
    pointer.MouseButtonDown(2, 0);
    pointer.MouseButtonUp(3, 0);
    runner.Step();
    ASSERT_EQ(decals(), 1);
    EXPECT_NEAR(tester->transform()->position().z, -0.01f, 1e-4f);
    // The tester looks into the wall, along +z, against the surface normal.
    EXPECT_NEAR(tester->transform()->forward().z, 1.0f, 1e-5f);
    runner.RunFrames(3); // held and released: no more
    EXPECT_EQ(decals(), 1);
}
