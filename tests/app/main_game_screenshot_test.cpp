// Starts the voxel game's world through the real program, windowed, and checks its screenshot: the world
// under the sky with the HUD over it (the pause badge at the top centre).
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace
{
// Pixels counted from the top left, as the picture is seen.
engine::Color32 At(const engine::Texture2D& pImage, int pX, int pY)
{
    return pImage.GetPixel32(pX, pImage.height() - 1 - pY);
}

bool White(engine::Color32 pC)
{
    return pC.r > 225 && pC.g > 225 && pC.b > 225;
}
} // namespace

TEST(MainGameShot, TheHudShowsOverTheWorld)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    const fs::path artifacts = VM_ARTIFACT_DIR;
    fs::create_directories(artifacts);
    const fs::path shot = artifacts / "main_game.png";
    const fs::path data = artifacts / "main_game_data";
    fs::remove(shot);
    fs::remove_all(data);
    // No creature strikes (the pain flash tints the HUD) and no reward pick-up opens its offer over it.
    const std::string command =
        std::string("\"") + VM_APP_PATH +
        "\" --scene MainGame --world Shot --frames 120 --fixed-dt 0.0166 --rewards off --no-enemies"
        " --screenshot \"" + shot.string() +
        "\" --data-dir \"" + data.string() + "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto image = engine::Texture2D::LoadPNG(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 1280);
    ASSERT_EQ(image->height(), 720);

    // The pause badge: two white bars either side of the top centre on a darker disc (the canvas is
    // 768 units high, 0.9375 pixels each).
    const int y = 41;
    int barPixels = 0;
    for (int x = 628; x <= 652; ++x)
        barPixels += White(At(*image, x, y));
    EXPECT_GE(barPixels, 6) << "no pause bars at the top centre";
    EXPECT_FALSE(White(At(*image, 640, y))) << "the bars stand apart";

    // The world: many colours in the lower half, no missing texture anywhere.
    std::set<int> colours;
    int magenta = 0;
    for (int py = 360; py < 620; py += 2)
        for (int x = 0; x < image->width(); x += 2)
        {
            engine::Color32 c = At(*image, x, py);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
            magenta += c.r > 240 && c.g < 16 && c.b > 240;
        }
    EXPECT_GT(colours.size(), 150u) << "the lower half is not the textured world";
    EXPECT_EQ(magenta, 0);
}
