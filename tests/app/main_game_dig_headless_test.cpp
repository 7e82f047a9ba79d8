// The real program on the voxel game, headless, played the way a player's run goes: a finger held on the
// ground digs blocks out and their items reach the inventory, a tap builds the held block, leaving writes
// both, and the next run loads them.
//
// A new world's seed is random, so the ground ahead of the spawn differs from run to run (a tree, a field
// of wheat, a hill). Straight down it is always the ground the player stands on, and the chunks around the
// player get their colliders the frame they are built, so digging straight down, and then building on the
// wall of the shaft dug, above the player's head, meets a block whatever the seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AppFiles.h"

namespace fs = std::filesystem;

namespace
{
/// Runs the world "Dig" for pFrames with pScript; the log.
std::string Play(const fs::path& pData, int pFrames, const std::string& pScript)
{
    const fs::path script = pData / "play.txt";
    std::ofstream(script) << pScript;
    const fs::path out = pData / "out.txt";
    const std::string command = std::string("\"") + VM_APP_PATH +
                                "\" --headless --scene MainGame --world Dig --no-enemies --rewards off --frames " +
                                std::to_string(pFrames) + " --fixed-dt 0.0166 --data-dir \"" + pData.string() +
                                "\" --script \"" + script.string() + "\" >\"" + out.string() + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(out);
    return ReadAll(pData / "log.txt");
}

struct SCell
{
    int x = 0, y = 0, z = 0;
    bool operator==(const SCell&) const = default;
};

std::ostream& operator<<(std::ostream& pOut, const SCell& pCell)
{
    return pOut << "[" << pCell.x << ", " << pCell.y << ", " << pCell.z << "]";
}

struct SHandAct
{
    bool built = false; // else broken
    std::string block;
    SCell cell;
};

std::vector<SHandAct> HandActs(const std::string& pLog)
{
    const std::regex line(R"(The hand (breaks|builds) (\w+) at \[(-?\d+), (-?\d+), (-?\d+)\])");
    std::vector<SHandAct> out;
    for (auto it = std::sregex_iterator(pLog.begin(), pLog.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[1] == "builds", (*it)[2], {std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])}});
    return out;
}

struct SPlayerRecord
{
    float y = 0;
    std::map<int, int> inventory; // item -> amount
    int held = -1;                // the item of the selected hotbar slot
};

std::vector<int> Numbers(const std::string& pText)
{
    std::vector<int> out;
    const std::regex number(R"(-?\d+)");
    for (auto it = std::sregex_iterator(pText.begin(), pText.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi(it->str()));
    return out;
}

/// The parts of the player record the road looks at; fails the test when one is missing.
SPlayerRecord ReadPlayer(const fs::path& pRecord)
{
    const std::string text = ReadAll(pRecord);
    SPlayerRecord r;
    std::smatch m;
    EXPECT_TRUE(std::regex_search(text, m, std::regex(R"("y":(-?[\d.]+))"))) << text;
    if (!m.empty()) r.y = std::stof(m[1]);
    std::smatch keys, values, bar, selected;
    const bool found = std::regex_search(text, keys, std::regex(R"("inventoryItemsKeys":\[([^\]]*)\])")) &&
                       std::regex_search(text, values, std::regex(R"("inventoryItemsValues":\[([^\]]*)\])")) &&
                       std::regex_search(text, bar, std::regex(R"("bottomBarItems":\[([^\]]*)\])")) &&
                       std::regex_search(text, selected, std::regex(R"("bottomBarItemSelected":(\d+))"));
    EXPECT_TRUE(found) << text;
    if (!found) return r;
    const std::vector<int> items = Numbers(keys[1]);
    std::vector<int> amounts;
    const std::string valueText = values[1];
    const std::regex amount(R"("amount":(-?\d+))");
    for (auto it = std::sregex_iterator(valueText.begin(), valueText.end(), amount); it != std::sregex_iterator(); ++it)
        amounts.push_back(std::stoi((*it)[1]));
    EXPECT_EQ(items.size(), amounts.size()) << text;
    for (std::size_t i = 0; i < items.size() && i < amounts.size(); ++i)
        r.inventory[items[i]] += amounts[i];
    const std::vector<int> slots = Numbers(bar[1]);
    const std::size_t slot = static_cast<std::size_t>(std::stoi(selected[1]));
    if (slot < slots.size()) r.held = slots[slot];
    return r;
}

int Total(const std::map<int, int>& pInventory)
{
    int total = 0;
    for (const auto& [item, amount] : pInventory)
        total += amount;
    return total;
}

// The finger for the look is on the right half of the screen, the hand's at the centre. A drag of 600
// pixels turns the view past straight down (finger down) or straight up (finger up), where it stops; 30
// pixels turn it by about 20 degrees.
const char* const kLookDown = " drag 5 1000 700 1000 100 30\n";
const char* const kLookUp = " drag 5 1000 100 1000 700 30\n";
const char* const kTiltDown = " drag 5 1000 300 1000 270 30\n";
const char* const kHold = " tap 0 640 360 240\n";
const char* const kTap = " tap 0 640 360 5\n";
} // namespace

TEST(MainGameDigHeadless, AHeldFingerDigsDownATapBuildsAndTheNextRunFindsBoth)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / "main_game_dig";
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path record = data / "Saves" / "Dig" / "player";

    // A new survival world, left untouched: what the player starts with.
    Play(data, 300, "");
    const SPlayerRecord start = ReadPlayer(record);
    ASSERT_FALSE(start.inventory.empty());
    ASSERT_GT(start.held, 0) << "a new survival world puts a block in the hand";

    // Straight down, holds of four seconds (the first once the player stands, long after the world
    // opened) for as long as a tree on the spawn takes to dig through, then up the shaft at about 70
    // degrees and a tap.
    std::ostringstream dig;
    dig << 300 << kLookDown;
    for (int i = 0; i < 22; ++i)
        dig << 400 + i * 270 << kHold;
    dig << 6400 << kLookUp << 6500 << kTiltDown << 6600 << kTap;
    const std::string log = Play(data, 6700, dig.str());
    ASSERT_NE(log.find("Loaded world Dig"), std::string::npos) << log;

    const std::vector<SHandAct> acts = HandActs(log);
    std::vector<SCell> broken;
    std::vector<SHandAct> built;
    for (const SHandAct& act : acts)
        if (act.built)
            built.push_back(act);
        else
            broken.push_back(act.cell);
    // Cell after cell straight down from the spawn (a tree's crown may drop the player by the cell
    // beside), deep enough for the player to stand below the wall built on.
    ASSERT_GE(broken.size(), 4u) << log;
    const SCell shaft = broken.back();
    for (std::size_t i = 0; i < broken.size(); ++i)
    {
        EXPECT_LE(std::abs(broken[i].x), 1) << broken[i];
        EXPECT_LE(std::abs(broken[i].z), 1) << broken[i];
        if (i > 0)
        {
            EXPECT_LT(broken[i].y, broken[i - 1].y) << broken[i];
        }
    }
    for (std::size_t i = broken.size() - 4; i < broken.size(); ++i)
        EXPECT_EQ(broken[i], (SCell{shaft.x, shaft.y + static_cast<int>(broken.size() - 1 - i), shaft.z}));
    const int bottom = shaft.y;
    // The block built fills the shaft above the player's head, the last act of the run.
    ASSERT_EQ(built.size(), 1u) << log;
    EXPECT_TRUE(acts.back().built) << log;
    const SCell wall = built[0].cell;
    EXPECT_EQ(wall.x, shaft.x);
    EXPECT_EQ(wall.z, shaft.z);
    EXPECT_GE(wall.y, bottom + 2) << log;
    EXPECT_LT(wall.y, broken.front().y) << log;

    // Leaving wrote what the hand did: the player stands at the bottom, every block broken is an item more
    // (none of the start's lost), and the block built is one fewer of the held item.
    const SPlayerRecord after = ReadPlayer(record);
    EXPECT_GT(after.y, static_cast<float>(bottom) - 1.0f);
    EXPECT_LT(after.y, static_cast<float>(bottom));
    EXPECT_EQ(after.held, start.held);
    for (const auto& [item, amount] : start.inventory)
        EXPECT_GE(after.inventory.count(item) ? after.inventory.at(item) : 0, amount - (item == start.held ? 1 : 0))
            << "item " << item;
    EXPECT_EQ(after.inventory.count(start.held) ? after.inventory.at(start.held) : 0,
              start.inventory.at(start.held) - 1);
    EXPECT_EQ(Total(after.inventory), Total(start.inventory) + static_cast<int>(broken.size()) - 1)
        << ReadAll(record);

    // The next run loads both: a tap up the shaft again (the view is kept) meets the block built and
    // builds under it, in the cell dug out before.
    const std::string next = Play(data, 500, std::string("300") + kTap);
    const std::vector<SHandAct> nextActs = HandActs(next);
    ASSERT_EQ(nextActs.size(), 1u) << next;
    EXPECT_TRUE(nextActs[0].built) << next;
    EXPECT_EQ(nextActs[0].block, built[0].block) << next;
    EXPECT_EQ(nextActs[0].cell, (SCell{wall.x, wall.y - 1, wall.z})) << next;
    const SPlayerRecord last = ReadPlayer(record);
    EXPECT_EQ(last.inventory.count(start.held) ? last.inventory.at(start.held) : 0,
              start.inventory.at(start.held) - 2);
}
