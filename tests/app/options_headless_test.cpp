// The real program keeps what the options screen changed: a first run moves the render-distance slider,
// a second run on the same data folder shows it where it was left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "AppFiles.h"

namespace fs = std::filesystem;

namespace
{
/// Screen points of the 1280 x 720 headless screen for canvas points of the game's 768-unit-high canvas
/// (y from the bottom).
struct SPoint
{
    int x;
    int y;
};
SPoint OnScreen(float pCanvasX, float pCanvasY)
{
    const float scale = 720.0f / 768.0f;
    return {static_cast<int>(pCanvasX * scale), static_cast<int>(pCanvasY * scale)};
}

/// A run of the world "Settings" whose script opens the pause menu, then the options screen.
std::string RunSettings(const fs::path& pData, const std::string& pName, const std::string& pMoreScript)
{
    const float centreX = 1280.0f / (720.0f / 768.0f) / 2.0f;
    // The pause button 44 below the top; the options button the second row of the pause card.
    const SPoint pause = OnScreen(centreX, 768.0f - 44.0f);
    const SPoint options = OnScreen(centreX, 384.0f + 89.0f);
    const fs::path script = pData / (pName + ".txt");
    const fs::path output = pData / (pName + ".log");
    std::ofstream(script) << "450 tap 0 " << pause.x << " " << pause.y << "\n"
                          << "480 tap 0 " << options.x << " " << options.y << "\n"
                          << pMoreScript;
    const std::string command =
        std::string("\"") + VM_APP_PATH +
        "\" --headless --scene MainGame --world Settings --frames 560 --fixed-dt 0.0166"
        " --rewards off --data-dir \"" +
        pData.string() + "\" --script \"" + script.string() + "\" >\"" + output.string() + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadAll(output);
}
} // namespace

TEST(OptionsHeadless, ARenderDistanceChosenInOneRunIsShownAndUsedInTheNext)
{
    // Its own folder, so that runs side by side do not share their settings.
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / ("options_data_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);

    // The render-distance slider, the options card's first row: 2 to 14 along its track; three quarters
    // along is 11, a render distance of 110.
    const float centreX = 1280.0f / (720.0f / 768.0f) / 2.0f;
    const float trackLeft = centreX - 290.0f + 0.36f * 580.0f;
    const float trackWidth = 0.64f * 580.0f;
    const SPoint slider = OnScreen(trackLeft + 0.75f * trackWidth, 384.0f + 156.0f);
    const std::string first = RunSettings(
        data, "first", "520 tap 0 " + std::to_string(slider.x) + " " + std::to_string(slider.y) + "\n");
    EXPECT_NE(first.find("Options: render distance 30, quality 0"), std::string::npos) << first;

    const std::string second = RunSettings(data, "second", "");
    EXPECT_NE(second.find("Options: render distance 110, quality -1"), std::string::npos) << second;
    if (!HasFailure()) fs::remove_all(data);
}
