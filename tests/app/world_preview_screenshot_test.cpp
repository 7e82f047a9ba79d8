// Starts the program on the world preview for a few hundred frames with a fixed frame time and
// checks its screenshot: the window's size, sky above, textured terrain below, no missing texture.
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

TEST(WorldPreview, ScreenshotShowsSkyAndTexturedTerrain)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    const fs::path artifacts = VM_ARTIFACT_DIR;
    fs::create_directories(artifacts);
    const fs::path shot = artifacts / "world_preview.png";
    const fs::path data = artifacts / "world_preview_data";
    fs::remove(shot);
    fs::remove_all(data);
    const std::string command = std::string("\"") + VM_APP_PATH + "\" --scene WorldPreview --frames 300 --fixed-dt 0.0166" +
                                " --screenshot \"" + shot.string() + "\" --data-dir \"" + data.string() + "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto image = engine::Texture2D::LoadPNG(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1280);
    EXPECT_EQ(image->height(), 720);

    // Texture rows count from the bottom: the top rows are the sky.
    const engine::Color32 sky(143, 189, 237);
    int skyPixels = 0, topPixels = 0;
    for (int y = image->height() - 40; y < image->height(); ++y)
        for (int x = 0; x < image->width(); x += 8)
        {
            engine::Color32 c = image->GetPixel32(x, y);
            ++topPixels;
            skyPixels += std::abs(c.r - sky.r) < 12 && std::abs(c.g - sky.g) < 12 && std::abs(c.b - sky.b) < 12;
        }
    EXPECT_GT(skyPixels, topPixels / 2) << "the top of the view is not sky";

    std::set<int> colours;
    int magenta = 0;
    for (int y = 0; y < image->height() / 2; ++y)
        for (int x = 0; x < image->width(); ++x)
        {
            engine::Color32 c = image->GetPixel32(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
            magenta += c.r > 240 && c.g < 16 && c.b > 240;
        }
    EXPECT_GT(colours.size(), 200u) << "the lower half is not textured terrain";
    EXPECT_EQ(magenta, 0);
}
