// The real program on both sandbox modes, headless: the squads stand, the player walks up to the rocket
// stand and fires at what stands ahead (City's house, the barn before Burst's boss), the fight starts, units fall on both
// sides, and what was hit loses voxels and raises the destruction score. A first run shows the tutorial.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "AppFiles.h"

namespace fs = std::filesystem;

namespace
{
struct SReport
{
    int units = 0;
    bool fighting = false;
    int voxels = 0;
    int score = 0;
};

std::vector<SReport> Reports(const std::string& pLog)
{
    const std::regex line(
        R"(Field at \d+ s: (\d+) allies, (\d+) enemies and (\d+) paper figures standing(, fighting)?; \d+ voxel objects of (\d+) voxels; destruction score (\d+))");
    std::vector<SReport> out;
    for (auto it = std::sregex_iterator(pLog.begin(), pLog.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back({std::stoi((*it)[1]) + std::stoi((*it)[2]) + std::stoi((*it)[3]), (*it)[4].matched,
                       std::stoi((*it)[5]), std::stoi((*it)[6])});
    return out;
}

/// Runs pScene with both tutorials done; the log.
std::string RunMode(const std::string& pScene, bool pTutorialsDone)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / (pScene + (pTutorialsDone ? "_play_data" : "_first_data"));
    fs::remove_all(data);
    fs::create_directories(data);
    if (pTutorialsDone)
        std::ofstream(data / "prefs.json")
            << R"({"version": 1, "entries": {"CityGuided": {"int": 0}, "BurstGuided": {"int": 0}}})";
    // The voxel objects' jobs take real milliseconds while a headless frame takes a fraction of one: the
    // player walks into the rocket stand ahead once the buildings stand and fires six rockets far apart,
    // so that some land on baked walls and each finds the last one's hit carved, however busy the
    // machine.
    const fs::path script = data / "play.txt";
    {
        std::ofstream out(script);
        out << "20000 key_press W 60\n";
        for (int i = 0; i < 6; ++i)
            out << 20200 + i * 8000 << " tap 1 1150 150 2\n";
    }
    const fs::path out = data / "out.txt";
    const std::string command = std::string("\"") + VM_APP_PATH + "\" --headless --scene " + pScene +
                                " --frames " + (pTutorialsDone ? "70000" : "300") +
                                " --fixed-dt 0.0166 --data-dir \"" + data.string() + "\" --script \"" +
                                script.string() + "\" >\"" + out.string() + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(out);
    return ReadAll(data / "log.txt");
}

void ExpectAFightAndAHit(const std::string& pLog)
{
    const std::vector<SReport> reports = Reports(pLog);
    ASSERT_GE(reports.size(), 2u) << pLog;
    const SReport& first = reports.front();
    EXPECT_FALSE(first.fighting) << "the squads wait for the first attack";
    int fewest = first.units, peakVoxels = 0;
    bool fought = false;
    for (const SReport& r : reports)
    {
        fought = fought || r.fighting;
        fewest = std::min(fewest, r.units);
        peakVoxels = std::max(peakVoxels, r.voxels);
    }
    EXPECT_TRUE(fought) << pLog;
    EXPECT_LT(fewest, first.units) << "units fell in the fight\n" << pLog;
    EXPECT_LT(reports.back().voxels, peakVoxels) << "what was hit lost voxels\n" << pLog;
    EXPECT_GT(reports.back().score, 0) << pLog;
    EXPECT_EQ(pLog.find("[Error]"), std::string::npos) << pLog;
}
} // namespace

TEST(SandboxModesHeadless, CityStandsItsSquadsAndBuildingsAndTheyAreFoughtAndShotApart)
{
    const std::string log = RunMode("City", true);
    EXPECT_NE(log.find("引导状态：False"), std::string::npos) << log;
    EXPECT_NE(log.find("The field's squads stand: 14 units"), std::string::npos) << log;
    ExpectAFightAndAHit(log);
}

TEST(SandboxModesHeadless, BurstBringsItsBossAndTheRocketsCarveTheBarnBeforeIt)
{
    const std::string log = RunMode("Burst", true);
    EXPECT_NE(log.find("The field's squads stand: 12 units"), std::string::npos) << log;
    const std::regex boss(R"(Burst: the boss (Golem|Sentinel)\(Clone\) appears)");
    EXPECT_TRUE(std::regex_search(log, boss)) << log;
    ExpectAFightAndAHit(log);
}

TEST(SandboxModesHeadless, AFirstPlayOfEitherModeShowsItsTutorial)
{
    for (const char* scene : {"City", "Burst"})
    {
        const std::string log = RunMode(scene, false);
        EXPECT_NE(log.find("引导状态：True"), std::string::npos) << scene << "\n" << log;
    }
}
