/*
 * A JSON asset is looked up through its class: the class name gives the file name, and
 * AssetPathAttribute gives the folder under Resources. The first test builds a temporary asset
 * root and follows Instance() from a failed lookup to a kept object, with the static inited flag
 * marking the change. The others check that the project's own assets lie where their classes point
 * and that the version asset loads.
 */
#include "framework/base/CScriptableSingleton.h"
#include "framework/base/CConfigEditorMap.h"
#include "framework/base/CConfigEditorPoi.h"
#include "framework/utils/CVersionAsset.h"

#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace scriptable_test
{
using TolvarEngine::CAssetPathAttribute;
using TolvarEngine::CScriptableSingleton;

class CConfigProbe : public CScriptableSingleton<CConfigProbe>
{
public:
    static CAssetPathAttribute AssetPathAttribute() { return CAssetPathAttribute("ProbeFolder"); }
    int level = 0;
    VM_JSON_FIELDS(CConfigProbe, level)
};

TEST(CScriptableSingleton, MissingAssetIsRetriedUntilFoundThenKept)
{
    // The test seed and the address of a local go into the folder name to keep parallel or
    // repeated runs apart.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("vm_scriptable_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         std::to_string(reinterpret_cast<std::uintptr_t>(&root)));
    std::filesystem::create_directories(root / "Resources" / "ProbeFolder");
    auto roots = engine::Application::assetRoots();
    // The temporary root goes in front, and the existing roots stay in the list behind it.
    roots.insert(roots.begin(), root);
    engine::Application::SetAssetRoots(roots);

    // The flag is static and survives the test, so a repeated run in the same process would
    // otherwise start with it set.
    CConfigProbe::inited = false;
    EXPECT_EQ(CConfigProbe::fileName(), "CConfigProbe");
    EXPECT_EQ(CConfigProbe::fullFileName(), "CConfigProbe.json");
    EXPECT_EQ(CConfigProbe::fullProjectPath(), "Resources/ProbeFolder/CConfigProbe.json");

    EXPECT_FALSE(CConfigProbe::Instance());
    // A failed lookup must leave the flag unset, because that is what lets the next read try
    // again.
    EXPECT_FALSE(CConfigProbe::inited);
    // The stream is a temporary, closed at the end of this statement, so the content is on disk
    // before the next read.
    std::ofstream(root / "Resources" / "ProbeFolder" / "CConfigProbe.json") << R"({"level":3})";
    const auto found = CConfigProbe::Instance();
    ASSERT_TRUE(found) << "looked up again on the next read";
    EXPECT_EQ(found->level, 3);
    EXPECT_TRUE(CConfigProbe::inited);

    std::filesystem::remove_all(root);
    // With the file deleted and the cache cleared, only the instance kept by the class can still
    // give the same object.
    engine::Resources::ClearCache();
    EXPECT_EQ(CConfigProbe::Instance(), found) << "once found, not loaded again";
    // The roots are shared by the whole process, so they are put back for the tests that follow.
    engine::Application::ResetAssetRoots();
}

// Tools find an asset in the project at its fullProjectPath.
template <class T> bool InProject()
{
    for (const std::filesystem::path& root : engine::Application::assetRoots())
        if (std::filesystem::is_regular_file(root / T::fullProjectPath())) return true;
    return false;
}

TEST(CScriptableSingleton, ProjectPathsNameThePackagedFiles)
{
    EXPECT_TRUE(InProject<TolvarEngine::CVersionAsset>()) << TolvarEngine::CVersionAsset::fullProjectPath();
    EXPECT_TRUE(InProject<TolvarEngine::CConfigEditorMap>()) << TolvarEngine::CConfigEditorMap::fullProjectPath();
    EXPECT_TRUE(InProject<TolvarEngine::CConfigEditorPoi>()) << TolvarEngine::CConfigEditorPoi::fullProjectPath();
}

TEST(CScriptableSingleton, PackagedVersionAssetLoads)
{
    const auto asset = TolvarEngine::CVersionAsset::Instance();
    ASSERT_TRUE(asset);
    EXPECT_GE(asset->LastBuildId(), 0);
}
} // namespace scriptable_test
