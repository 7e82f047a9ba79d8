// Starts each sandbox mode through the real program, windowed, and checks its screenshot: the mode's sky,
// and the play views over them (health and score at the top left, the settings gear at
// the top right, the three weapon tabs with their icons at the bottom, the picker and erase buttons).
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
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

int Count(const engine::Texture2D& pImage, int pX0, int pY0, int pX1, int pY1,
          const std::function<bool(engine::Color32)>& pWanted)
{
    int n = 0;
    for (int y = pY0; y < pY1; ++y)
        for (int x = pX0; x < pX1; ++x)
            n += pWanted(At(pImage, x, y));
    return n;
}

int Colours(const engine::Texture2D& pImage, int pX0, int pY0, int pX1, int pY1)
{
    std::set<int> colours;
    for (int y = pY0; y < pY1; ++y)
        for (int x = pX0; x < pX1; ++x)
        {
            engine::Color32 c = At(pImage, x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    return static_cast<int>(colours.size());
}

std::shared_ptr<engine::Texture2D> Shoot(const std::string& pScene)
{
    const fs::path artifacts = VM_ARTIFACT_DIR;
    fs::create_directories(artifacts);
    const fs::path shot = artifacts / ("sandbox_" + pScene + ".png");
    const fs::path data = artifacts / ("sandbox_" + pScene + "_data");
    fs::remove(shot);
    fs::remove_all(data);
    // A device that has been through both tutorials: the shot shows the play views, not the tutorial.
    fs::create_directories(data);
    std::ofstream(data / "prefs.json")
        << R"({"version": 1, "entries": {"CityGuided": {"int": 0}, "BurstGuided": {"int": 0}}})";
    const std::string command = std::string("\"") + VM_APP_PATH + "\" --scene " + pScene +
                                " --frames 90 --fixed-dt 0.0166 --screenshot \"" + shot.string() +
                                "\" --data-dir \"" + data.string() + "\" >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    auto image = engine::Texture2D::LoadPNG(shot);
    return image;
}

void ExpectPlayViews(const engine::Texture2D& pImage)
{
    ASSERT_EQ(pImage.width(), 1280);
    ASSERT_EQ(pImage.height(), 720);
    auto red = [](engine::Color32 c) { return c.r > 190 && c.g < 100 && c.b < 100; };
    auto light = [](engine::Color32 c) { return c.r > 210 && c.g > 210 && c.b > 210; };
    auto cyan = [](engine::Color32 c) { return c.b > 200 && c.g > 170 && c.r < 150; };
    // The health plate: the red heart and the white figures beside it.
    EXPECT_GT(Count(pImage, 30, 20, 80, 70, red), 300) << "no heart at the top left";
    EXPECT_GT(Count(pImage, 80, 20, 220, 70, light), 150) << "no health figures";
    // The score plate: the diamond.
    EXPECT_GT(Count(pImage, 30, 84, 80, 134, cyan), 250) << "no diamond under the health";
    // The settings gear: light teeth round a dark middle.
    EXPECT_GT(Count(pImage, 1190, 26, 1250, 86, light), 600) << "no gear at the top right";
    EXPECT_FALSE(light(At(pImage, 1220, 56)));
    // The three tabs at the bottom centre with their icons, and the picker and erase buttons on the left.
    EXPECT_GT(Colours(pImage, 440, 596, 840, 680), 120) << "no weapon tabs with icons";
    EXPECT_GT(Colours(pImage, 20, 230, 120, 300), 60) << "no picker button";
    EXPECT_GT(Colours(pImage, 20, 350, 120, 420), 40) << "no erase button";

    int magenta = 0;
    for (int y = 0; y < pImage.height(); y += 2)
        for (int x = 0; x < pImage.width(); x += 2)
        {
            engine::Color32 c = pImage.GetPixel32(x, y);
            magenta += c.r > 240 && c.g < 16 && c.b > 240;
        }
    EXPECT_EQ(magenta, 0);
}
} // namespace

TEST(SandboxModesShot, CityShowsThePlayViewsUnderItsDaySky)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    auto image = Shoot("City");
    ASSERT_TRUE(image);
    ExpectPlayViews(*image);
    // The blue sky over the city, between and above its buildings.
    EXPECT_GT(
        Count(*image, 240, 90, 1180, 360, [](engine::Color32 c) { return c.b > c.r + 40 && c.b > 200; }),
        8000);
}

TEST(SandboxModesShot, BurstShowsThePlayViewsUnderItsDuskSky)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    auto image = Shoot("Burst");
    ASSERT_TRUE(image);
    ExpectPlayViews(*image);
    // The dusky purple sky over the field, round whatever stands on it.
    EXPECT_GT(Count(*image, 240, 90, 1180, 360,
                    [](engine::Color32 c) { return c.r > c.g + 20 && c.b > c.g + 10 && c.g < 80; }),
              8000);
}
