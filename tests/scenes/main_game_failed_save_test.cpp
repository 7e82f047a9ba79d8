// Leaving the world while a changed chunk's file cannot be written: the change is held by the storage and
// is there when the world is entered again, whether the file could be written by then or not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MainGameFixture.h"
#include "engine/core/Log.h"
#include "world/CBlock.h"
#include "world/CWorld.h"

namespace fs = std::filesystem;
using engine::Ref;

namespace
{
class MainGameFailedSave : public MainGameFixture
{
};

TEST_F(MainGameFailedSave, AChunkWhoseFileFailsWhenTheWorldIsLeftIsThereWhenItIsEnteredAgain)
{
    for (const bool usableAgain : {true, false})
    {
        const std::string name = usableAgain ? "Held then written" : "Held and read back";
        SCOPED_TRACE(name);
        engine::log::ScopedCapture capture;
        Ref<CGameController> game = Enter(name);
        ASSERT_TRUE(game);
        CStorage& storage = *CVennmoor::Instance()->storage;
        Ref<CWorld> world = game->world();
        const int top = world->GetHighestBlockHeight(3, 4);
        ASSERT_GT(top, 0);
        const CPosition3 placed(3, top + 1, 4);
        const fs::path file = SaveFolder(name) / CStorage::GetChunkFileName({0, (placed.y / 10) * 10, 0});
        // The chunk's file becomes impossible to replace, then the player builds and leaves at once.
        storage.WaitForWrites();
        fs::remove_all(file);
        fs::create_directories(file / "in the way");
        ASSERT_NE(world->CreateBlock(EBlockType::GreyBrick, placed, SDirectionInfo::defaultDirection,
                                     ESource::PlayerOrNPC),
                  nullptr);
        game->GoToMainMenu();
        runner.Step();
        storage.WaitForWrites();
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), CVennmoor::launcherSceneName) << "the leave completes";
        EXPECT_EQ(storage.keptChunkWrites(), 1u);
        EXPECT_TRUE(capture.Contains(engine::log::Level::Error, file.string() + " se nepodarilo zapsat"));
        EXPECT_TRUE(fs::exists(SaveFolder(name) / "ok"));

        if (usableAgain) fs::remove_all(file);
        game = Enter(name);
        ASSERT_TRUE(game);
        EXPECT_TRUE(CVennmoor::Instance()->loadAtStartup);
        const CBlock* block = game->world()->GetBlock(placed, true);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->type, EBlockType::GreyBrick);
        EXPECT_EQ(fs::is_regular_file(file), usableAgain);
        EXPECT_EQ(storage.keptChunkWrites(), usableAgain ? 0u : 1u);

        // Nothing held is left for the tests that follow.
        fs::remove_all(file);
        EXPECT_EQ(storage.RetryKeptChunkWrites(), 0u);
        game->GoToMainMenu();
        runner.Step();
        storage.WaitForWrites();
    }
}
} // namespace
