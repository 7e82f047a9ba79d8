/*
 * Renders small made-up scenes into a hidden window and judges the renderer by the pixels read
 * back and by the statistics a draw returns. A window fixture opens the context and starts the
 * renderer; fixtures of three sizes build on it, and tests using them are skipped where there is
 * no display. The early tests check plain colours and counts. Later ones draw the same frame with
 * an optimisation off, as the reference, and then on, and ask for identical bytes. The renderer's
 * switches persist between draws, so each comparison sets the ones it depends on before drawing.
 */
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlBackend.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

using namespace engine;

namespace
{
// A hidden window of pWidth x pHeight with the renderer ready on its context.
template <int pWidth, int pHeight> class GlWindowTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = pWidth, kHeight = pHeight;

    // A skip or a failed ASSERT here also keeps the test body from running, so the tests can take
    // an open window and a started renderer for granted.
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        std::string error;
        ASSERT_TRUE(window.Open(kWidth, kHeight, "test", false, error)) << error;
        ASSERT_TRUE(renderer.Init(error)) << error;
    }

    // Declared before the renderer and therefore destroyed after it, so the window still exists
    // while the renderer is torn down.
    DesktopWindow window;
    GlRenderer renderer;
};

class GlRendererTest : public GlWindowTest<64, 64>
{
protected:
    // Four bytes a pixel, row after row: in the 64-wide window pixel (32, 32) starts at byte (32 *
    // 64 + 32) * 4 = 8320.
    std::array<int, 4> PixelAt(int x, int y)
    {
        int w = 0, h = 0;
        auto pixels = window.ReadPixels(w, h);
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    // A camera at the origin looking down +z at a unit quad 3 units away.
    RenderFrame Frame()
    {
        RenderFrame frame;
        frame.view = Matrix4x4::identity();
        // At depth 3 the view reaches 3 * tan(30) = 1.73 to each side, so a quad reaching 1 covers
        // the middle 58 percent of the window and leaves its border clear.
        frame.projection = Matrix4x4::Perspective(60, 1, 0.1f, 100);
        frame.clearColor = Color(0, 0, 1);
        return frame;
    }

    static std::shared_ptr<Mesh> Quad(float z, bool clockwise = true)
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}});
        mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Seen from the origin, the corners run bottom left, top left, top right, bottom right.
        // Swapping the last two indices of each triangle turns the winding round and leaves the
        // positions alone.
        if (clockwise) mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
        else mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
        return mesh;
    }
};
} // namespace

TEST_F(GlRendererTest, DrawsClockwiseFacesAndCullsTheBackOnes)
{
    auto front = Quad(3);
    Material red("Unlit/Color");
    red.color(Color(1, 0, 0));
    RenderFrame frame = Frame();
    // The draw item holds plain pointers, so the mesh and the material must outlive the draw.
    frame.opaque.push_back({front.get(), 0, &red, Matrix4x4::identity(), 0});
    RenderStats stats = renderer.Draw(frame, kWidth, kHeight);
    EXPECT_EQ(stats.drawCalls, 1);
    auto centre = PixelAt(32, 32);
    EXPECT_GT(centre[0], 100); // lit by ambient and the sun, still red
    // The clear colour is pure blue, so no blue here means that the quad covered the pixel.
    EXPECT_EQ(centre[2], 0);

    auto back = Quad(3, false);
    RenderFrame culled = Frame();
    culled.opaque.push_back({back.get(), 0, &red, Matrix4x4::identity(), 0});
    renderer.Draw(culled, kWidth, kHeight);
    EXPECT_EQ(PixelAt(32, 32), (std::array<int, 4>{0, 0, 255, 255}));

    // A sub-mesh the mesh does not have draws nothing.
    for (const int subMesh : {-1, 1})
    {
        RenderFrame missing = Frame();
        missing.opaque.push_back({front.get(), subMesh, &red, Matrix4x4::identity(), 0});
        // The quad has just sub-mesh 0, so -1 and 1 are the nearest indices outside the range on
        // either side.
        EXPECT_EQ(renderer.Draw(missing, kWidth, kHeight).drawCalls, 0) << subMesh;
    }
}

// Two things at once: fog reaches its full colour at fogEnd, and a mesh or texture is sent to the
// graphics card again only after it was changed.
TEST_F(GlRendererTest, TexturedMeshWithFogAndUploadOnlyOnChange)
{
    auto quad = Quad(3);
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->filterMode = FilterMode::Point;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color(0, 1, 0));
    texture->Apply();
    Material mat("Unlit/Texture");
    mat.mainTexture(texture);
    RenderFrame frame = Frame();
    frame.fog = true;
    frame.fogColor = Color(1, 1, 1);
    frame.fogStart = 0;
    frame.fogEnd = 3; // the quad stands at full fog
    frame.opaque.push_back({quad.get(), 0, &mat, Matrix4x4::identity(), 0});
    RenderStats first = renderer.Draw(frame, kWidth, kHeight);
    EXPECT_EQ(first.uploads, 2u); // mesh and texture
    auto c = PixelAt(32, 32);
    // The texture has no red, so a high red value can come just from the white fog.
    EXPECT_GT(c[0], 240);
    EXPECT_GT(c[1], 240);

    RenderStats second = renderer.Draw(frame, kWidth, kHeight);
    EXPECT_EQ(second.uploads, 0u);
    // The same values are set again on purpose: setting a stream counts as a change even when
    // nothing differs. The texture was left alone, so one upload is expected, not two.
    quad->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(renderer.Draw(frame, kWidth, kHeight).uploads, 1u);
}

TEST_F(GlRendererTest, FlatBatchesDrawOnTopAndScreenshotsAreWritten)
{
    RenderFrame frame = Frame();
    FlatBatch ui;
    Color yellow(1, 1, 0);
    // Two triangles from -1 to 1 in x and y fill the whole window, whatever the camera, so even a
    // pixel away from the middle must be yellow.
    for (Vector3 p : {Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(-1, -1, 0), Vector3(1, 1, 0),
                      Vector3(1, -1, 0)})
        ui.vertices.push_back({p, yellow, {0, 0}});
    frame.flat.push_back(ui);
    renderer.Draw(frame, kWidth, kHeight);
    EXPECT_EQ(PixelAt(10, 50), (std::array<int, 4>{255, 255, 0, 255}));
    auto path = std::filesystem::temp_directory_path() / "vm_gl_screenshot_test.png";
    EXPECT_TRUE(window.SaveScreenshot(path));
    // The signature, header chunk and end chunk of a PNG take 45 bytes together, so a larger file
    // also holds image data.
    EXPECT_GT(std::filesystem::file_size(path), 50u);
    std::filesystem::remove(path);
}

// Draws a small quad as the reference, then the same quad hidden among tens of thousands of
// vertices, and asks for the same image.
TEST_F(GlRendererTest, MeshesWhoseIndicesNeedMoreThanSixteenBitsDrawTheSameQuad)
{
    Material material("Unlit/Color");
    material.color(Color(0.9f, 0.5f, 0.2f));
    auto draw = [&](const Mesh& pMesh)
    {
        RenderFrame frame = Frame();
        frame.cameraPosition = Vector3::zero();
        frame.opaque.push_back({&pMesh, 0, &material, Matrix4x4::identity(), 0});
        renderer.Draw(frame, kWidth, kHeight);
        int w = 0, h = 0;
        return window.ReadPixels(w, h);
    };
    // The same quad named by indices up to the highest 16-bit one, across it, and low ones in a mesh too
    // large for 16-bit indices; the rest of the vertices lie off to the side.
    struct Case
    {
        const char* name;
        // The corners take the indices first to first + 3: 65532 to 65535, 65534 to 65537, and 0
        // to 3. Cut to 16 bits, 65536 would become 0 and pick a filler vertex.
        int first, vertexCount;
    };
    const Case cases[] = {{"up to the highest 16-bit index", 65532, 65536},
                          {"across the highest 16-bit index", 65534, 65540},
                          {"low indices of a large mesh", 0, 70000}};
    auto small = Quad(3);
    // The switch changes how indices are handed to the draw, so both ways are tried, each with a
    // reference of its own.
    for (const bool skip : {false, true})
    {
        renderer.SetSkipBackFacing(skip);
        const auto reference = draw(*small);
        // Byte 2 is blue, which the clear colour has at 255; without this check two empty images
        // would pass as equal.
        EXPECT_NE(reference[(32 * 64 + 32) * 4 + 2], 255) << "the quad covers the middle";
        for (const Case& c : cases)
        {
            // The filler point lies 45 degrees off the view axis in x and in y, outside the 30
            // degrees the camera sees. A triangle that used it by mistake would change the image.
            std::vector<Vector3> positions(static_cast<std::size_t>(c.vertexCount), Vector3(50, 50, 50));
            const auto& corners = small->vertices();
            for (std::size_t k = 0; k < 4; ++k) positions[static_cast<std::size_t>(c.first) + k] = corners[k];
            auto large = std::make_shared<Mesh>();
            large->SetVertices(positions);
            std::vector<int> triangles;
            for (const int index : small->GetIndices(0)) triangles.push_back(index + c.first);
            large->SetTriangles(triangles, 0);
            EXPECT_TRUE(draw(*large) == reference) << c.name << (skip ? ", leaving out" : "");
        }
    }
}

namespace
{
// Draws a copy of pFrame (a draw sorts the frame's lists) and answers the window's pixels.
std::vector<std::uint8_t> DrawCopy(GlRenderer& pRenderer, const DesktopWindow& pWindow, const RenderFrame& pFrame,
                                   RenderStats* pStats = nullptr)
{
    // The copy keeps the caller's order, so the second draw of a comparison starts from the same
    // list as the first and not from one already sorted.
    RenderFrame copy = pFrame;
    int w = pWindow.width(), h = pWindow.height();
    const RenderStats stats = pRenderer.Draw(copy, w, h);
    if (pStats) *pStats = stats;
    return pWindow.ReadPixels(w, h);
}

// The frame drawn with a switch off (the reference), then with it on.
struct OffAndOn
{
    std::vector<std::uint8_t> off, on;
    RenderStats offStats, onStats;
    std::size_t differing = 0;  // bytes of the two images that differ
};
// pSet is called with false and then with true, so the switch is still on afterwards. The first
// draw may also upload what the second one reuses, so upload counts of the two can't be compared.
template <class Switch>
OffAndOn DrawOffAndOn(GlRenderer& pRenderer, const DesktopWindow& pWindow, const RenderFrame& pFrame, Switch pSet)
{
    OffAndOn drawn;
    pSet(false);
    drawn.off = DrawCopy(pRenderer, pWindow, pFrame, &drawn.offStats);
    pSet(true);
    drawn.on = DrawCopy(pRenderer, pWindow, pFrame, &drawn.onStats);
    // The shorter size bounds the loop, so a difference in length isn't counted; callers assert
    // equal sizes first.
    for (std::size_t i = 0; i < std::min(drawn.on.size(), drawn.off.size()); ++i) drawn.differing += drawn.on[i] != drawn.off[i];
    return drawn;
}

// A small cluster of cells drawn as a chunk would be: the faces of filled cells that border empty ones,
// coloured by cell and side, with slanted quads, a pair of overlapping coplanar quads and a degenerate
// triangle among them.
struct ClusterStreams
{
    // These flags choose which streams the mesh carries. Positions and triangles don't depend on
    // them, so clusters of one size differ just in what the shader is given.
    bool colours = true;
    // 0 none, 1 each face's own, 2 some triangles' corners turned apart so that they cross zero inside
    // and some faces without a normal (zero).
    int normals = 0;
    bool uvs = false;
    bool lightUvs = false;
};

// Visits each filled cell and adds one quad for each side whose neighbour is empty. Cells are
// centred on whole coordinates, so the default cluster spans -0.5 to 3.5 before the extra quads
// are added.
std::shared_ptr<Mesh> CellCluster(ClusterStreams pStreams = {}, int pSize = 4)
{
    const int kSize = pSize;
    auto filled = [kSize](int x, int y, int z)
    {
        // Cells outside the cube count as empty, so filled cells at its border get their outer
        // faces.
        if (x < 0 || y < 0 || z < 0 || x >= kSize || y >= kSize || z >= kSize) return false;
        // A fixed formula gives the same holes on each run. Cell (0,0,0) gives 0 and (1,0,0) gives
        // 7 % 5 = 2, both filled; (0,1,0) gives 13 % 5 = 3, empty. So the first cell has a face
        // towards +y but none towards +x.
        return ((x * 7 + y * 13 + z * 5 + x * y * z) % 5) < 3;
    };
    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs, lightUvs;
    std::vector<int> triangles;
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color colour)
    {
        const int first = static_cast<int>(positions.size());
        // Taken from the order of the corners, so the normal and the winding agree for each quad,
        // the slanted ones included.
        const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
        const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        int corner = 0;
        for (Vector3 p : {a, b, c, d})
        {
            positions.push_back(p);
            colors.push_back(colour);
            // Every seventh quad gets corners turned against each other where asked.
            const bool turned = pStreams.normals == 2 && (first / 4) % 7 == 3 && corner % 2 == 1;
            // A quad adds four vertices, so first / 4 is its number. Quads 3, 10 and 17 have their
            // second and fourth corners turned; quads 5, 16 and 27 have no normal. Quad 38 meets
            // both conditions, and the zero normal wins.
            const bool none = pStreams.normals == 2 && (first / 4) % 11 == 5;
            normals.push_back(none ? Vector3::zero() : (turned ? -normal : normal));
            // The start of u steps through 0, 0.25 and 0.5 from quad to quad, so neighbouring
            // faces show different parts of the texture.
            uvs.push_back(corners[corner] * 0.5f + Vector2(0.25f * static_cast<float>(first % 3), 0.1f));
            lightUvs.push_back({static_cast<float>((first / 4) % 9) / 9.0f, 0.5f});
            ++corner;
        }
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            for (int z = 0; z < kSize; ++z)
            {
                if (!filled(x, y, z)) continue;
                const Vector3 centre(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                for (int axis = 0; axis < 3; ++axis)
                    for (int side : {1, -1})
                    {
                        const int nx = x + (axis == 0 ? side : 0), ny = y + (axis == 1 ? side : 0),
                                  nz = z + (axis == 2 ? side : 0);
                        if (filled(nx, ny, nz)) continue;
                        // Tangents whose cross product is the outward normal: front faces seen from outside.
                        Vector3 t1 = axes[(axis + 1) % 3], t2 = axes[(axis + 2) % 3];
                        // For axis x the tangents are y and z, whose cross product is +x; swapped
                        // they give -x, the outward side of the opposite face.
                        if (side < 0) std::swap(t1, t2);
                        // The lowest corner of the face: for the +x side of cell (0,0,0) it is
                        // (0.5, -0.5, -0.5), and adding t1 and t2 reaches the other three.
                        const Vector3 c0 = centre + axes[axis] * (0.5f * static_cast<float>(side)) - (t1 + t2) * 0.5f;
                        const Color colour(0.2f + 0.2f * static_cast<float>(x), 0.3f + 0.15f * static_cast<float>(axis * 2 + (side > 0)),
                                           0.1f + 0.2f * static_cast<float>(z), 1.0f);
                        quad(c0, c0 + t1, c0 + t1 + t2, c0 + t2, colour);
                    }
            }
    // Slanted quads (a slope and its underside) and two coplanar quads over each other on top.
    quad({-0.5f, 4.5f, -0.5f}, {-0.5f, 3.5f, 1.5f}, {1.5f, 3.5f, 1.5f}, {1.5f, 4.5f, -0.5f}, Color(0.9f, 0.8f, 0.1f));
    quad({2.0f, 4.0f, 2.0f}, {3.0f, 5.0f, 2.0f}, {3.0f, 5.0f, 3.0f}, {2.0f, 4.0f, 3.0f}, Color(0.1f, 0.9f, 0.9f));
    quad({0.0f, 5.0f, 2.0f}, {0.0f, 5.0f, 3.0f}, {1.0f, 5.0f, 3.0f}, {1.0f, 5.0f, 2.0f}, Color(1.0f, 0.0f, 0.0f));
    // Where it overlaps the red quad both lie at the same depth, so the order of drawing decides
    // which colour shows. Leaving out other faces must therefore not reorder those that remain.
    quad({0.2f, 5.0f, 2.2f}, {0.2f, 5.0f, 3.2f}, {1.2f, 5.0f, 3.2f}, {1.2f, 5.0f, 2.2f}, Color(0.0f, 1.0f, 0.0f));
    // Two corners coincide, so this triangle has no area, and its cross product is zero and gives
    // no facing.
    const int degenerate = static_cast<int>(positions.size());
    positions.insert(positions.end(), {{1, 1, -1}, {1, 1, -1}, {2, 2, -1}});
    colors.insert(colors.end(), 3, Color(1, 1, 1));
    normals.insert(normals.end(), 3, Vector3(0, 0, -1));
    uvs.insert(uvs.end(), 3, Vector2(0.5f, 0.5f));
    lightUvs.insert(lightUvs.end(), 3, Vector2(0.5f, 0.5f));
    triangles.insert(triangles.end(), {degenerate, degenerate + 1, degenerate + 2});

    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(positions);
    if (pStreams.colours) mesh->SetColors(colors);
    if (pStreams.normals > 0) mesh->SetNormals(normals);
    if (pStreams.uvs) mesh->SetUVs(0, uvs);
    if (pStreams.lightUvs) mesh->SetUVs(1, lightUvs);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

// Draws one mesh from a chosen eye with the skipping of back faces on or off. The later tests that
// build frames of their own reuse just its window size and renderer.
class GlRendererFacingTest : public GlWindowTest<160, 120>
{
protected:
    std::vector<std::uint8_t> Draw(const Mesh& pMesh, const Material& pMaterial, const Matrix4x4& pModel, Vector3 pEye,
                                   Vector3 pTarget, bool pSkip, RenderStats& pStats)
    {
        RenderFrame frame;
        frame.view = Matrix4x4::LookAt(pEye, pTarget, Vector3(0, 1, 0));
        frame.projection = Matrix4x4::Perspective(70, static_cast<float>(kWidth) / kHeight, 0.1f, 100);
        // The eye is given twice, in the view matrix and here. The two must agree, or faces would
        // be judged from a place other than the one the image is drawn from.
        frame.cameraPosition = pEye;
        frame.clearColor = Color(0.1f, 0.1f, 0.3f);
        frame.opaque.push_back({&pMesh, 0, &pMaterial, pModel, 0});
        renderer.SetSkipBackFacing(pSkip);
        pStats = renderer.Draw(frame, kWidth, kHeight);
        int w = 0, h = 0;
        return window.ReadPixels(w, h);
    }
};
} // namespace

// Faces turned away can be dropped before the draw or culled by the graphics card. The image must
// be the same either way, for each placement, eye and material, while the triangle count goes
// down.
TEST_F(GlRendererFacingTest, LeavingOutFacesTurnedAwayDrawsTheSameImage)
{
    auto mesh = CellCluster();
    Material culled("Unlit/Color");
    Material twoSided("Unlit/Color");
    // Without culling, back faces are visible too, so this material is the case where nothing may
    // be left out.
    twoSided.SetFloat("_Cull", 0.0f);
    struct Placement
    {
        const char* name;
        Matrix4x4 model;
    };
    // Mirroring reverses the winding of each triangle, and stretching scales the axes unequally.
    // Facing worked out for the unplaced mesh must still hold for the placed one.
    const Placement placements[] = {
        {"in place", Matrix4x4::identity()},
        {"moved", Matrix4x4::Translate({10.0f, -3.0f, 4.0f})},
        {"turned", Matrix4x4::TRS({1.0f, 0.5f, -2.0f}, Quaternion::Euler(30.0f, 50.0f, 10.0f), Vector3::one())},
        {"mirrored", Matrix4x4::Scale({-1.0f, 1.0f, 1.0f})},
        {"stretched", Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 90, 0), {2.0f, 0.5f, 1.0f})},
    };
    // Eyes around the cluster (its middle is 1.5, 2, 1.5 before placing): along each axis, diagonal, above,
    // below, inside an empty cell, in a face's plane, and just outside the box.
    const Vector3 eyes[] = {{9, 2, 1.5f}, {-6, 2, 1.5f}, {1.5f, 10, 1.6f}, {1.5f, -7, 1.4f}, {1.5f, 2, 9},
                            {1.5f, 2, -6}, {7, 6, 8}, {-5, -4, -6}, {6, 1, -5}, {1, 1, 0}, {0.5f, 2.0f, 7.0f},
                            {-0.8f, 5.4f, 3.6f}, {3.9f, 2.0f, -0.6f}};
    int drawnAll = 0, drawnSkipping = 0;
    for (const Placement& placement : placements)
        for (const Vector3 eyeLocal : eyes)
            for (const Material* material : {&culled, &twoSided})
            {
                // The eyes are given in the mesh's own space and moved along with it, so each
                // placement is seen from the same sides.
                const Vector3 eye = placement.model.MultiplyPoint3x4(eyeLocal);
                const Vector3 target = placement.model.MultiplyPoint3x4({1.5f, 2.0f, 1.5f});
                RenderStats all, skipping;
                const auto reference = Draw(*mesh, *material, placement.model, eye, target, false, all);
                const auto image = Draw(*mesh, *material, placement.model, eye, target, true, skipping);
                ASSERT_EQ(image.size(), reference.size());
                EXPECT_TRUE(image == reference) << placement.name << ", eye " << eyeLocal.x << " " << eyeLocal.y << " "
                                                << eyeLocal.z << (material == &twoSided ? ", two-sided" : "");
                EXPECT_LE(skipping.triangles, all.triangles);
                if (material == &twoSided)
                {
                    EXPECT_EQ(skipping.triangles, all.triangles);
                }
                if (material == &culled)
                {
                    drawnAll += all.triangles;
                    drawnSkipping += skipping.triangles;
                }
                // The cluster fills a good part of the view, so that the comparison shows something.
                int covered = 0;
                // Counts pixels whose blue differs from that of the first pixel, which serves as
                // background. At least a fiftieth of the window, 384 pixels, must differ.
                for (std::size_t i = 0; i + 3 < reference.size(); i += 4) covered += reference[i + 2] != reference[2];
                EXPECT_GT(covered, kWidth * kHeight / 50) << placement.name;
                // From a diagonal the eye is behind three sides' planes: about half the faces.
                if (material == &culled && std::abs(eyeLocal.x) > 4 && std::abs(eyeLocal.y) > 3 && std::abs(eyeLocal.z) > 4)
                {
                    // Two eyes get here, (7, 6, 8) and (-5, -4, -6). From each, three of the six
                    // face directions point away.
                    EXPECT_LT(skipping.triangles, all.triangles * 6 / 10) << placement.name;
                }
            }
    // Some eyes sit close to the cluster or inside it and save little, so the overall saving asked
    // for is just a tenth.
    EXPECT_LT(drawnSkipping, drawnAll * 9 / 10) << drawnSkipping << " of " << drawnAll;
}

// Compares one general program in listed order with specialised programs drawn nearest first. Both
// switches change together, so a difference may come from either. The fourth placement scales y by
// zero, which gives a matrix without an inverse.
TEST_F(GlRendererFacingTest, ProgramsBuiltForTheirSwitchesAndNearestFirstDrawTheSameImageAsTheGeneralProgram)
{
    auto atlas = std::make_shared<Texture2D>(8, 8);
    atlas->filterMode = FilterMode::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            atlas->SetPixel(x, y, Color(0.3f + 0.08f * static_cast<float>(x), 0.9f - 0.1f * static_cast<float>(y),
                                        0.5f, (x + y) % 5 == 0 ? 0.2f : 1.0f));
    atlas->Apply();
    auto ramp = std::make_shared<Texture2D>(16, 1);
    ramp->wrapMode = TextureWrapMode::Clamp;
    for (int x = 0; x < 16; ++x) ramp->SetPixel(x, 0, Color(0.4f + 0.04f * static_cast<float>(x), 0.9f, 0.7f));
    ramp->Apply();

    Material plain("Unlit/Color");
    plain.color(Color(0.8f, 0.6f, 0.4f));
    Material textured("Unlit/Texture");
    textured.mainTexture(atlas);
    Material cutout("Unlit/Texture");
    cutout.mainTexture(atlas);
    // Lies between the two alpha values of the atlas, 0.2 and 1, so the cutout separates these
    // texels clearly.
    cutout.SetFloat("_Cutoff", 0.3f);
    Material blocks("Chunk/Opaque");
    blocks.mainTexture(atlas);
    blocks.SetTexture("_LightMap", ramp);
    blocks.mainTextureScale({0.9f, 1.1f});
    Material twoSided("Unlit/Texture");
    twoSided.mainTexture(atlas);
    twoSided.SetFloat("_Cull", 0.0f);
    Material glass("Transparent");
    glass.mainTexture(atlas);
    glass.color(Color(1.0f, 1.0f, 1.0f, 0.6f));

    // The braces give colours, kind of normals, uvs and lightUvs. Between them the five meshes
    // have no normals, plain ones and crossing ones, with and without colours, so that the
    // specialised programs have different inputs to deal with.
    auto bare = CellCluster({false, 0, false, false});
    auto coloured = CellCluster({true, 0, true, false});
    auto flat = CellCluster({false, 1, true, true});
    auto crossing = CellCluster({true, 2, true, false});
    auto lit = CellCluster({false, 1, true, false});

    struct Case
    {
        const char* name;
        std::vector<std::pair<const Mesh*, const Material*>> items;
        bool fog;
    };
    const Case cases[] = {
        {"untextured, derivative normals", {{bare.get(), &plain}, {coloured.get(), &plain}}, false},
        {"textured meshes of every normal kind, fog",
         {{flat.get(), &textured}, {crossing.get(), &textured}, {bare.get(), &cutout}, {lit.get(), &cutout}}, true},
        {"block light from the map and from the second channel",
         {{flat.get(), &blocks}, {lit.get(), &blocks}, {coloured.get(), &blocks}, {crossing.get(), &twoSided}}, true},
        {"opaque and transparent together", {{flat.get(), &blocks}, {crossing.get(), &glass}, {lit.get(), &glass}}, true},
    };
    // Meshes placed around and behind each other, listed far ones first, one turned and one squashed flat.
    const Matrix4x4 places[] = {Matrix4x4::Translate({0, 0, 6}), Matrix4x4::Translate({2, -1, 1}),
                                Matrix4x4::TRS({-3, 0.5f, 3}, Quaternion::Euler(20, 40, 0), Vector3::one()),
                                Matrix4x4::TRS({1, 1, -2}, Quaternion::identity(), {1.0f, 0.0f, 1.0f})};
    const Vector3 eyes[] = {{1.5f, 3.0f, -9.0f}, {9.0f, 6.0f, 2.0f}, {-4.0f, 1.0f, 12.0f}};
    for (const Case& c : cases)
        for (const Vector3 eye : eyes)
        {
            RenderFrame frame;
            frame.view = Matrix4x4::LookAt(eye, {0, 1, 2}, Vector3(0, 1, 0));
            frame.projection = Matrix4x4::Perspective(70, static_cast<float>(kWidth) / kHeight, 0.1f, 100);
            frame.cameraPosition = eye;
            frame.clearColor = Color(0.1f, 0.1f, 0.3f);
            frame.fog = c.fog;
            frame.fogColor = Color(0.6f, 0.7f, 0.9f);
            frame.fogStart = 4.0f;
            frame.fogEnd = 16.0f;
            frame.ambient = {0.55f, 0.5f, 0.6f};
            for (std::size_t i = 0; i < c.items.size(); ++i)
            {
                DrawItem item{c.items[i].first, 0, c.items[i].second, places[i % 4], 0};
                // The squared distance orders items as the distance would. From the eye (1.5, 3,
                // -9) the first placement gives 1 + 16.5 * 16.5 = 273.25 and the second 140.25, so
                // nearest first swaps these two.
                item.depth = (places[i % 4].MultiplyPoint3x4({1.5f, 2, 1.5f}) - eye).sqrMagnitude();
                (GlBackend::IsTransparent(*c.items[i].second) ? frame.transparent : frame.opaque).push_back(item);
            }
            const OffAndOn drawn = DrawOffAndOn(renderer, window, frame,
                                                [&](bool pNew)
                                                {
                                                    renderer.SetProgramVariants(pNew);
                                                    renderer.SetFrontToBack(pNew);
                                                });
            ASSERT_EQ(drawn.on.size(), drawn.off.size());
            EXPECT_EQ(drawn.differing, 0u) << c.name << ", eye " << eye.x << " " << eye.y << " " << eye.z;
            // New programs and a new order may change how the work is done, but not how many
            // triangles are drawn.
            EXPECT_EQ(drawn.onStats.triangles, drawn.offStats.triangles) << c.name;
            // One program for each pass with the general one; the variants take more when switches differ.
            EXPECT_LE(drawn.offStats.programBinds, 2) << c.name;
        }
}

// Compares a frame drawn in one go with the same frame handed to the driver in parts. The image
// must not change, and a part may be sent early only when enough work follows it.
TEST_F(GlRendererFacingTest, TheOpaquePassIsHandedOverEarlyOnlyWithAsMuchWorkStillToCome)
{
    auto cluster = CellCluster();
    const int triangles = static_cast<int>(cluster->GetIndices(0).size() / 3);
    Material culled("Unlit/Color");
    Material glass("Transparent");
    glass.color(Color(1.0f, 1.0f, 1.0f, 0.5f));
    struct Case
    {
        const char* name;
        int opaque;        // clusters in a row along z, nearest first
        bool transparent;  // all in the transparent pass instead
        int flushEvery;    // in clusters' worth of triangles
        bool flushes;
    };
    // With two clusters and a flush after each one, one has been sent and one is to come, so it
    // flushes. With three clusters and a flush every two, just one remains after the first two, so
    // it doesn't.
    const Case cases[] = {
        {"eight clusters, a flush every two", 8, false, 2, true},
        {"two clusters, a flush every one", 2, false, 1, true},
        {"one cluster: nothing comes after it", 1, false, 1, false},
        {"less to come than was sent", 3, false, 2, false},
        {"the transparent pass is never split", 8, true, 1, false},
    };
    for (const Case& c : cases)
    {
        RenderFrame frame;
        const Vector3 eye(-6.0f, 9.0f, -8.0f);
        frame.view = Matrix4x4::LookAt(eye, {1.5f, 2.0f, 8.0f}, Vector3(0, 1, 0));
        frame.projection = Matrix4x4::Perspective(70, static_cast<float>(kWidth) / kHeight, 0.1f, 100);
        frame.cameraPosition = eye;
        for (int i = 0; i < c.opaque; ++i)
        {
            // Clusters stand 5 apart and are about 4 deep, so they don't run into each other. All
            // have the same number of triangles, so the amount sent grows by one cluster at a time
            // in whatever order they are drawn.
            DrawItem item{cluster.get(), 0, c.transparent ? &glass : &culled, Matrix4x4::Translate({0, 0, 5.0f * i}), 0};
            item.depth = static_cast<float>(c.opaque - i);
            (c.transparent ? frame.transparent : frame.opaque).push_back(item);
        }
        auto draw = [&](int pFlushTriangles, RenderStats& pStats)
        {
            // Every face is sent, so that the share sent is known.
            renderer.SetSkipBackFacing(false);
            // Zero turns early flushing off, which gives the reference; otherwise this is the
            // number of triangles to send before a flush is considered.
            renderer.SetFlushTriangles(pFlushTriangles);
            return DrawCopy(renderer, window, frame, &pStats);
        };
        RenderStats whole, split;
        const auto reference = draw(0, whole);
        const auto image = draw(c.flushEvery * triangles, split);
        EXPECT_TRUE(image == reference) << c.name;
        EXPECT_EQ(whole.flushes, 0) << c.name;
        EXPECT_EQ(split.flushes > 0, c.flushes) << c.name << ": " << split.flushes << " flushes";
        if (c.flushes)
        {
            // Each flush needs flushEvery clusters of its own: eight clusters at two a flush allow
            // four at most.
            EXPECT_LE(split.flushes, c.opaque / c.flushEvery) << c.name;
        }
    }
}

// The index list is split into runs, and a run wholly outside the view can be dropped. This test
// looks at the image, at the triangle totals and, by calling DrawRanges itself, at the view test
// alone.
TEST_F(GlRendererFacingTest, LeavingOutRunsOutsideTheViewDrawsTheSameImage)
{
    // A chunk-sized cluster seen from inside and cut by the near and far planes, so that runs lie wholly
    // outside the view, across its planes and inside it.
    auto mesh = CellCluster({true, 1, false, false}, 10);
    Material culled("Unlit/Color");
    struct View
    {
        const char* name;
        Vector3 eye, target;
        // The cluster spans x from -0.5 to 9.5. A near plane 11 away from an eye at x = -8 cuts it
        // near 3, and a far plane 9 away from an eye at x = -4 cuts it near 5.
        float nearPlane, farPlane;
    };
    // The cluster's runs are slabs across x, so the views cut it across x.
    const View views[] = {
        {"inside, along +x", {2.5f, 4.5f, 4.5f}, {9, 4.5f, 4.5f}, 0.1f, 100},
        {"inside, along -x", {6.5f, 5, 4}, {0, 4.5f, 4.7f}, 0.1f, 100},
        {"inside, diagonal", {3, 5, 3}, {9, 5, 9}, 0.1f, 100},
        {"near plane through the cluster", {-8, 5, 4.5f}, {0, 4.5f, 4.5f}, 11.0f, 100},
        {"far plane through the cluster", {-4, 6, 4}, {0, 4.5f, 4.5f}, 0.1f, 9.0f},
    };
    const GlMesh& gl = renderer.cache().Get(*mesh);
    // The count is in indices, three to a triangle.
    const std::size_t total = static_cast<std::size_t>(gl.subMeshes[0].count) / 3;
    int drawnAll = 0, drawnSkipping = 0;
    std::vector<GLsizei> counts;
    std::vector<const void*> offsets;
    for (const View& view : views)
    {
        RenderFrame frame;
        frame.view = Matrix4x4::LookAt(view.eye, view.target, Vector3(0, 1, 0));
        frame.projection = Matrix4x4::Perspective(70, static_cast<float>(kWidth) / kHeight, view.nearPlane, view.farPlane);
        frame.cameraPosition = view.eye;
        frame.clearColor = Color(0.1f, 0.1f, 0.3f);
        frame.opaque.push_back({mesh.get(), 0, &culled, Matrix4x4::identity(), 0});
        const OffAndOn drawn =
            DrawOffAndOn(renderer, window, frame, [&](bool pSkip) { renderer.SetSkipBackFacing(pSkip); });
        const std::vector<std::uint8_t>& reference = drawn.off;
        ASSERT_EQ(drawn.on.size(), reference.size());
        EXPECT_TRUE(drawn.on == reference) << view.name;
        drawnAll += drawn.offStats.triangles;
        drawnSkipping += drawn.onStats.triangles;
        int covered = 0;
        for (std::size_t i = 0; i + 3 < reference.size(); i += 4) covered += reference[i + 2] != reference[2];
        EXPECT_GT(covered, kWidth * kHeight / 20) << view.name;

        // The view alone, every facing kept: some runs are outside in each of these views, never all.
        const Matrix4x4 clip = frame.projection * frame.view;
        // The switch drops faces turned away as well as runs out of view, so the totals above
        // can't tell which of the two saved the work. The ranges returned here depend on the view
        // alone.
        GlRenderer::DrawRanges(gl, 0, Matrix4x4::identity(), view.eye, 0, clip, counts, offsets);
        std::size_t inView = 0;
        for (const GLsizei count : counts) inView += static_cast<std::size_t>(count) / 3;
        EXPECT_LT(inView, total) << view.name << " " << inView << " of " << total;
        EXPECT_GT(inView, 0u) << view.name;
    }
    // Facing and view together must save more than a third over all the views.
    EXPECT_LT(drawnSkipping, drawnAll * 2 / 3) << drawnSkipping << " of " << drawnAll;
}

// Needs neither a window nor a display, as the check is plain arithmetic on the corners of a box
// and a clip matrix. A box counts as outside only if it lies wholly beyond one and the same plane;
// in doubt it is kept, which costs time but loses no pixels.
TEST(GlRendererViewTest, ABoxOutsideTheViewIsOneWhollyBeyondAClipPlane)
{
    // Half of 90 degrees has a tangent of 1, which makes the view as wide to each side as it is
    // deep. The near plane is at 1 and the far plane at 10.
    const Matrix4x4 clip = Matrix4x4::Perspective(90, 1, 1, 10);
    struct Case
    {
        const char* name;
        Vector3 min, max;
        bool outside;
    };
    // The camera looks down +z; at distance d the view spans -d..d across.
    const Case cases[] = {
        {"in the middle", {-1, -1, 4}, {1, 1, 5}, false},
        {"across the left plane", {-6, -1, 4}, {-4, 1, 5}, false},
        {"beyond the left plane", {-9, -1, 4}, {-6, 1, 5}, true},
        {"beyond the right plane", {6, -1, 4}, {9, 1, 5}, true},
        {"above the top plane", {-1, 6, 4}, {1, 9, 5}, true},
        {"below the bottom plane", {-1, -9, 4}, {1, -6, 5}, true},
        {"touching the right plane", {5, -1, 5}, {9, 1, 5}, false},
        {"behind the eye", {-1, -1, -4}, {1, 1, -2}, true},
        {"between the eye and the near plane", {-0.1f, -0.1f, 0.6f}, {0.1f, 0.1f, 0.8f}, true},
        {"through the eye", {-1, -1, -3}, {1, 1, 3}, false},
        {"beyond the far plane", {-1, -1, 11}, {1, 1, 14}, true},
        {"across the far plane", {-1, -1, 9}, {1, 1, 12}, false},
        {"beside and behind the eye", {-9, -1, -3}, {-6, 1, 1}, true},
        {"a point in view", {0, 0, 3}, {0, 0, 3}, false},
        {"not finite", {-1, -1, 4}, {1, 1, std::numeric_limits<float>::quiet_NaN()}, false},
    };
    for (const Case& c : cases)
    {
        // The box beside and behind the eye shows why corners are compared with w and not divided
        // by it: at z = -3, x = -6 lies beyond the left plane, but -6 / -3 = 2 would put it on the
        // right. With a NaN each comparison is false, so that box is kept.
        EXPECT_EQ(GlRenderer::OutsideView(c.min, c.max, clip), c.outside) << c.name;
    }
}

namespace
{
// Block ground seen across a large window: many pixels of textured, lit and fogged faces, where the
// rounding of any term shows somewhere.
class GlRendererGroundTest : public GlWindowTest<640, 480>
{
protected:
    // Top faces of a stepped ground, pSize cells a side, each with an atlas tile and a light level.
    static std::shared_ptr<Mesh> Ground(int pSize, bool pColours)
    {
        std::vector<Vector3> positions, normals;
        std::vector<Vector2> uvs, lightUvs;
        std::vector<Color> colours;
        std::vector<int> triangles;
        for (int x = 0; x < pSize; ++x)
            for (int z = 0; z < pSize; ++z)
            {
                // Whole-number arithmetic gives steps of height 0, 1 or 2: for z = 0, x = 1 gives
                // 3 / 3 = 1 and x = 2 gives 6 / 3 = 2.
                const float y = static_cast<float>((x * 3 + z * 5) % 7 / 3);
                const int first = static_cast<int>(positions.size());
                // Picks one of the 4 x 4 tiles of the atlas; cell (1, 0) takes the tile starting
                // at (0.25, 0.75).
                const Vector2 tile(static_cast<float>((x + 2 * z) % 4) * 0.25f, static_cast<float>((3 * x + z) % 4) * 0.25f);
                const float light = static_cast<float>((x * 7 + z * 3) % 10) / 10.0f;
                const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                for (const Vector2 corner : corners)
                {
                    positions.push_back({static_cast<float>(x) + corner.x, y, static_cast<float>(z) + corner.y});
                    normals.push_back({0, 1, 0});
                    uvs.push_back(tile + corner * 0.25f);
                    // All four corners get the same level, so light is even across a cell and
                    // jumps at its border.
                    lightUvs.push_back({light, 0.5f});
                    colours.push_back(Color(0.9f, 0.95f, 0.85f));
                }
                // Clockwise seen from above.
                triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUVs(0, uvs);
        mesh->SetUVs(1, lightUvs);
        if (pColours) mesh->SetColors(colours);
        mesh->SetTriangles(triangles, 0);
        return mesh;
    }
};
} // namespace

// Zero differing bytes are asked for, not a tolerance: a specialised program must compute each
// term just as the general one does, down to the rounding.
TEST_F(GlRendererGroundTest, ProgramsBuiltForTheirSwitchesDrawBlockGroundAsTheGeneralProgramDoes)
{
    auto atlas = std::make_shared<Texture2D>(16, 16);
    atlas->filterMode = FilterMode::Point;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            atlas->SetPixel(x, y, Color(0.25f + 0.045f * static_cast<float>(x), 0.8f - 0.03f * static_cast<float>(y),
                                        0.3f + 0.02f * static_cast<float>((x * y) % 16), 1.0f));
    atlas->Apply();
    auto ramp = std::make_shared<Texture2D>(64, 1);
    ramp->wrapMode = TextureWrapMode::Clamp;
    for (int x = 0; x < 64; ++x)
    {
        const float t = static_cast<float>(x) / 63.0f;
        // Runs from an even grey at the dark end to a warmer tone at the other, so each channel
        // shows which level was looked up.
        ramp->SetPixel(x, 0, Color(0.93f + 0.07f * t, 0.93f + 0.01f * t, 0.93f - 0.13f * t));
    }
    ramp->Apply();
    Material blocks("Chunk/Opaque");
    blocks.mainTexture(atlas);
    blocks.SetTexture("_LightMap", ramp);

    struct Case
    {
        const char* name;
        bool colours, lightMap;
    };
    const Case cases[] = {{"light map, no colours", false, true},
                          {"light map and colours", true, true},
                          {"light from the second channel, no colours", false, false}};
    // Has no light map, so the block light has to come from the second UV channel.
    Material secondChannel("Chunk/Opaque");
    secondChannel.mainTexture(atlas);
    for (const Case& c : cases)
    {
        auto ground = Ground(48, c.colours);
        RenderFrame frame;
        const Vector3 eye(24.0f, 7.0f, -4.0f);
        frame.view = Matrix4x4::LookAt(eye, {24.0f, 0.0f, 30.0f}, Vector3(0, 1, 0));
        frame.projection = Matrix4x4::Perspective(70, static_cast<float>(kWidth) / kHeight, 0.1f, 60);
        frame.cameraPosition = eye;
        frame.clearColor = Color(0.56f, 0.74f, 0.93f);
        frame.fog = true;
        frame.fogColor = Color(0.56f, 0.74f, 0.93f);
        frame.fogStart = 12.0f;
        // The ground lies roughly 8 to 53 from the eye, so it runs from faces without fog to faces
        // almost lost in it.
        frame.fogEnd = 55.0f;
        frame.ambient = {0.62f, 0.62f, 0.68f};
        frame.opaque.push_back({ground.get(), 0, c.lightMap ? &blocks : &secondChannel, Matrix4x4::identity(), 0});
        const OffAndOn drawn =
            DrawOffAndOn(renderer, window, frame, [&](bool pVariants) { renderer.SetProgramVariants(pVariants); });
        const std::vector<std::uint8_t>& reference = drawn.off;
        ASSERT_EQ(drawn.on.size(), reference.size());
        const std::size_t differing = drawn.differing;
        std::size_t covered = 0;
        // The top row is sky.
        const std::uint8_t sky = reference[reference.size() - 2];
        // The last pixel is in the top row, so rows run upwards. Fog has the colour of the sky, so
        // faces deep in it may be missed and the count errs on the low side.
        for (std::size_t i = 0; i + 3 < reference.size(); i += 4) covered += reference[i + 2] != sky;
        EXPECT_EQ(differing, 0u) << c.name;
        EXPECT_GT(covered, static_cast<std::size_t>(kWidth * kHeight / 3)) << c.name;
    }
}
