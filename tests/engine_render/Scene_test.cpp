/*
 * Drives a small scene through the render system and checks what would be drawn, with no real
 * graphics output. Tests place objects around one main camera, run a frame or build a view
 * directly, then read the resulting views and draw lists from the null renderer or from a
 * recording backend. The camera tests compare projections with values worked out by hand from a 60
 * degree view and a 1280 by 720 screen. Particle and fog tests at the end check numbers over time
 * and distance.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace engine;

namespace
{
// Every test starts with a fresh runner, an empty scene and one camera at the origin. The camera
// reference is declared after the runner, so it is released first.
class RenderScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runner = std::make_unique<TestRunner>(0.02f);
        runner->LoadScene([] {}, "Render");
        // The expected values below rest on this 16:9 shape, so changing it breaks the
        // hand-computed directions and the culling cases.
        Screen::ReportSize(1280, 720);
        auto go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
    }

    // Builds an object with a mesh filter and a renderer and returns the renderer; callers reach
    // the object through gameObject(). An empty material list is allowed and gives a renderer that
    // draws nothing.
    Ref<MeshRenderer> Drawn(const std::string& pName, std::shared_ptr<Mesh> pMesh,
                            std::vector<std::shared_ptr<Material>> pMaterials, int pLayer = 0)
    {
        auto go = GameObject::Create(pName);
        go->SetLayer(pLayer);
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(pMesh));
        auto renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(std::move(pMaterials));
        return renderer;
    }

    // All sub-meshes reuse the same three vertices, so their number changes the draw count but not
    // the bounds: 0 to 1 in x and y, flat in z.
    static std::shared_ptr<Mesh> Triangles(int pSubMeshes)
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        for (int i = 0; i < pSubMeshes; ++i) mesh->SetTriangles({0, 1, 2}, i);
        return mesh;
    }

    std::unique_ptr<TestRunner> runner;
    Ref<Camera> camera;
};

struct ScreenCase
{
    const char* name;
    Quaternion rotation;
    // In pixels from the bottom left corner, so y = 720 is the top edge.
    Vector3 screen;
    Vector3 direction; // expected, unnormalised
};
} // namespace

TEST_F(RenderScene, ScreenPointRayMatchesHandComputedDirections)
{
    // Also half the height of the view at depth 1, so a direction with z = 1 can use it directly
    // as its y.
    const float t = std::tan(30.0f * Mathf::Deg2Rad); // half of the 60 degree vertical view
    const float aspect = 1280.0f / 720.0f;
    // Sine and cosine of 45 degrees; with it in y and w the quaternion turns 90 degrees about y,
    // which takes +z to +x.
    const float h = std::sqrt(0.5f);
    // For the quarter width case, 320 of 1280 pixels is 0.25 of the width, halfway from the centre
    // to the left edge, hence half of -t * aspect.
    const ScreenCase cases[] = {
        {"centre", Quaternion::identity(), {640, 360, 0}, {0, 0, 1}},
        {"top right corner", Quaternion::identity(), {1280, 720, 0}, {t * aspect, t, 1}},
        {"bottom left corner", Quaternion::identity(), {0, 0, 0}, {-t * aspect, -t, 1}},
        {"quarter width", Quaternion::identity(), {320, 360, 0}, {-t * aspect * 0.5f, 0, 1}},
        {"turned to +x", Quaternion(0, h, 0, h), {640, 360, 0}, {1, 0, 0}},
        {"turned to +x, top edge", Quaternion(0, h, 0, h), {640, 720, 0}, {1, t, 0}},
    };
    // Away from the origin, so a ray that ignored the camera's position would fail the checks on
    // its start and on the way back to the screen.
    camera->transform()->SetPosition({1, 2, 3});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->transform()->SetRotation(c.rotation);
        const Ray ray = camera->ScreenPointToRay(c.screen);
        const Vector3 expected = c.direction.normalized();
        EXPECT_NEAR((ray.direction - expected).magnitude(), 0.0f, 1e-5f);
        // The ray starts on the near plane (0.3 in front along the view axis).
        const Vector3 forward = c.rotation * Vector3::forward();
        // The dot product measures depth, not distance: the corner ray starts about 0.46 from the
        // eye, yet only 0.3 in front of it.
        EXPECT_NEAR(Vector3::Dot(ray.origin - Vector3(1, 2, 3), forward), 0.3f, 1e-5f);
        // Back from the world: a point along the ray lands on the same pixel at its depth.
        const Vector3 far = ray.GetPoint(20.0f);
        const Vector3 screen = camera->WorldToScreenPoint(far);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-2f);
        // Screen z is depth as well. The point 20 units along the corner ray has a z of about
        // 13.2, because that ray leans away from the view axis.
        EXPECT_NEAR(screen.z, Vector3::Dot(far - Vector3(1, 2, 3), forward), 1e-3f);
    }
}

TEST_F(RenderScene, WorldToViewportOfKnownPoints)
{
    const float t = std::tan(30.0f * Mathf::Deg2Rad);
    struct Case
    {
        Vector3 world;
        Vector3 viewport;
    };
    // Viewport x and y run from 0 to 1 with the centre at 0.5, while z keeps the depth in world
    // units. At depth 10 the view reaches 10 * t = 5.77 upwards, so that height maps to y = 1.
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, 10 * t, 10}, {0.5f, 1.0f, 10}},
        {{10 * t * 1280.0f / 720.0f, 0, 10}, {1.0f, 0.5f, 10}},
        {{0, -5 * t, 5}, {0.5f, 0.0f, 5}},
    };
    for (const auto& c : cases)
    {
        const Vector3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR((v - c.viewport).magnitude(), 0.0f, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
        // The way back needs the depth in v.z; without it a viewport position would name a whole
        // ray instead of one point.
        EXPECT_NEAR((camera->ViewportToWorldPoint(v) - c.world).magnitude(), 0.0f, 1e-3f);
    }
    // An explicit aspect replaces the one from the screen. The point at x = 10 * t was at about
    // 0.78 in 16:9 and now sits on the right edge.
    camera->SetAspect(1.0f);
    EXPECT_NEAR(camera->WorldToViewportPoint({10 * t, 0, 10}).x, 1.0f, 1e-4f);
    EXPECT_TRUE(Camera::main() == camera);
}

TEST_F(RenderScene, NullRendererCountsWhatEachCameraDraws)
{
    auto shared = std::make_shared<Material>("Unlit/Color");
    auto other = std::make_shared<Material>("Transparent");
    // Everything here stays at the origin, right at the eye, and still counts as in view, so only
    // the state of each renderer, its materials and its layer decide the total.
    Drawn("one", Triangles(1), {shared});
    Drawn("two sub-meshes", Triangles(2), {shared, other});
    // Sub-meshes without a material of their own are skipped: three sub-meshes with one material
    // give one draw.
    Drawn("more sub-meshes than materials", Triangles(3), {shared});
    Drawn("disabled", Triangles(1), {shared})->SetEnabled(false);
    Drawn("inactive", Triangles(1), {shared})->gameObject()->SetActive(false);
    Drawn("no material", Triangles(1), {});
    Drawn("hidden layer", Triangles(1), {shared}, 9);
    // Clears the bit of layer 9 and leaves all others set, so this camera skips the object on the
    // hidden layer.
    camera->cullingMask = ~(1 << 9);
    // A skinned renderer holds its mesh itself and needs no filter.
    auto bow = GameObject::Create("bow")->AddComponent<SkinnedMeshRenderer>();
    bow->SetSharedMesh(Triangles(1));
    bow->SetSharedMaterial(shared);

    runner->RunFrames(1);
    const auto& frame = NullRenderer::Instance().lastFrame();
    ASSERT_EQ(frame.views.size(), 1u);
    // One for "one", two for the two sub-meshes, one for the mesh with a single material and one
    // for the bow.
    EXPECT_EQ(frame.drawCount(), 5);

    // Keeps its default culling mask, so it draws the same five plus the one on layer 9;
    // drawCount() adds up both views.
    auto second = GameObject::Create("Second")->AddComponent<Camera>();
    second->depth = 5;
    runner->RunFrames(1);
    EXPECT_EQ(NullRenderer::Instance().lastFrame().views.size(), 2u);
    EXPECT_EQ(NullRenderer::Instance().lastFrame().drawCount(), 5 + 6) << "the second camera sees layer 9";
}

TEST_F(RenderScene, TextureCamerasDrawFirstAndOnDemand)
{
    Drawn("thing", Triangles(1), {std::make_shared<Material>("Unlit/Color")});
    auto mirror = GameObject::Create("Mirror")->AddComponent<Camera>();
    // A depth of 10 does not move it behind the main camera, because having a target texture
    // decides the order first.
    mirror->depth = 10;
    mirror->targetTexture = std::make_shared<RenderTexture>(256, 128);
    runner->RunFrames(1);
    const auto& views = NullRenderer::Instance().lastFrame().views;
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].target, mirror->targetTexture) << "the texture camera draws before the screen one";
    EXPECT_EQ(views[0].pixelRect, Rect(0, 0, 256, 128));
    EXPECT_FALSE(views[1].target);
    // The shape comes from the 256 by 128 texture, not from the screen.
    EXPECT_NEAR(mirror->aspect(), 2.0f, 1e-6f);

    const auto frames = NullRenderer::Instance().frameCount();
    // A disabled camera can still be drawn by hand: Render() produces a frame of its own, holding
    // just this camera's view.
    mirror->SetEnabled(false);
    mirror->Render();
    EXPECT_EQ(NullRenderer::Instance().frameCount(), frames + 1);
    EXPECT_EQ(NullRenderer::Instance().lastFrame().views.size(), 1u);
    EXPECT_EQ(NullRenderer::Instance().lastFrame().drawCount(), 1);
}

struct CullCase
{
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 scale;
    bool drawn;
};

// Each case builds the view directly, without running a frame, and expects one draw or none for a
// single object placed by position and scale.
TEST_F(RenderScene, RenderersOutsideTheViewAreLeftOutOfTheDrawList)
{
    // The camera sits at the origin looking down +z (60 degrees, 16:9, clip 0.3..1000; orthographic size 5).
    const CullCase cases[] = {
        {"in front", false, {0, 0, 10}, {1, 1, 1}, true},
        {"behind", false, {0, 0, -10}, {1, 1, 1}, false},
        {"at the eye, inside the near distance", false, {0, 0, 0.1f}, {1, 1, 1}, true},
        {"beyond the far plane", false, {0, 0, 1200}, {1, 1, 1}, false},
        {"left of the view", false, {-40, 0, 10}, {1, 1, 1}, false},
        {"above the view", false, {0, 30, 10}, {1, 1, 1}, false},
        {"placed outside, scaled back into view", false, {30, 0, 10}, {-40, 1, 1}, true},
        {"orthographic in front", true, {0, 0, 10}, {1, 1, 1}, true},
        {"orthographic behind", true, {0, 0, -10}, {1, 1, 1}, false},
        {"orthographic far off to the side", true, {20, 0, 500}, {1, 1, 1}, false},
        {"orthographic near the edge", true, {8, 0, 500}, {1, 1, 1}, true},
    };
    auto material = std::make_shared<Material>("Unlit/Color");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->SetOrthographic(c.orthographic);
        auto renderer = Drawn(c.name, Triangles(1), {material});
        renderer->transform()->SetPosition(c.position);
        renderer->transform()->SetLocalScale(c.scale);
        EXPECT_EQ(RenderSystem::BuildView(*camera).draws.size(), c.drawn ? 1u : 0u);
        // Removed at once, so the next case does not count this object too.
        Object::DestroyImmediate(renderer->gameObject());
    }

    // Lines and particles have no mesh box and are always collected, wherever they are.
    auto line = GameObject::Create("beam behind")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{0, 0, -5}, {0, 0, -10}});
    EXPECT_EQ(RenderSystem::BuildView(*camera).lines.size(), 1u);
}

TEST_F(RenderScene, TextureCamerasCullWithTheirOwnShape)
{
    // At 10 in front, a 60 degree view is 10.26 wide each side at 16:9 and 11.55 at 2:1.
    auto material = std::make_shared<Material>("Unlit/Color");
    auto wideOnly = Drawn("seen only by the wide view", Triangles(1), {material});
    // The triangle spans 10.8 to 11.8 in x, so its left edge lies between the two half widths.
    wideOnly->transform()->SetPosition({10.8f, 0, 10});
    auto mirror = GameObject::Create("Mirror")->AddComponent<Camera>();
    mirror->targetTexture = std::make_shared<RenderTexture>(256, 128);
    runner->RunFrames(1);
    const auto& views = NullRenderer::Instance().lastFrame().views;
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].target, mirror->targetTexture);
    EXPECT_EQ(views[0].draws.size(), 1u) << "the 2:1 texture sees it";
    EXPECT_EQ(views[1].draws.size(), 0u) << "the 16:9 screen does not";
}

// Keeps what each frame asked for, in order, as the mesh and sub-mesh of each draw.
class RecordingBackend : public IRenderBackend
{
public:
    // Adds an entry even when nothing is drawn, so an empty frame can be told from no frame. Draws
    // of all views go into one list, and the copies keep their meshes alive until the list is
    // cleared.
    void DrawFrame(const RenderFrameData& pFrame) override
    {
        frames.emplace_back();
        for (const RenderView& view : pFrame.views)
            for (const DrawCommand& draw : view.draws)
                frames.back().push_back(draw);
    }
    std::vector<std::vector<DrawCommand>> frames;
};

struct ChangeCase
{
    const char* name;
    std::function<void()> change;
    // Compared by index, so the order counts. The pointers serve only to identify meshes and own
    // nothing.
    std::vector<std::pair<const Mesh*, int>> drawn; // in the frame after the change
};

// Runs a chain of changes on four renderers and checks the complete draw list after each one. The
// state carries over, so a case's expectation includes the effect of those before it.
TEST_F(RenderScene, WhatARendererDrawsFollowsItsMeshFilterAndMaterialsFromTheNextFrame)
{
    RecordingBackend backend;
    RenderSystem::SetBackend(&backend);
    auto material = std::make_shared<Material>("Unlit/Color");
    auto parent = GameObject::Create("parent");
    // Offset and turned, so the children's world matrices differ from their local ones and a draw
    // using local values would be noticed.
    parent->transform()->SetPosition({1, 2, 20});
    parent->transform()->SetEulerAngles({0, 30, 0});

    // Starts empty, as a chunk's part without water does.
    auto filling = std::make_shared<Mesh>();
    // This variable holds the object, whereas behindRenderer, lateFilter and lateMaterials hold
    // the renderers themselves.
    auto fillingRenderer = GameObject::Create("filling", parent->transform());
    fillingRenderer->transform()->SetLocalPosition({3, 0, 1});
    fillingRenderer->AddComponent<MeshFilter>()->SetSharedMesh(filling);
    fillingRenderer->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // Behind the camera while empty and after it is filled.
    auto behind = std::make_shared<Mesh>();
    auto behindRenderer = Drawn("behind", behind, {material});
    behindRenderer->transform()->SetPosition({0, 0, -30});
    // A renderer without a filter, and one without materials.
    auto lateFilter = GameObject::Create("late filter", parent->transform())->AddComponent<MeshRenderer>();
    lateFilter->SetSharedMaterial(material);
    // Two sub-meshes but one material, so only sub-mesh 0 is expected below.
    auto lateMesh = Triangles(2);
    auto lateMaterials = Drawn("late materials", Triangles(1), {});

    // Changes the mesh in place without touching any filter or renderer, so the new content has to
    // be picked up from the mesh itself.
    const auto fill = [](Mesh& pMesh)
    {
        pMesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        pMesh.SetTriangles({0, 1, 2}, 0);
    };
    // Draws are expected in the order the renderers were created, not by depth: in the "materials
    // set" case the squared distances are about 396, 405 and 0. The mesh pointers are read while
    // this list is built, before a later case destroys the filter they come from.
    const std::vector<ChangeCase> cases = {
        {"nothing to draw yet", [] {}, {}},
        {"empty meshes filled", [&] { fill(*filling); fill(*behind); }, {{filling.get(), 0}}},
        {"filter added", [&] { lateFilter->gameObject()->AddComponent<MeshFilter>()->SetSharedMesh(lateMesh); },
         {{filling.get(), 0}, {lateMesh.get(), 0}}},
        {"materials set", [&] { lateMaterials->SetSharedMaterial(material); },
         {{filling.get(), 0}, {lateMesh.get(), 0}, {lateMaterials->GetComponent<MeshFilter>()->sharedMesh().get(), 0}}},
        {"a mesh emptied, another moved into view",
         [&]
         {
             filling->Clear();
             // The mesh was filled earlier but stayed out of view; moving its object is enough to
             // bring it into the list.
             behindRenderer->transform()->SetPosition({0, 0, 30});
         },
         {{behind.get(), 0}, {lateMesh.get(), 0}, {lateMaterials->GetComponent<MeshFilter>()->sharedMesh().get(), 0}}},
        {"a filter's mesh taken away, another's filter destroyed",
         [&]
         {
             // Both renderers keep their material and stay enabled; losing the mesh or the filter
             // alone must end their draws.
             lateFilter->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
             Object::DestroyImmediate(lateMaterials->GetComponent<MeshFilter>());
         },
         {{behind.get(), 0}}},
        {"the emptied mesh filled again", [&] { fill(*filling); }, {{filling.get(), 0}, {behind.get(), 0}}},
    };
    for (const ChangeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change();
        runner->RunFrames(1);
        ASSERT_FALSE(backend.frames.empty());
        const std::vector<DrawCommand>& frame = backend.frames.back();
        // Stops here on a mismatch, since the loop below indexes both lists with the same i.
        ASSERT_EQ(frame.size(), c.drawn.size());
        const Vector3 eye = camera->transform()->position();
        for (std::size_t i = 0; i < frame.size(); ++i)
        {
            EXPECT_EQ(frame[i].mesh.get(), c.drawn[i].first) << i;
            EXPECT_EQ(frame[i].subMesh, c.drawn[i].second) << i;
            EXPECT_EQ(frame[i].material, material) << i;
            // Placed and sorted by the object's own matrix and position, bit for bit.
            const Ref<Transform> placed = fillingRenderer->transform();
            // Finds the object that each draw belongs to by its mesh; what matches none of the
            // three is the "late materials" object.
            const Transform* where = frame[i].mesh == filling ? placed.Get()
                                     : frame[i].mesh == behind ? behindRenderer->transform().Get()
                                     : frame[i].mesh == lateMesh ? lateFilter->transform().Get()
                                                                 : lateMaterials->transform().Get();
            // Compares bytes, so a matrix recomputed with even a tiny rounding difference fails.
            EXPECT_EQ(std::memcmp(&frame[i].model, &where->localToWorldMatrix(), sizeof(Matrix4x4)), 0) << i;
            // Depth is the squared distance to the eye: the late filter at (1, 2, 20) gives 1 + 4
            // + 400 = 405.
            EXPECT_EQ(frame[i].depth, (where->position() - eye).sqrMagnitude()) << i;
        }
    }

    // The system holds nothing of a frame once the backend has drawn it.
    std::weak_ptr<Mesh> gone = behind;
    // Drops the remaining owners one by one: the filter, the local pointer and the recorded draws.
    // The list of cases has only raw pointers and references, so a mesh still alive afterwards
    // would be held by the engine.
    behindRenderer->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    behind.reset();
    backend.frames.clear();
    EXPECT_TRUE(gone.expired());
    runner->RunFrames(1);
    // Only the refilled mesh is left to draw.
    EXPECT_EQ(backend.frames.back().size(), 1u);
    // The backend is a local variable, so its address must not stay registered after the test.
    RenderSystem::SetBackend(nullptr);
}

// Asking for material() or mesh() gives the renderer or filter its own copy, while the shared
// accessors return the common object.
TEST_F(RenderScene, PerRendererMaterialLeavesTheSharedOneAlone)
{
    auto shared = std::make_shared<Material>("Unlit/Color");
    auto a = Drawn("a", Triangles(1), {shared});
    auto b = Drawn("b", Triangles(1), {shared});
    a->material()->color(Color::red());
    EXPECT_EQ(a->material(), a->sharedMaterial()) << "the instance is now this renderer's material";
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(b->sharedMaterial()->color(), Color::white());
    // Set after the split, so b sees the change through the shared material while a's copy still
    // answers with the default 0.
    shared->SetFloat("_Glow", 2.0f);
    EXPECT_EQ(b->sharedMaterial()->GetFloat("_Glow"), 2.0f);
    EXPECT_EQ(a->sharedMaterial()->GetFloat("_Glow"), 0.0f);

    auto filter = a->GetComponent<MeshFilter>();
    const auto original = filter->sharedMesh();
    filter->mesh()->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}});
    EXPECT_EQ(original->vertices()[1], Vector3(0, 1, 0)) << "the filter's own mesh is a copy";
}

TEST_F(RenderScene, LinesAndParticlesReachTheFrame)
{
    auto line = GameObject::Create("beam")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{0, 0, 0}, {0, 0, 5}});
    line->SetWidth(0.1f, 0.05f);
    auto particles = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    // Without this, playing on its own could add to the seven particles emitted by hand.
    particles->main.playOnAwake = false;
    particles->Emit(7);
    runner->RunFrames(1);
    const auto& view = NullRenderer::Instance().lastFrame().views.at(0);
    ASSERT_EQ(view.lines.size(), 1u);
    EXPECT_EQ(view.lines[0].points.size(), 2u);
    EXPECT_FLOAT_EQ(view.lines[0].endWidth, 0.05f);
    ASSERT_EQ(view.particles.size(), 1u);
    EXPECT_EQ(view.particles[0].particles.size(), 7u);
}

// Each Simulate call starts again from time zero instead of continuing. That is why 0.1 s shows
// the first burst, 0.7 s only the second, and 0.4 s the first again; a running total of 1.2 s
// would have outlived both.
TEST_F(RenderScene, ParticleBurstsLifetimesAndGravity)
{
    auto ps = GameObject::Create("dust")->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->main.startLifetime = 0.5f;
    ps->main.startSpeed = 0.0f;
    ps->main.gravityModifier = 1.0f;
    ps->main.maxParticles = 12;
    // With no radius and no start speed, particles begin at rest at the origin, so their height
    // later comes from gravity alone.
    ps->shape.radius = 0.0f;
    ps->emission.rateOverTime = 0.0f;
    // Pairs of time in seconds and number of particles.
    ps->emission.bursts = {{0.0f, 10}, {0.6f, 5}};

    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPaused());
    ps->Simulate(0.7f);
    EXPECT_EQ(ps->particleCount(), 5) << "the first burst died at 0.5 s, the second came at 0.6 s";
    ps->Simulate(0.4f);
    ASSERT_EQ(ps->particleCount(), 10);
    // Falling from rest for 0.4 s under full gravity.
    EXPECT_NEAR(ps->particles()[0].position.y, -0.5f * 9.81f * 0.16f, 0.1f);

    ps->Clear();
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 12) << "capped by maxParticles";
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // The cycle lasts 1 s and the last burst dies at 1.1 s, so after 2 s both the playing state
    // and the particles must be gone.
    runner->RunSeconds(2.0f);
    EXPECT_FALSE(ps->isPlaying()) << "a finished cycle that does not loop ends";
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(RenderSettings, LinearFogRisesFromStartToEnd)
{
    // Fog settings are static and shared by the whole program, so they are reset before and after.
    RenderSettings::Reset();
    EXPECT_EQ(RenderSettings::FogAmount(50.0f), 0.0f) << "fog off";
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 30.0f;
    // Halfway between 10 and 30 gives (20 - 10) / (30 - 10) = 0.5; distances outside that range
    // are held at 0 or 1.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {10.0f, 0.0f}, {20.0f, 0.5f}, {30.0f, 1.0f}, {90.0f, 1.0f}};
    for (auto [distance, amount] : cases) EXPECT_NEAR(RenderSettings::FogAmount(distance), amount, 1e-5f) << distance;
    RenderSettings::Reset();
}
