// The real program entering the voxel game headless, as the launcher's road does: a new world is
// written into the data folder, and a second run on the same folder loads it back unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
std::string ReadAll(const fs::path& pPath)
{
    std::ifstream in(pPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
        " --fixed-dt 0.0166 --data-dir \"" + pData.string() + "\" " + pArguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}
} // namespace

TEST(MainGameHeadless, ASecondRunLoadsTheWorldTheFirstRunWrote)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / "main_game_data";
    fs::remove_all(data);
    const fs::path world = data / "Saves" / "W";

    ASSERT_EQ(RunGame(data, "--world W"), 0);
    for (const char* record : {"world", "player", "NPC", "ok"})
        ASSERT_TRUE(fs::exists(world / record)) << record;
    const std::map<std::string, std::string> chunks = ChunkFiles(world);
    EXPECT_GT(chunks.size(), 25u) << "the start area's chunk files";
    const std::string player = ReadAll(world / "player");

    ASSERT_EQ(RunGame(data, "--world W --mode creative"), 0);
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
