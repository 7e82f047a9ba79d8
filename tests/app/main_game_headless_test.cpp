// The real program entering the voxel game headless, as the launcher's road does: a new world is
// written into the data folder, and a second run on the same folder loads it back unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "AppFiles.h"

namespace fs = std::filesystem;

namespace
{
std::map<std::string, std::string> ChunkFiles(const fs::path& pFolder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(pFolder))
        if (entry.path().filename().string().rfind("chunk_", 0) == 0)
            files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
}

int RunGame(const fs::path& pData, const std::string& pArguments)
{
    const std::string command =
        std::string("\"") + VM_APP_PATH + "\" --headless --scene MainGame --frames 600" +
        " --fixed-dt 0.0166 --rewards off --data-dir \"" + pData.string() + "\" " + pArguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}
} // namespace

TEST(MainGameHeadless, ASecondRunLoadsTheWorldTheFirstRunWrote)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / "main_game_data";
    fs::remove_all(data);
    const fs::path world = data / "Saves" / "W";

    // Without creatures: one that walks up to the player would move it between the runs.
    ASSERT_EQ(RunGame(data, "--world W --no-enemies"), 0);
    for (const char* record : {"world", "player", "NPC", "ok"})
        ASSERT_TRUE(fs::exists(world / record)) << record;
    const std::map<std::string, std::string> chunks = ChunkFiles(world);
    EXPECT_GT(chunks.size(), 25u) << "the start area's chunk files";
    const std::string player = ReadAll(world / "player");

    ASSERT_EQ(RunGame(data, "--world W --mode creative --no-enemies"), 0);
    EXPECT_NE(ReadAll(data / "log.txt").find("Loaded world W"), std::string::npos);
    // The player stands where the first run left them. Chunks may grow as the second run streams
    // (a tree of a new chunk reaching into an old one), but none of the first run's is lost.
    EXPECT_EQ(ReadAll(world / "player"), player);
    const std::map<std::string, std::string> after = ChunkFiles(world);
    for (const auto& [name, content] : chunks)
        EXPECT_TRUE(after.contains(name)) << name;
    // The saved world's mode wins over the mode asked for a new world.
    EXPECT_NE(ReadAll(world / "world").find("\"gameMode\":0"), std::string::npos);
}

TEST(MainGameHeadless, AWorldNameThatIsNoFolderNameIsRefused)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / "main_game_refused";
    fs::remove_all(data);
    EXPECT_NE(RunGame(data, "--world ../outside"), 0);
    EXPECT_FALSE(fs::exists(data / "outside"));
    EXPECT_FALSE(fs::exists(data / "Saves"));
}

namespace
{
/// The number after "pKey": in a record written by the game.
float Field(const std::string& pRecord, const std::string& pKey)
{
    const std::size_t at = pRecord.find("\"" + pKey + "\":");
    if (at == std::string::npos) return std::nanf("");
    return std::stof(pRecord.substr(at + pKey.size() + 3));
}
} // namespace

TEST(MainGameHeadless, ThePlayerWalksForwardWithTheKeys)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / "main_game_walk";
    fs::remove_all(data);
    const fs::path world = data / "Saves" / "Walk";
    ASSERT_EQ(RunGame(data, "--world Walk"), 0);
    const std::string stood = ReadAll(world / "player");
    ASSERT_FALSE(stood.empty());

    // Forward, then to the right, a second each, jumping all along so that a step of the generated ground
    // does not stop the walk.
    const fs::path script = data / "walk.txt";
    std::ofstream(script)
        << "300 key_down Space\n300 key_down W\n360 key_up W\n360 key_down D\n420 key_up D\n"
           "420 key_up Space\n";
    ASSERT_EQ(RunGame(data, "--world Walk --script \"" + script.string() + "\""), 0);
    const std::string walked = ReadAll(world / "player");
    const float dx = Field(walked, "x") - Field(stood, "x");
    const float dz = Field(walked, "z") - Field(stood, "z");
    EXPECT_GT(std::sqrt(dx * dx + dz * dz), 1.0f) << "walked " << dx << ", " << dz;
    EXPECT_GT(Field(walked, "health"), 0.0f);
}

TEST(MainGameHeadless, ATapOnAHotbarSlotSelectsItForTheHand)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / "main_game_hotbar";
    fs::remove_all(data);
    const fs::path world = data / "Saves" / "Bar";
    // The third slot (the stone axe of a new survival world) at the bottom centre of the 1280 x 720
    // screen: the 662-unit hotbar on the 768-unit-high canvas, its slots 82 apart.
    const float scale = 720.0f / 768.0f;
    const float barLeft = 1280.0f / scale / 2.0f - 331.0f;
    const int x = static_cast<int>((barLeft + 38.0f + 2 * 82.0f) * scale);
    const int y = static_cast<int>((10.0f + 38.0f) * scale);
    const fs::path script = data / "select.txt";
    fs::create_directories(data);
    std::ofstream(script) << "450 tap 0 " << x << " " << y << "\n";
    ASSERT_EQ(RunGame(data, "--world Bar --no-enemies --script \"" + script.string() + "\""), 0);
    const std::string player = ReadAll(world / "player");
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(Field(player, "bottomBarItemSelected"), 2.0f) << player;
    // The hand took the slot's item.
    EXPECT_NE(ReadAll(data / "log.txt").find("Hand holds StoneAxe"), std::string::npos);
}
