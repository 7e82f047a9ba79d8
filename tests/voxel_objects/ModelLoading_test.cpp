/*
 * Follows a voxel model from a .vox file on disk to a grid handed to an object. A fixture points
 * the engine's asset roots at a temporary folder and writes a two-model file there, so the parser,
 * the manager's cache and the file-based providers read real files. A provider delivers its grid
 * to a recording target on the same game object, and log messages are read back through a capture.
 * Loads by file path at run time need a VoxelManager made first; the cube and resource providers
 * run without one.
 */
#include "support/TempDir.h"

#include "voxel_objects/VoxDataProvider.h"
#include "voxel_objects/VoxelManager.h"
#include "voxel_objects/VoxelParser.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/vox/VoxFile.h"

#include <gtest/gtest.h>

using namespace Shardwork;
using engine::log::Level;

namespace
{
/// Stands in for the voxel object: keeps what it is given.
class RecordingTarget : public engine::Behaviour, public IVoxelDataTarget
{
public:
    // Takes over the grid and counts the call even when the grid is null, so a test can tell
    // "nothing was delivered" from "a missing grid was delivered".
    void AssignVoxelData(std::unique_ptr<VoxelData> pData, bool pEditorMode) override
    {
        ++assigned;
        editorMode = pEditorMode;
        grid = std::move(pData);
    }
    void Clear() override { ++cleared; }

    std::unique_ptr<VoxelData> grid;
    int assigned = 0;
    int cleared = 0;
    bool editorMode = false;
};

// The two models differ in size and voxel count (27 cells with 2 filled, 2 cells with 1 filled),
// so a result shows which index was read. Each voxel is x, y, z and then a palette index.
std::vector<std::uint8_t> TwoModelFile()
{
    engine::vox::VoxFile file = engine::vox::MakeFile();
    file.models.push_back({{3, 3, 3}, {{0, 0, 0, 10}, {1, 1, 1, 20}}});
    file.models.push_back({{2, 1, 1}, {{1, 0, 0, 30}}});
    return engine::vox::Write(file);
}

class ModelLoading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Application::SetAssetRoots({assets.path()});
        Write("StreamingAssets/Buildings/hut.vox", TwoModelFile());
    }
    // The roots are set through a static call and would otherwise still name this test's folder
    // when the next test starts.
    void TearDown() override { engine::Application::ResetAssetRoots(); }

    // The parent folders must exist before the bytes are written. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void Write(const std::string& pPath, const std::vector<std::uint8_t>& pBytes)
    {
        std::filesystem::create_directories((assets / pPath).parent_path());
        ASSERT_TRUE(engine::files::WriteBytes(assets / pPath, pBytes));
    }

    engine::Ref<VoxelManager> MakeManager()
    {
        return engine::GameObject::Create("Voxel Manager")->AddComponent<VoxelManager>();
    }

    // Puts both components on one game object. The target goes on first, so it is already there
    // when the provider is added.
    template <class TProvider> std::pair<engine::Ref<TProvider>, engine::Ref<RecordingTarget>> MakeProvider()
    {
        auto object = engine::GameObject::Create("building");
        auto target = object->AddComponent<RecordingTarget>();
        return {object->AddComponent<TProvider>(), target};
    }

    vmtest::TempDir assets;
    // Gathers messages over the whole test; loops clear it before each case, or a message from an
    // earlier case could satisfy a later check.
    engine::log::ScopedCapture capture;
};
} // namespace

TEST_F(ModelLoading, ParserReadsTheModelAtItsIndexFromTheStreamingAssets)
{
    // The returned reference is not needed, because the parser looks the manager up by itself.
    MakeManager();
    const auto second = VoxelParser("Buildings/hut", 1, false).ParseToVoxelData();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->length, engine::Vector3Int(2, 1, 1));
    EXPECT_EQ(second->GetActiveVoxelCount(), 1);
    // The grid's palette is compact: file index 30 is the first colour this model uses, so it
    // lands in slot 0.
    EXPECT_EQ(second->palette[0], engine::Color(engine::vox::DefaultPalette()[30]));

    const auto editor = VoxelParser("Buildings/hut", 0, true).ParseToVoxelData();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->GetActiveVoxelCount(), 2);
}

TEST_F(ModelLoading, ParserFailuresLogTheirReasonAndGiveNoGrid)
{
    // The right four-byte tag is followed by just two bytes, so the file breaks off inside its
    // version number.
    Write("StreamingAssets/Buildings/broken.vox", {'V', 'O', 'X', ' ', 1, 2});
    engine::vox::VoxFile outside = engine::vox::MakeFile();
    // With a size of 2 the valid x values are 0 and 1, so the second voxel at x 3 lies outside.
    outside.models.push_back({{2, 2, 2}, {{0, 0, 0, 1}, {3, 0, 0, 1}}});
    Write("StreamingAssets/Buildings/outside.vox", engine::vox::Write(outside));
    // The hut file holds two models, so index 2 is the first one too high. The last path would
    // lead back to the existing hut file if it were simply joined to the folder, yet it must count
    // as missing.
    const struct
    {
        const char* name;
        bool withManager;
        const char* path;
        int index;
        bool editor;
        // Null selects the other check: the voxel sorting warning instead of an error.
        const char* logged;
    } cases[] = {
        {"no manager", false, "Buildings/hut", 0, false, "There is no Voxel Manager in the scene!"},
        {"missing file", true, "Buildings/none", 0, false, "The file Buildings/none.vox does not exist!"},
        {"missing file, editor", true, "Buildings/none", 0, true, "Invalid Path, file does not exist"},
        {"index too high", true, "Buildings/hut", 2, false, "Invalid modelIndex, your index is too high"},
        {"damaged file", true, "Buildings/broken", 0, false, "is damaged"},
        {"voxel outside the size", true, "Buildings/outside", 0, false, nullptr},
        {"path leaving the folder", true, "../StreamingAssets/Buildings/hut", 0, false, "does not exist"},
    };
    for (const auto& c : cases)
    {
        engine::Ref<VoxelManager> manager;
        if (c.withManager) manager = MakeManager();
        // Cleared after the manager is made, so only messages from the parse itself count.
        capture.Clear();
        EXPECT_FALSE(VoxelParser(c.path, c.index, c.editor).ParseToVoxelData()) << c.name;
        if (c.logged)
            EXPECT_TRUE(capture.Contains(Level::Error, c.logged)) << c.name;
        else
            EXPECT_TRUE(capture.Contains(Level::Warning, "Error sorting Voxel Array!")) << c.name;
        // The manager has to go before the next case makes one, since a second manager beside a
        // living one removes itself.
        if (manager) engine::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(ModelLoading, CacheGivesIndependentGridsAndKeepsNoFailedParse)
{
    auto manager = MakeManager();
    auto first = manager->LoadAndCacheVoxFile("Buildings/hut", 0);
    ASSERT_TRUE(first);
    // Slot 0 is cell 0/0/0, one of the model's two filled cells. Writing to it would show up in
    // the second load if the grids shared their voxels.
    first->voxels[0] = Voxel();
    auto second = manager->LoadAndCacheVoxFile("Buildings/hut", 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetActiveVoxelCount(), 2);
    EXPECT_EQ(manager->voxelCache.size(), 1u);

    // A failed parse stores nothing: once the file exists, the same key parses it.
    EXPECT_FALSE(manager->LoadAndCacheVoxFile("Buildings/later", 0));
    EXPECT_EQ(manager->voxelCache.count({"Buildings/later", 0}), 0u);
    Write("StreamingAssets/Buildings/later.vox", TwoModelFile());
    EXPECT_TRUE(manager->LoadAndCacheVoxFile("Buildings/later", 0));
    EXPECT_EQ(manager->voxelCache.size(), 2u);
}

TEST_F(ModelLoading, SecondManagerRemovesItselfAndTheFirstStays)
{
    auto first = MakeManager();
    auto second = MakeManager();
    EXPECT_EQ(VoxelManager::Instance(), first);
    EXPECT_FALSE(first->archiveReady);
    // Has to be checked before the first manager is destroyed, because asking for the instance
    // without one logs this very error.
    EXPECT_FALSE(capture.Contains(Level::Error, "There is no Voxel Manager"));
    engine::Object::DestroyImmediate(first->gameObject());
    // No instance remains although two managers were made, which shows that the second did not
    // survive to take over.
    EXPECT_FALSE(VoxelManager::Instance());
    EXPECT_TRUE(capture.Contains(Level::Error, "There is no Voxel Manager in the scene!"));
    (void)second;
}

TEST_F(ModelLoading, FileProviderLoadsThroughTheCacheAndRefusesBadSetUp)
{
    MakeManager();
    auto [provider, target] = MakeProvider<VoxFileDataProvider>();
    provider->modelPath = "Buildings/hut";
    provider->Load(false);
    ASSERT_TRUE(target->grid);
    EXPECT_EQ(target->grid->GetActiveVoxelCount(), 2);
    // One cache entry proves that the provider went through the manager rather than parsing on its
    // own.
    EXPECT_EQ(VoxelManager::Instance()->voxelCache.size(), 1u);

    const struct
    {
        const char* path;
        int index;
        const char* warning;
    } refused[] = {{"", 0, "Model path is empty!"},
                   {"  \t ", 0, "Model path is empty!"},
                   {"Buildings/hut", -1, "Model index can not be smaller than zero!"}};
    for (const auto& c : refused)
    {
        // The target still holds the grid of the good load above, so the number of calls is
        // compared instead of the grid.
        const int before = target->assigned;
        provider->modelPath = c.path;
        provider->modelIndex = c.index;
        capture.Clear();
        provider->Load(false);
        EXPECT_EQ(target->assigned, before) << c.path;
        EXPECT_TRUE(capture.Contains(Level::Warning, c.warning)) << c.path;
    }
}

TEST_F(ModelLoading, FileProviderInEditorModeClearsFirstAndBypassesTheCache)
{
    auto manager = MakeManager();
    auto [provider, target] = MakeProvider<VoxFileDataProvider>();
    provider->modelPath = "Buildings/hut";
    provider->modelIndex = 1;
    provider->Load(true);
    EXPECT_EQ(target->cleared, 1);
    ASSERT_TRUE(target->grid);
    EXPECT_TRUE(target->editorMode);
    // A manager is present here, so an empty cache means that the editor load went round it.
    EXPECT_TRUE(manager->voxelCache.empty());
}

TEST_F(ModelLoading, CubeProviderFillsEveryCellWithItsColour)
{
    auto [provider, target] = MakeProvider<VoxCubeDataProvider>();
    provider->Load(false);
    ASSERT_TRUE(target->grid);
    EXPECT_EQ(target->grid->length, engine::Vector3Int(30, 30, 30));
    // 30 * 30 * 30 cells, all of them filled.
    EXPECT_EQ(target->grid->GetActiveVoxelCount(), 27000);
    ASSERT_EQ(target->grid->palette.Length(), 1);
    EXPECT_EQ(target->grid->palette[0], engine::Color(0.5f, 0.5f, 0.5f, 1));
    for (const Voxel& v : target->grid->voxels)
        ASSERT_EQ(v.color, 0);

    // A reset clears the target and then delivers a fresh grid, hence one clear and two
    // assignments in all.
    provider->ResetVoxelObject();
    EXPECT_EQ(target->cleared, 1);
    EXPECT_EQ(target->assigned, 2);
}

TEST_F(ModelLoading, ResourceProviderReadsPackagedModels)
{
    // The provider is given just "hut"; the folder below Resources and the extension are not part
    // of the model name.
    Write("Resources/Voxels/hut.bytes", TwoModelFile());
    auto [provider, target] = MakeProvider<VoxelObject>();
    provider->modelName = "hut";
    provider->modelIndex = 1;
    provider->Load(false);
    ASSERT_TRUE(target->grid);
    EXPECT_EQ(target->grid->length, engine::Vector3Int(2, 1, 1));

    // A missing resource still reaches the object, which reports the missing grid itself.
    provider->modelName = "none";
    provider->Load(false);
    EXPECT_EQ(target->assigned, 2);
    EXPECT_FALSE(target->grid);
}
