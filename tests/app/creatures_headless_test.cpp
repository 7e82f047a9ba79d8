// The real program with creatures: a generated world fills with living creatures, only living ones are
// stored, and leaving and entering again brings them back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "AppFiles.h"

namespace fs = std::filesystem;

namespace
{
int RunGame(const fs::path& pData, int pFrames, const std::string& pFrameTime)
{
    const std::string command = std::string("\"") + VM_APP_PATH + "\" --headless --scene MainGame --world Herd --frames " +
                                std::to_string(pFrames) + " --fixed-dt " + pFrameTime + " --rewards off --data-dir \"" +
                                pData.string() + "\" >/dev/null 2>&1";
    return std::system(command.c_str());
}

struct SStored
{
    std::map<int, int> types;  // type -> count
    int count = 0;
    bool allAlive = true;
};

SStored Creatures(const fs::path& pRecord)
{
    SStored stored;
    const std::string text = ReadAll(pRecord);
    // Each creature: {"type":T,"health":H,"armor":A,"state":S,...}
    const std::regex creature(R"x("type":(-?\d+),"health":(-?\d+),"armor":-?\d+,"state":(-?\d+))x");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), creature); it != std::sregex_iterator(); ++it)
    {
        const int type = std::stoi((*it)[1]), health = std::stoi((*it)[2]), state = std::stoi((*it)[3]);
        ++stored.types[type];
        ++stored.count;
        stored.allAlive = stored.allAlive && health > 0 && state != 0 && state != 4 && type >= 1 && type <= 15;
    }
    return stored;
}
} // namespace

TEST(CreaturesHeadless, AGeneratedWorldHoldsLivingCreaturesThatComeBackAfterLeaving)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / "creatures_data";
    fs::remove_all(data);
    const fs::path record = data / "Saves" / "Herd" / "NPC";

    // Half a minute of play: the start area's generation placed creatures, which roam and fall onto the ground.
    ASSERT_EQ(RunGame(data, 600, "0.05"), 0);
    const SStored first = Creatures(record);
    ASSERT_GT(first.count, 0) << ReadAll(record);
    EXPECT_TRUE(first.allAlive) << ReadAll(record);

    // Entering again loads them; leaving stores them again, each type at least as often as before (the
    // streamer may add creatures of chunks generated later).
    ASSERT_EQ(RunGame(data, 200, "0.0166"), 0);
    const SStored second = Creatures(record);
    EXPECT_TRUE(second.allAlive) << ReadAll(record);
    for (const auto& [type, count] : first.types)
        EXPECT_GE(second.types.count(type) ? second.types.at(type) : 0, count) << "type " << type;
}
