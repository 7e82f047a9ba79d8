// Loading packaged resources by path: text and bytes, configuration records, templates, other types.
#include "support/TempDir.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// The field list at the end names the members that are filled from JSON. The defaults differ from
// what the tests write, so a loaded value can be told from an untouched one.
struct SDebugConfig
{
    bool noEnemies = false;
    int fixedBiome = -1;
    std::string textureOverride = "Normal";
    std::vector<int> logFilter;
    VM_JSON_FIELDS(SDebugConfig, noEnemies, fixedBiome, textureOverride, logFilter)
};

// Has no JSON field list, so it can be loaded only through a registered loader.
struct Sound
{
    std::string file;
};

class ResourcesTest : public ::testing::Test
{
protected:
    // The generated root comes first and so wins over the source root. Each test has a new fixture
    // object, hence two fresh folders.
    void SetUp() override { Application::SetAssetRoots({generated.path(), source.path()}); }

    vmtest::TempDir generated; // stands for the build tree's generated assets
    vmtest::TempDir source;    // stands for the hand-written assets
};
} // namespace

TEST_F(ResourcesTest, TextAndBytesComeFromTheFirstRootAndTheFirstExtensionThatHasThem)
{
    // The literal is split after the byte-order mark because a hex escape takes in every hex digit
    // that follows, and the F of "Font" is one.
    source.Write("Resources/Localizations/zh.txt", "\xEF\xBB\xBF" "Font:wqy\nkey;;值\n");
    source.Write("Resources/My/lang.txt", "source copy");
    generated.Write("Resources/My/lang.txt", "generated copy");
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    source.Write("Resources/POIData/house.bytes", std::string("\x00\x01\xff", 3));
    source.Write("Resources/Config/version.json", "{\"v\":1}");
    source.Write("Resources/Both/x.bytes", "bytes");
    source.Write("Resources/Both/x.txt", "text");

    auto zh = Resources::Load<TextAsset>("Localizations/zh");
    ASSERT_TRUE(zh);
    EXPECT_EQ(zh->name(), "zh");
    EXPECT_EQ(zh->text(), "Font:wqy\nkey;;值\n"); // byte-order mark dropped from the text ...
    EXPECT_EQ(zh->bytes().size(), zh->text().size() + 3); // ... but kept in the bytes

    // The source copy was written first, so it is the order of the roots that decides and not the
    // order of writing.
    EXPECT_EQ(Resources::Load<TextAsset>("My/lang")->text(), "generated copy");
    EXPECT_EQ(Resources::Load<TextAsset>("POIData/house")->bytes(), (std::vector<std::uint8_t>{0, 1, 255}));
    EXPECT_EQ(Resources::Load<TextAsset>("Config/version")->text(), "{\"v\":1}");
    // Both files lie in the same root, so this shows that .txt is preferred to .bytes.
    EXPECT_EQ(Resources::Load<TextAsset>("Both/x")->text(), "text");
}

TEST_F(ResourcesTest, AbsentResourcesAndRefusedPathsGiveNullWithoutCrashing)
{
    source.Write("Resources/a.txt", "a");
    // This file really exists just above the Resources folder, so the climbing paths below are
    // null because they are refused, not because nothing is there.
    source.Write("outside.txt", "secret");
    log::ScopedCapture capture;
    EXPECT_FALSE(Resources::Load<TextAsset>("nothing/here"));
    EXPECT_FALSE(Resources::Load<SDebugConfig>("Config/CDebugConfig"));
    EXPECT_FALSE(Resources::Load<GameObject>("Singletons/#Missing"));
    // A resource that is merely absent is a normal answer and logs nothing.
    EXPECT_EQ(capture.Count(log::Level::Warning) + capture.Count(log::Level::Error), 0u);

    for (const char* path : {"../outside", "Resources/../../outside", "/etc/passwd", "", "a\\b", "a\nb"})
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::Load<TextAsset>(path));
    }
    // One warning for each of the six refused paths. The capture also covers the lookups above,
    // which is why their count had to be zero.
    EXPECT_EQ(capture.Count(log::Level::Warning), 6u);
}

TEST_F(ResourcesTest, ConfigurationAssetsMapJsonKeysOntoTheRecordsFields)
{
    // Mixes good values with an unknown key and a string where an int belongs; neither may spoil
    // the rest of the record.
    source.Write("Resources/Config/CDebugConfig.json",
                 R"({"noEnemies": true, "logFilter": [1, 4], "unknownKey": 5, "fixedBiome": "oops"})");
    log::ScopedCapture capture;
    auto config = Resources::Load<SDebugConfig>("Config/CDebugConfig");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->noEnemies);
    EXPECT_EQ(config->logFilter, (std::vector<int>{1, 4}));
    EXPECT_EQ(config->textureOverride, "Normal"); // absent keys keep the field's default
    EXPECT_EQ(config->fixedBiome, -1);            // a wrong type is logged and keeps the default
    EXPECT_GE(capture.Count(log::Level::Error) + capture.Count(log::Level::Warning), 1u);
}

TEST_F(ResourcesTest, AConfigurationAssetThatIsNotAJsonObjectIsLoggedAndAbsent)
{
    // The first text is cut short, while the other two are valid JSON whose root is not an object.
    for (const char* text : {"{\"noEnemies\": tru", "[1, 2]", "\"text\""})
    {
        SCOPED_TRACE(text);
        // The path is the same in each round, so the cache is emptied to keep an earlier result
        // from answering for the new text.
        Resources::ClearCache();
        source.Write("Resources/Config/Broken.json", text);
        log::ScopedCapture capture;
        EXPECT_FALSE(Resources::Load<SDebugConfig>("Config/Broken"));
        EXPECT_TRUE(capture.Contains(log::Level::Error, "Broken.json"));
    }
}

TEST_F(ResourcesTest, LoadedAssetsAreSharedUntilNobodyHoldsThemAndTheyAreUnloaded)
{
    source.Write("Resources/t.txt", "one");
    auto first = Resources::Load<TextAsset>("t");
    source.Write("Resources/t.txt", "two");
    // Compares the pointers: the changed file is not read again while the first asset is cached.
    EXPECT_EQ(Resources::Load<TextAsset>("t"), first);
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::Load<TextAsset>("t"), first); // still held here, so still the same asset
    // Both steps are needed before "two" is read: the last holder lets go, then the unload drops
    // the asset from the cache.
    first.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::Load<TextAsset>("t")->text(), "two");
}

TEST_F(ResourcesTest, OtherModulesTeachLoadTheirOwnTypes)
{
    source.Write("Resources/Sounds/shot.wav", "RIFF");
    source.Write("Resources/Sounds/shot.txt", "not a sound");
    EXPECT_FALSE(Resources::Load<Sound>("Sounds/shot")); // no loader yet: logged, null

    // The loader keeps only the file name, so the test can see that .wav was picked although a
    // .txt with the same base name lies beside it.
    Resources::RegisterLoader<Sound>({".wav"}, [](const std::filesystem::path& file) {
        return std::make_shared<Sound>(Sound{file.filename().string()});
    });
    auto shot = Resources::Load<Sound>("Sounds/shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->file, "shot.wav");

    Resources::UnregisterLoader<Sound>();
    // Null although shot still holds the loaded asset: without its loader the type cannot be
    // reached through the cache either.
    EXPECT_FALSE(Resources::Load<Sound>("Sounds/shot"));
}

TEST_F(ResourcesTest, TemplatesComeFromTheTemplateRegistry)
{
    // The function sets up the root of the template, and the tag serves as a mark to follow into
    // the original and the copy.
    Templates::Register("Singletons/#CVennmoor", [](const Ref<GameObject>& root) { root->SetTag("Root"); });
    Ref<GameObject> original = Resources::Load<GameObject>("Singletons/#CVennmoor");
    ASSERT_TRUE(original);
    EXPECT_EQ(original->tag(), "Root");
    Ref<GameObject> copy = Object::Instantiate(original);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->tag(), "Root");
    // An instance takes over the template's contents but not its template state.
    EXPECT_FALSE(copy->isTemplate());
    // The registry is shared by the whole process, so the entry is removed before other tests run.
    Templates::Clear();
}
