// The real program running the skirmish field headless: allies and foes placed from the pool find each
// other on the baked nav mesh, close in round the cover, fight, and one side holds the field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(SkirmishHeadless, TwoSidesFindChaseAndFightEachOtherUntilOneHoldsTheField)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / "skirmish_data";
    fs::remove_all(data);
    const std::string command =
        std::string("\"") + VM_APP_PATH +
        "\" --headless --scene Skirmish --frames 4800 --fixed-dt 0.0166 --data-dir \"" + data.string() +
        "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(data / "log.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string log = text.str();

    EXPECT_NE(log.find("Skirmish: the fight begins with 8 allies, 5 enemies and 4 paper figures standing"),
              std::string::npos)
        << log;
    // Both sides lose units on the way, and the fight ends with one side gone.
    const std::regex count(
        R"(Skirmish: at \d+ s, (\d+) allies, (\d+) enemies and (\d+) paper figures standing)");
    int reports = 0, lastAllies = 8, lastFoes = 9;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), count); it != std::sregex_iterator(); ++it)
    {
        const int allies = std::stoi((*it)[1]), foes = std::stoi((*it)[2]) + std::stoi((*it)[3]);
        EXPECT_LE(allies, lastAllies);
        EXPECT_LE(foes, lastFoes);
        lastAllies = allies, lastFoes = foes;
        ++reports;
    }
    EXPECT_GE(reports, 2) << log;
    EXPECT_LT(lastAllies + lastFoes, 17) << log;
    EXPECT_TRUE(lastAllies == 0 || lastFoes == 0) << log;
    EXPECT_NE(log.find("hold the field"), std::string::npos) << log;
    EXPECT_EQ(log.find("NullReferenceError"), std::string::npos) << log;
}
