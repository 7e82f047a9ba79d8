// The real program on the sandbox modes, headless, played the way a player's run goes: the player walks
// to the vehicle stand's car, gets in, drives it with the keys and gets out; a first play's tutorial is
// played to its end by the taps it asks for.
//
// Touches are in screen pixels from the bottom left of the 1280 x 720 headless screen, which is the play
// canvas's own reference size, so a control's place is its anchor point plus its offset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AppFiles.h"

namespace fs = std::filesystem;

namespace
{
const char* const kTutorialsDone =
    R"({"version": 1, "entries": {"CityGuided": {"int": 0}, "BurstGuided": {"int": 0}}})";

/// Runs pScene for pFrames with pScript on the data folder pData (kept as it is); the log.
std::string Play(const fs::path& pData, const std::string& pScene, int pFrames, const std::string& pScript)
{
    const fs::path script = pData / "play.txt";
    std::ofstream(script) << pScript;
    const fs::path out = pData / "out.txt";
    const std::string command = std::string("\"") + VM_APP_PATH + "\" --headless --scene " + pScene +
                                " --frames " + std::to_string(pFrames) + " --fixed-dt 0.0166 --data-dir \"" +
                                pData.string() + "\" --script \"" + script.string() + "\" >\"" + out.string() +
                                "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(out);
    return ReadAll(pData / "log.txt");
}

fs::path FreshData(const std::string& pName)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / pName;
    fs::remove_all(data);
    fs::create_directories(data);
    return data;
}

struct SPoint
{
    float x = 0, y = 0, z = 0;
};

float Distance(const SPoint& pA, const SPoint& pB)
{
    return std::hypot(pA.x - pB.x, pA.y - pB.y, pA.z - pB.z);
}

struct SCarTrip
{
    bool in = false;
    std::string car;
    SPoint at;       // the car's place
    SPoint standing; // the player's place on getting out
};

std::vector<SCarTrip> CarTrips(const std::string& pLog)
{
    const std::string point = R"(\((-?[\d.]+), (-?[\d.]+), (-?[\d.]+)\))";
    const std::regex line("The player gets (into|out of) (\\S+) at " + point + "(, standing at " + point + ")?");
    std::vector<SCarTrip> out;
    for (auto it = std::sregex_iterator(pLog.begin(), pLog.end(), line); it != std::sregex_iterator(); ++it)
    {
        const std::smatch& m = *it;
        SCarTrip trip;
        trip.in = m[1] == "into";
        trip.car = m[2];
        trip.at = {std::stof(m[3]), std::stof(m[4]), std::stof(m[5])};
        if (m[6].matched) trip.standing = {std::stof(m[7]), std::stof(m[8]), std::stof(m[9])};
        out.push_back(trip);
    }
    return out;
}

// The get-in button of the player view and the get-out button of the driving view share a place: right
// middle, 110 in and 110 up.
const char* const kCarButton = " tap 0 1170 470 2\n";
} // namespace

TEST(SandboxRoadsHeadless, ThePlayerWalksToTheCarDrivesAndSteersItGetsOutAndTheParkedCarStaysPut)
{
    for (const char* scene : {"City", "Burst"})
    {
        SCOPED_TRACE(scene);
        const fs::path data = FreshData(std::string("car_") + scene);
        std::ofstream(data / "prefs.json") << kTutorialsDone;
        // The stand's car waits 10 m to the left of the start, its zone reaching 2.3 m to its side: a
        // strafe to the left of two thirds of a second brings the player into it. Behind the start is open
        // ground in both modes (nothing built on workers stands in the way). Two seconds of reverse; the
        // pedals go and the car slows to a stop; out, and in again; a second and a half forward turning
        // left (away from the allies behind the start), a stop and out.
        std::ostringstream script;
        script << "100 key_press A 40\n"
               << 200 << kCarButton << "260 key_press S 120\n"
               << 1080 << kCarButton << 1140 << kCarButton << "1200 key_press W 90\n1200 key_press A 90\n"
               << 2000 << kCarButton;
        const std::string log = Play(data, scene, 2100, script.str());

        const std::vector<SCarTrip> trips = CarTrips(log);
        ASSERT_EQ(trips.size(), 4u) << log;
        for (std::size_t i = 0; i < trips.size(); ++i)
        {
            EXPECT_EQ(trips[i].in, i % 2 == 0) << i << "\n" << log;
            EXPECT_EQ(trips[i].car, "Car(Clone)") << i;
        }
        const SCarTrip& firstIn = trips[0];
        const SCarTrip& firstOut = trips[1];
        const SCarTrip& secondIn = trips[2];
        const SCarTrip& secondOut = trips[3];
        // Backwards a good way on its line, then forwards and off to the left (-x, facing +z).
        EXPECT_LT(firstOut.at.z, firstIn.at.z - 6.0f) << log;
        EXPECT_NEAR(firstOut.at.x, firstIn.at.x, 0.5f) << log;
        EXPECT_GT(secondOut.at.z, secondIn.at.z + 4.0f) << log;
        EXPECT_LT(secondOut.at.x, secondIn.at.x - 2.0f) << log;
        // Left standing, the car did not roll on by itself, and it was offered again.
        EXPECT_LT(Distance(secondIn.at, firstOut.at), 0.15f) << log;
        // The player stands on the ground beside it each time.
        for (const SCarTrip* out : {&firstOut, &secondOut})
        {
            EXPECT_LT(Distance(out->standing, out->at), 4.0f) << log;
            EXPECT_NEAR(out->standing.y, 0.0f, 0.5f) << log;
        }
        EXPECT_EQ(log.find("载具异常"), std::string::npos) << log;
        EXPECT_EQ(log.find("[Error]"), std::string::npos) << log;
    }
}

TEST(SandboxRoadsHeadless, AFirstPlayOfEitherModePlaysItsTutorialToTheEndByTheTapsItAsksFor)
{
    // A second apart, each on what the step shows: the start panel's button (640, 240); the weapon tab
    // (640, 70); the fire button (1150, 150), which the gravity gun places with and the hammer strikes
    // with; the picker button (70, 440); the picker's enemies tab (409, 550); the first cell of the
    // picker's page (265, 431); its close button (640, 98); Burst's end panel's button (as the start's).
    const struct
    {
        const char* scene;
        const char* taps;
        int lastStep;
        const char* placed;
        const char* stored;
    } cases[] = {
        {"City",
         "100 tap 0 640 240 2\n160 tap 0 70 440 2\n220 tap 0 265 431 2\n280 tap 0 640 98 2\n"
         "340 tap 1 1150 150 2\n400 tap 0 640 70 2\n",
         5, "Placed 纸人 as Paper(Clone)", "CityGuided"},
        // Burst's picker step needs the enemies' page, which the picker does not open on; once done,
        // the enemy chosen is placed by the next shot of the gravity gun.
        {"Burst",
         "100 tap 0 640 240 2\n160 tap 0 640 70 2\n220 tap 1 1150 150 2\n280 tap 0 70 440 2\n"
         "340 tap 0 409 550 2\n400 tap 0 265 431 2\n460 tap 0 640 98 2\n520 tap 0 640 240 2\n"
         "600 tap 1 1150 150 2\n",
         7, "Placed 敌人 as Enemy(Clone)", "BurstGuided"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scene);
        const fs::path data = FreshData(std::string("tutorial_") + c.scene);
        const std::string log = Play(data, c.scene, 700, c.taps);
        ASSERT_NE(log.find("引导状态：True"), std::string::npos) << log;
        // Every step once, in order, and nothing past the end.
        std::vector<int> steps;
        const std::regex step("引导：(\\d+)\n");
        for (auto it = std::sregex_iterator(log.begin(), log.end(), step); it != std::sregex_iterator(); ++it)
            steps.push_back(std::stoi((*it)[1]));
        std::vector<int> expected;
        for (int i = 0; i <= c.lastStep; ++i) expected.push_back(i);
        EXPECT_EQ(steps, expected) << log;
        EXPECT_NE(log.find(c.placed), std::string::npos) << log;
        EXPECT_EQ(log.find("[Error]"), std::string::npos) << log;

        // Done for good: stored, and the next play starts without it.
        const std::string prefs = ReadAll(data / "prefs.json");
        EXPECT_TRUE(std::regex_search(prefs, std::regex("\"" + std::string(c.stored) +
                                                        R"("\s*:\s*\{\s*"int"\s*:\s*0\b)")))
            << prefs;
        const std::string again = Play(data, c.scene, 200, "");
        EXPECT_NE(again.find("引导状态：False"), std::string::npos) << again;
    }
}
