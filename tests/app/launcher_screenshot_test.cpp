// Starts the program as a user does, without a scene named, and checks its screenshot: the launcher's home
// view with both game entries (cream cards with painted art), the green start button, no missing texture.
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

bool Near(engine::Color32 pC, int pR, int pG, int pB, int pTolerance = 14)
{
    return std::abs(pC.r - pR) < pTolerance && std::abs(pC.g - pG) < pTolerance &&
           std::abs(pC.b - pB) < pTolerance;
}

int Colours(const engine::Texture2D& pImage, int pX0, int pY0, int pX1, int pY1)
{
    std::set<int> colours;
    for (int y = pY0; y < pY1; y += 2)
        for (int x = pX0; x < pX1; x += 2)
        {
            engine::Color32 c = At(pImage, x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    return static_cast<int>(colours.size());
}
} // namespace

TEST(Launcher, ScreenshotShowsBothGameEntriesAndTheStartButton)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    const fs::path artifacts = VM_ARTIFACT_DIR;
    fs::create_directories(artifacts);
    const fs::path shot = artifacts / "launcher.png";
    const fs::path data = artifacts / "launcher_data";
    fs::remove(shot);
    fs::remove_all(data);
    const std::string command = std::string("\"") + VM_APP_PATH + "\" --frames 60 --fixed-dt 0.0166" +
                                " --screenshot \"" + shot.string() + "\" --data-dir \"" + data.string() +
                                "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto image = engine::Texture2D::LoadPNG(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 1280);
    ASSERT_EQ(image->height(), 720);

    // The two cards: cream below their pictures, many colours in the pictures.
    for (int cardX : {370, 910})
    {
        EXPECT_TRUE(Near(At(*image, cardX - 200, 540), 255, 246, 224)) << "no card at x " << cardX;
        EXPECT_GT(Colours(*image, cardX - 230, 200, cardX + 230, 460), 150) << "the entry art at x " << cardX;
    }
    // The start button, green, at the bottom centre.
    engine::Color32 start = At(*image, 530, 640);
    EXPECT_GT(start.g, start.r + 60);
    EXPECT_GT(start.g, start.b + 40);

    int magenta = 0;
    for (int y = 0; y < image->height(); y += 2)
        for (int x = 0; x < image->width(); x += 2)
        {
            engine::Color32 c = image->GetPixel32(x, y);
            magenta += c.r > 240 && c.g < 16 && c.b > 240;
        }
    EXPECT_EQ(magenta, 0);
}
