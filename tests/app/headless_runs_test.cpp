// The real program run headless on outside input it must survive: a data folder where the log file
// cannot be opened, and stored settings out of their range.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

#include "AppFiles.h"

namespace fs = std::filesystem;

namespace
{
// The exit code starts at -1 and stays negative when the command did not exit normally, so a check
// against 0 fails.
struct SRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& pText, const std::string& pPart)
{
    std::size_t count = 0;
    for (std::size_t at = pText.find(pPart); at != std::string::npos; at = pText.find(pPart, at + 1))
        ++count;
    return count;
}

class HeadlessRun : public ::testing::Test
{
protected:
    // The running test's name is part of the path, so tests of this fixture do not share files.
    fs::path root = fs::path(VM_ARTIFACT_DIR) / ("headless_runs_" + std::string(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()));

    void SetUp() override
    {
        // A failed test leaves its folder behind, so leftovers must go before the new run.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override
    {
        std::error_code ec;
        // Files of a failed test are kept for inspection. The error code overload reports a failed
        // removal without throwing.
        if (!HasFailure()) fs::remove_all(root, ec);
    }

    // Blocks until the program ends. The output files lie in root, outside pData unless that is
    // root itself, and the next call overwrites them.
    SRun Run(const fs::path& pData, const std::string& pArguments) const
    {
        const fs::path out = root / "out.txt";
        const fs::path err = root / "err.txt";
        const std::string command = std::string("\"") + VM_APP_PATH + "\" --headless " + pArguments +
                                    " --data-dir \"" + pData.string() + "\" >\"" + out.string() + "\" 2>\"" +
                                    err.string() + "\"";
        SRun run;
        const int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code: on Linux an exit with 1 arrives as
        // 256.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadAll(out);
        run.err = ReadAll(err);
        return run;
    }

    static void WriteText(const fs::path& pFile, const std::string& pText)
    {
        fs::create_directories(pFile.parent_path());
        std::ofstream(pFile, std::ios::binary) << pText;
    }
};

TEST_F(HeadlessRun, LogFileThatCannotBeOpenedIsToldOnceAndTheRunGoesOn)
{
    // A folder where the log file should be, and a previous log that cannot make room for it.
    const fs::path data = root / "data";
    fs::create_directories(data / "log.txt");
    // The file inside makes log.prev.txt a non-empty folder, which a plain remove or rename cannot
    // replace.
    WriteText(data / "log.prev.txt" / "kept", "x");
    const SRun run = Run(data, "--scene Empty --frames 5");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Exactly one: a message repeated for each log line would fail here.
    EXPECT_EQ(Occurrences(run.err, "no log file"), 1u) << run.err;
    EXPECT_NE(run.out.find("frames 5"), std::string::npos) << run.out;
}

TEST_F(HeadlessRun, RenderDistanceOutOfRangeGivesTheDefaultWorld)
{
    // The objects of the preview with the default distance are what every refused value must give.
    const fs::path good = root / "good";
    WriteText(good / "prefs.json", R"({"version":1,"entries":{"RenderDistance":{"float":30}}})");
    const SRun reference = Run(good, "--scene WorldPreview --frames 3 --fixed-dt 0.0166");
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    const std::size_t at = reference.out.find("objects ");
    ASSERT_NE(at, std::string::npos) << reference.out;
    // Cuts from "objects " up to the next comma: "objects 12, ..." gives "objects 12".
    const std::string objects = reference.out.substr(at, reference.out.find(',', at) - at);
    // The first three are JSON strings with their quotes, the others bare numbers.
    for (const std::string value : {"\"NaN\"", "\"Infinity\"", "\"-Infinity\"", "1e9", "0", "-30"})
    {
        const fs::path data = root / "bad";
        // Starting empty ensures that the log read below comes from this value's run.
        fs::remove_all(data);
        WriteText(data / "prefs.json", R"({"version":1,"entries":{"RenderDistance":{"float":)" + value + "}}}");
        const SRun run = Run(data, "--scene WorldPreview --frames 3 --fixed-dt 0.0166");
        EXPECT_EQ(run.exitCode, 0) << value << "\n" << run.err;
        EXPECT_NE(run.out.find(objects), std::string::npos) << value << ": " << run.out << " against " << objects;
        EXPECT_NE(ReadAll(data / "log.txt").find("RenderDistance"), std::string::npos) << value;
    }
}
} // namespace
