/*
 * Exercises the file helpers on real files in a temporary folder: whole-file reads and writes,
 * atomic replacement, moves, wildcard listings, name checks and the setting aside of damaged
 * files. Tests that touch the disk share a fixture that owns the folder and clears the global
 * rename hook at the end, while the name tests are pure string work. Results are read back through
 * the same helpers. The test that simulates a failed rename also walks the folder directly,
 * because ListFiles hides temporaries.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Files.h"

namespace files = engine::files;

namespace
{
// Keeps the order of the paths, so a comparison with a list of names checks the order of a listing
// as well as its content.
std::vector<std::string> Names(const std::vector<std::filesystem::path>& pPaths)
{
    std::vector<std::string> names;
    for (const auto& p : pPaths)
        names.push_back(p.filename().string());
    return names;
}

class FilesTest : public ::testing::Test
{
protected:
    // The hook is global state that outlives the test setting it, and one test's hook captures its
    // locals by reference. Clearing it here, even after an ASSERT has ended the test early, keeps
    // a later atomic write from calling into a dead stack frame.
    void TearDown() override { files::SetFailBeforeRenameHook(nullptr); }
    coretest::TempFolder folder;
};
} // namespace

TEST_F(FilesTest, WriteAndReadBack)
{
    const auto path = folder / "player";
    ASSERT_TRUE(files::WriteText(path, "{\"x\":1}"));
    EXPECT_EQ(files::ReadText(path), "{\"x\":1}");
    EXPECT_EQ(files::FileLength(path), 7u);
    EXPECT_TRUE(files::LastWriteTimeUtc(path).has_value());
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
    // Overwrites the seven-byte text with four bytes, so the comparison also shows that no old
    // tail remains. The values 0 and 255 show that bytes pass through unchanged.
    ASSERT_TRUE(files::WriteBytes(path, bytes));
    EXPECT_EQ(files::ReadBytes(path), bytes);
    // A missing file gives a result that tests false; for ReadText that is an optional without a
    // value, not an empty string.
    EXPECT_FALSE(files::ReadText(folder / "missing"));
    EXPECT_FALSE(files::FileLength(folder / "missing"));
}

TEST_F(FilesTest, ReadTextDropsByteOrderMark)
{
    // EF BB BF is the UTF-8 byte order mark. Writing it as raw bytes puts five bytes on disk, of
    // which ReadText must return only the last two.
    const std::vector<std::uint8_t> bytes = {0xEF, 0xBB, 0xBF, 'h', 'i'};
    ASSERT_TRUE(files::WriteBytes(folder / "t", bytes));
    EXPECT_EQ(files::ReadText(folder / "t"), "hi");
}

TEST_F(FilesTest, AtomicWriteReplacesContent)
{
    const auto path = folder / "world";
    ASSERT_TRUE(files::WriteAtomicText(path, "old"));
    ASSERT_TRUE(files::WriteAtomicText(path, "new content"));
    EXPECT_EQ(files::ReadText(path), "new content");
    EXPECT_EQ(Names(files::ListFiles(folder.path())), std::vector<std::string>{"world"});
}

// Returning true from the hook makes the write fail between the finished temporary and the rename.
// The checks inside the hook cover that moment, the ones after it the cleaned-up state.
TEST_F(FilesTest, FailureBeforeRenameKeepsOldContentAndRemovesTemporary)
{
    const auto path = folder / "world";
    ASSERT_TRUE(files::WriteAtomicText(path, "old"));
    int calls = 0;
    files::SetFailBeforeRenameHook([&](const std::filesystem::path& pTarget) {
        ++calls;
        // The temporary is complete at this point; the target must still be the old file.
        EXPECT_EQ(files::ReadText(pTarget), "old");
        // The unfinished temporary exists but no listing shows it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  2);
        EXPECT_EQ(Names(files::ListFiles(folder.path(), "world*")), std::vector<std::string>{"world"});
        return true;
    });
    std::string error;
    EXPECT_FALSE(files::WriteAtomicText(path, std::string(100000, 'x'), &error));
    // Without this count the checks inside the hook could be skipped unnoticed.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(files::ReadText(path), "old");
    // Counted with the plain directory iterator, since ListFiles would not reveal a temporary left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1);
}

TEST_F(FilesTest, FailedAtomicWriteOfNewFileLeavesNothing)
{
    files::SetFailBeforeRenameHook([](const std::filesystem::path&) { return true; });
    EXPECT_FALSE(files::WriteAtomicText(folder / "player", "data"));
    EXPECT_FALSE(files::Exists(folder / "player"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // The hook must be off for the next check; otherwise the failure could not be put down to the
    // missing parent folder.
    files::SetFailBeforeRenameHook(nullptr);
    EXPECT_FALSE(files::WriteAtomicText(folder / "no_such_folder" / "player", "data"));
}

TEST_F(FilesTest, AtomicReplaceOfTmpTwin)
{
    ASSERT_TRUE(files::WriteText(folder / "world", "old"));
    ASSERT_TRUE(files::WriteText(folder / "world_tmp", "new"));
    ASSERT_TRUE(files::AtomicReplace(folder / "world_tmp", folder / "world"));
    EXPECT_EQ(files::ReadText(folder / "world"), "new");
    EXPECT_FALSE(files::Exists(folder / "world_tmp"));
    // The first call used up the source, so the repeat has nothing to move and must leave the
    // target as it was.
    EXPECT_FALSE(files::AtomicReplace(folder / "world_tmp", folder / "world"));
    EXPECT_EQ(files::ReadText(folder / "world"), "new");
}

TEST_F(FilesTest, MoveRefusesExistingTarget)
{
    ASSERT_TRUE(files::CreateFolder(folder / "a"));
    ASSERT_TRUE(files::CreateFolder(folder / "b"));
    // Refused although b is an empty folder, which a plain rename may replace on POSIX systems.
    EXPECT_FALSE(files::Move(folder / "a", folder / "b"));
    EXPECT_TRUE(files::Move(folder / "a", folder / "c"));
    EXPECT_TRUE(files::IsFolder(folder / "c"));
    EXPECT_FALSE(files::Exists(folder / "a"));
}

TEST_F(FilesTest, WildcardListing)
{
    for (const char* name : {"chunk_0,0,0", "chunk_0,10,0", "chunk_10,0,-20", "world", "world_tmp", "ok"})
        ASSERT_TRUE(files::WriteText(folder / name, ""));
    // Its name fits chunk_*, so it must stay out of the file listings below and be the one result
    // of ListFolders.
    ASSERT_TRUE(files::CreateFolder(folder / "chunk_folder"));
    struct Case
    {
        const char* pattern;
        std::vector<std::string> expected;
    };
    // Expected names are sorted, whatever the order of creation: ok was written last but comes
    // before world. A star also matches nothing, so world* finds world itself. A question mark
    // takes one character, so o? finds ok, while ? alone finds nothing because no name here is
    // that short.
    const Case cases[] = {
        {"chunk_*", {"chunk_0,0,0", "chunk_0,10,0", "chunk_10,0,-20"}},
        {"chunk_0,*,0", {"chunk_0,0,0", "chunk_0,10,0"}},
        {"world*", {"world", "world_tmp"}},
        {"o?", {"ok"}},
        {"?", {}},
        {"*", {"chunk_0,0,0", "chunk_0,10,0", "chunk_10,0,-20", "ok", "world", "world_tmp"}},
        {"*_tmp", {"world_tmp"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(files::ListFiles(folder.path(), c.pattern)), c.expected) << c.pattern;
    EXPECT_EQ(Names(files::ListFolders(folder.path(), "chunk_*")), std::vector<std::string>{"chunk_folder"});
    EXPECT_TRUE(files::ListFiles(folder / "missing").empty());
}

TEST(FileNames, SafeNameTable)
{
    struct Case
    {
        // A std::string rather than a const char*, so that a row can hold a zero byte; the
        // explicit length 3 keeps the text after it.
        std::string name;
        bool safe;
        std::string sanitized;
    };
    // Separators and control bytes each turn into one underscore, so ../../etc becomes .._.._etc
    // with its dots kept. The empty name, one dot and two dots become a single underscore, but
    // three dots are an ordinary name. 200 bytes pass as they are and 201 are cut to 200.
    const Case cases[] = {
        {"Svět_创造1", true, "Svět_创造1"},
        {"", false, "_"},
        {".", false, "_"},
        {"..", false, "_"},
        {"...", true, "..."},
        {"a/b", false, "a_b"},
        {"../../etc", false, ".._.._etc"},
        {"a\\b", false, "a_b"},
        {std::string("a\0b", 3), false, "a_b"},
        {"tab\there", false, "tab_here"},
        {"new\nline", false, "new_line"},
        {"del\x7f", false, "del_"},
        {std::string(200, 'a'), true, std::string(200, 'a')},
        {std::string(201, 'a'), false, std::string(200, 'a')},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(files::IsSafeName(c.name), c.safe) << c.name;
        EXPECT_EQ(files::SanitizeFileName(c.name), c.sanitized) << c.name;
        EXPECT_TRUE(files::IsSafeName(files::SanitizeFileName(c.name))) << c.name;
    }
}

// A hundred characters of three bytes make 300 bytes. A cut at exactly 200 would split the 67th
// character, since 66 of them take 198; a remainder of 0 shows that only whole characters are
// left.
TEST(FileNames, SanitizeCutsLongNamesAtCharacterBoundary)
{
    std::string name;
    for (int i = 0; i < 100; ++i)
        name += "创"; // three bytes each
    const std::string safe = files::SanitizeFileName(name);
    EXPECT_LE(safe.size(), files::kMaxNameBytes);
    EXPECT_EQ(safe.size() % 3, 0u);
    EXPECT_TRUE(files::IsSafeName(safe));
}

TEST_F(FilesTest, KeepAsideMovesADamagedFileToTheFirstFreeName)
{
    const auto path = folder / "Input.json";
    ASSERT_TRUE(files::WriteText(path, "{broken"));
    ASSERT_TRUE(files::WriteText(folder / "Input.json.damaged-1", "older"));

    // Suffix 1 is taken, so the file must move on to 2. The older copy keeps its content, and the
    // original path becomes free.
    const auto kept = files::KeepAside(path);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->filename(), "Input.json.damaged-2");
    EXPECT_EQ(files::ReadText(*kept), "{broken");
    EXPECT_EQ(files::ReadText(folder / "Input.json.damaged-1"), "older");
    EXPECT_FALSE(files::Exists(path));

    std::string error;
    EXPECT_FALSE(files::KeepAside(folder / "missing.json", &error).has_value());
    EXPECT_FALSE(error.empty());
}
