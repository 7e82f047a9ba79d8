// The settings store: typed values that survive a reload, damaged files, and saves that never half-write.
#include "support/TempDir.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace engine;
namespace fs = std::filesystem;

namespace
{
// A read that fails becomes the marker "<missing>", so a comparison with the expected content
// fails with a readable value.
std::string ReadFile(const fs::path& p)
{
    return files::ReadText(p).value_or("<missing>");
}

// Directory iteration gives names in no set order, so they are sorted before a test compares the
// whole folder with a fixed list. Any extra file then shows up as a difference.
std::vector<std::string> FolderEntries()
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Application::persistentDataPath()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(Prefs, ValuesOfEachTypeSurviveASaveAndAReloadFromTheFile)
{
    const float inf = std::numeric_limits<float>::infinity();
    Prefs::SetInt("Music", 1);
    // The int limits catch a detour through float, which cannot hold 2147483647 exactly.
    Prefs::SetInt("min", std::numeric_limits<int>::min());
    Prefs::SetInt("max", std::numeric_limits<int>::max());
    Prefs::SetFloat("Sensitivity", 20.0f);
    // 0.1f has no exact binary form, so the exact comparison after the reload needs enough digits
    // in the file to give back the same float. 1e-38f lies below the smallest normal float and
    // checks that such values are not flushed to zero.
    Prefs::SetFloat("tenth", 0.1f);
    Prefs::SetFloat("tiny", 1e-38f);
    // JSON has no number literal for infinity or NaN, so the file needs another form for these
    // two.
    Prefs::SetFloat("inf", -inf);
    Prefs::SetFloat("nan", std::nanf(""));
    Prefs::SetString("lang", "zh");
    Prefs::SetString("world", "我的世界 \"quoted\"\n");
    Prefs::SetString("empty", "");
    Prefs::SetString("SelectedData", R"({"data":[{"name":"a","unlocked":true}]})");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::hasUnsavedChanges());

    // Unload drops the values in memory, so the getters below have to read the file. Without it
    // they could pass even if Save had written nothing.
    Prefs::Unload();
    EXPECT_EQ(Prefs::GetInt("Music"), 1);
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetFloat("Sensitivity"), 20.0f);
    EXPECT_EQ(Prefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(Prefs::GetFloat("inf"), -inf);
    // NaN is unequal to itself, so it needs isnan; the default of 0 makes a lost key fail.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 0)));
    EXPECT_EQ(Prefs::GetString("lang"), "zh");
    EXPECT_EQ(Prefs::GetString("world"), "我的世界 \"quoted\"\n");
    // HasKey and the unused fallback tell a stored empty string from an absent key.
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString("SelectedData"), R"({"data":[{"name":"a","unlocked":true}]})");
}

TEST(Prefs, AbsentKeysAndKeysOfAnotherTypeAnswerTheDefault)
{
    Prefs::SetFloat("RenderDistance", 80.0f);
    EXPECT_EQ(Prefs::GetFloat("RenderDistance", 30), 80.0f);
    // Getters do not convert: the stored 80.0f is not handed out as the int 80, and the caller's
    // default 3 comes back.
    EXPECT_EQ(Prefs::GetInt("RenderDistance", 3), 3);
    EXPECT_EQ(Prefs::GetString("RenderDistance", "x"), "x");
    EXPECT_EQ(Prefs::GetInt("missing", 5), 5);
    Prefs::SetInt("RenderDistance", 2); // a new type replaces the old value
    EXPECT_EQ(Prefs::GetInt("RenderDistance"), 2);
    // The default shows that the float 80 is gone and not kept beside the new int.
    EXPECT_EQ(Prefs::GetFloat("RenderDistance", -1), -1.0f);
}

TEST(Prefs, DeletedKeysStayDeletedAfterSaveAndReload)
{
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "3");
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never-there");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Unload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    // DeleteAll changes only the memory. The second Save has to write the emptied store, or the
    // reload would bring b and c back from the first save.
    EXPECT_TRUE(Prefs::hasUnsavedChanges());
    ASSERT_TRUE(Prefs::Save());
    Prefs::Unload();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
}

TEST(Prefs, UnsavedChangesAreNotInTheFile)
{
    Prefs::SetInt("Sound", 0);
    Prefs::Unload();
    // The default 1 differs from the unsaved 0, so the answer shows that Unload threw the change
    // away without writing it.
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 1);
}

TEST(Prefs, ADamagedFileIsLoggedKeptAsideAndTheDefaultsAreUsed)
{
    // The cases range from broken JSON to valid JSON of the wrong shape: a wrong root, no entries,
    // an entry without a type, with two types or with an unknown one. 4294967296 is 2 to the power
    // 32, so a plain cut to 32 bits would give 0 and not the default 7.
    const char* damaged[] = {
        "{\"version\":1,\"entries\":{\"Music\":{\"int\":1}", // cut short
        "",
        "[1,2,3]",
        "{\"version\":1}",
        "{\"entries\":{\"Music\":1}}",
        "{\"entries\":{\"Music\":{\"int\":1,\"float\":2}}}",
        "{\"entries\":{\"Music\":{\"int\":\"1\"}}}",
        "{\"entries\":{\"Music\":{\"int\":4294967296}}}",
        "{\"entries\":{\"Music\":{\"float\":\"many\"}}}",
        "{\"entries\":{\"Music\":{\"bool\":true}}}",
        "\xff\xfe garbage",
    };
    int n = 0;
    for (const char* content : damaged)
    {
        SCOPED_TRACE(content);
        ++n;
        const fs::path file = Prefs::filePath();
        ASSERT_TRUE(files::WriteText(file, content));
        Prefs::Unload();
        // The file is read at the first getter after Unload, so the capture has to start before
        // that call to see the error.
        log::ScopedCapture capture;
        EXPECT_EQ(Prefs::GetInt("Music", 7), 7);
        EXPECT_TRUE(capture.Contains(log::Level::Error, "damaged"));
        EXPECT_FALSE(files::Exists(file));
        // Earlier damaged copies are kept; each one gets the next number.
        EXPECT_EQ(ReadFile(file.string() + ".damaged-" + std::to_string(n)), content);

        // The store stays usable after the damage: a save writes a good file under the normal name
        // again.
        Prefs::SetInt("Music", 0);
        ASSERT_TRUE(Prefs::Save());
        Prefs::Unload();
        EXPECT_EQ(Prefs::GetInt("Music", 7), 0);
    }
}

TEST(Prefs, AFailedSaveLeavesTheOldFileWholeAndKeepsTheChangesForTheNextTry)
{
    Prefs::SetString("lang", "zh");
    ASSERT_TRUE(Prefs::Save());
    // The exact bytes of the good file, to compare with after the failed save.
    const std::string before = ReadFile(Prefs::filePath());

    Prefs::SetString("lang", "en");
    // Returning true makes the write fail at its last step, before the new content takes the place
    // of the old file.
    files::SetFailBeforeRenameHook([](const fs::path&) { return true; });
    {
        log::ScopedCapture capture;
        EXPECT_FALSE(Prefs::Save());
        EXPECT_TRUE(capture.Contains(log::Level::Error, "could not be saved"));
    }
    EXPECT_EQ(ReadFile(Prefs::filePath()), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"}); // no temporary file left behind
    EXPECT_TRUE(Prefs::hasUnsavedChanges());
    EXPECT_EQ(Prefs::GetString("lang"), "en");

    // The hook is global state; left in place, it would make the retry below fail too.
    files::SetFailBeforeRenameHook(nullptr);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Unload();
    EXPECT_EQ(Prefs::GetString("lang"), "en");
}

TEST(Prefs, TheFileLivesInTheDataFolderChosenBeforeFirstUse)
{
    vmtest::TempDir dir;
    Application::SetPersistentDataPath(dir.path());
    // Drops whatever was loaded from the earlier folder, so that the next access starts from the
    // new one.
    Prefs::Unload();
    Prefs::SetInt("x", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(files::IsFile(dir / "prefs.json"));
}

TEST(Prefs, AnyCorruptionOfTheFileEitherLoadsOrIsKeptAsideWithoutCrashing)
{
    Prefs::SetInt("Music", 1);
    Prefs::SetFloat("MasterVolume", 0.5f);
    Prefs::SetString("lang", "zh");
    ASSERT_TRUE(Prefs::Save());
    const std::string good = ReadFile(Prefs::filePath());

    // The fixed seed makes all 150 rounds repeat exactly; the unsigned arithmetic wraps by
    // definition.
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    log::ScopedCapture capture;
    for (int round = 0; round < 150; ++round)
    {
        std::string bad = good;
        const int edits = 1 + static_cast<int>(next() % 4);
        // An erase can empty the text, and the modulo by its size would then divide by zero.
        for (int e = 0; e < edits && !bad.empty(); ++e)
        {
            const size_t at = next() % bad.size();
            switch (next() % 3)
            {
            case 0: bad[at] = static_cast<char>(next() & 0xff); break;
            // The position is always inside the text, and erase stops at the end if fewer
            // characters are left than asked for.
            case 1: bad.erase(at, 1 + next() % 8); break;
            default: bad.insert(at, 1, "{}[]\",:0e-"[next() % 10]); break;
            }
        }
        const fs::path file = Prefs::filePath();
        ASSERT_TRUE(files::WriteText(file, bad));
        Prefs::Unload();
        const int music = Prefs::GetInt("Music", 7);
        // If the file is still there it was accepted. The value is not checked then, since an edit
        // can turn the stored 1 into another valid number.
        if (!files::Exists(file))
        {
            EXPECT_EQ(music, 7) << bad; // set aside: the defaults hold
            EXPECT_EQ(ReadFile(file.string() + ".damaged-1"), bad);
        }
        // Removing the copies set aside starts their numbering afresh, which is why each round can
        // expect ".damaged-1".
        for (const auto& e : fs::directory_iterator(Application::persistentDataPath()))
            if (e.path().filename() != "prefs.json")
                fs::remove(e.path());
    }
}
