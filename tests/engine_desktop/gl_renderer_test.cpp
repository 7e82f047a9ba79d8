#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace
{
class GlRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        std::string error;
        ASSERT_TRUE(window.Open(64, 64, "test", false, error)) << error;
        ASSERT_TRUE(renderer.Init(error)) << error;
    }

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
        frame.projection = Matrix4x4::Perspective(60, 1, 0.1f, 100);
        frame.clearColor = Color(0, 0, 1);
        return frame;
    }

    static std::shared_ptr<Mesh> Quad(float z, bool clockwise = true)
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}});
        mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        if (clockwise) mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
        else mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
        return mesh;
    }

    DesktopWindow window;
    GlRenderer renderer;
};
} // namespace

TEST_F(GlRendererTest, DrawsClockwiseFacesAndCullsTheBackOnes)
{
    auto front = Quad(3);
    Material red("Unlit/Color");
    red.color(Color(1, 0, 0));
    RenderFrame frame = Frame();
    frame.opaque.push_back({front.get(), 0, &red, Matrix4x4::identity(), 0});
    RenderStats stats = renderer.Draw(frame, 64, 64);
    EXPECT_EQ(stats.drawCalls, 1);
    auto centre = PixelAt(32, 32);
    EXPECT_GT(centre[0], 100); // lit by ambient and the sun, still red
    EXPECT_EQ(centre[2], 0);

    auto back = Quad(3, false);
    RenderFrame culled = Frame();
    culled.opaque.push_back({back.get(), 0, &red, Matrix4x4::identity(), 0});
    renderer.Draw(culled, 64, 64);
    EXPECT_EQ(PixelAt(32, 32), (std::array<int, 4>{0, 0, 255, 255}));
}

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
    RenderStats first = renderer.Draw(frame, 64, 64);
    EXPECT_EQ(first.uploads, 2u); // mesh and texture
    auto c = PixelAt(32, 32);
    EXPECT_GT(c[0], 240);
    EXPECT_GT(c[1], 240);

    RenderStats second = renderer.Draw(frame, 64, 64);
    EXPECT_EQ(second.uploads, 0u);
    quad->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(renderer.Draw(frame, 64, 64).uploads, 1u);
}

TEST_F(GlRendererTest, FlatBatchesDrawOnTopAndScreenshotsAreWritten)
{
    RenderFrame frame = Frame();
    FlatBatch ui;
    Color yellow(1, 1, 0);
    for (Vector3 p : {Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(-1, -1, 0), Vector3(1, 1, 0),
                      Vector3(1, -1, 0)})
        ui.vertices.push_back({p, yellow, {0, 0}});
    frame.flat.push_back(ui);
    renderer.Draw(frame, 64, 64);
    EXPECT_EQ(PixelAt(10, 50), (std::array<int, 4>{255, 255, 0, 255}));
    auto path = std::filesystem::temp_directory_path() / "vm_gl_screenshot_test.png";
    EXPECT_TRUE(window.SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 50u);
    std::filesystem::remove(path);
}
