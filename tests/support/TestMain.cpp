// The main of every test program: each test gets its own empty data folder and a clean engine, the real
// home folder is never touched, and log lines stay off stderr unless VM_TEST_VERBOSE is set.
#include "TestEnvironment.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/FrameLoop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace vmtest
{
namespace fs = std::filesystem;

namespace
{
fs::path gRunFolder;
fs::path gTestFolder;

// Also when a test program ends through exit() rather than by returning from main.
void RemoveRunFolder()
{
    std::error_code ec;
    if (!gRunFolder.empty() && !std::getenv("VM_TEST_KEEP"))
        fs::remove_all(gRunFolder, ec);
}

fs::path MakeRunFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/vennmoor-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    return pattern;
}

std::string SafeName(std::string pName)
{
    for (char& c : pName)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            c = '_';
    return pName;
}

constexpr int kTestSeed = 1227;

class EngineStateListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo& pInfo) override
    {
        static int number = 0;
        gTestFolder = gRunFolder / "tests" /
                      SafeName(std::to_string(++number) + "-" + pInfo.test_suite_name() + "." + pInfo.name());
        fs::create_directories(gTestFolder);
        ResetEngineState();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ResetEngineState();
        if (!std::getenv("VM_TEST_KEEP"))
        {
            std::error_code ec;
            fs::remove_all(gTestFolder, ec);
        }
    }
};
} // namespace

const fs::path& RunFolder()
{
    return gRunFolder;
}

const fs::path& TestDataFolder()
{
    return gTestFolder;
}

void ResetEngineState()
{
    engine::ResetForTests();
    // Every test draws the same random numbers on every run, so a result that hangs on them shows each time.
    engine::Random::InitState(kTestSeed);
    engine::Input::Reset();
    engine::Cursor::Reset();
    engine::Prefs::Unload();
    engine::Resources::ClearCache();
    engine::Application::Reset();
    engine::Application::SetHeadless(true);
    engine::Application::SetUrlOpener([](const std::string&) { return true; });
    engine::Screen::Reset();
    engine::QualitySettings::Reset();
    engine::SystemInfo::Reset();
    engine::files::SetFailBeforeRenameHook(nullptr);
    engine::Application::SetPersistentDataPath(gTestFolder.empty() ? gRunFolder / "data" : gTestFolder);
}
} // namespace vmtest

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    namespace fs = std::filesystem;

    vmtest::gRunFolder = vmtest::MakeRunFolder();
    std::atexit(vmtest::RemoveRunFolder);
    // Whatever resolves folders from the environment lands in the run's folder, never in the real home.
    const fs::path home = vmtest::gRunFolder / "home";
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);

    if (!std::getenv("VM_TEST_VERBOSE"))
        engine::log::SetStderrEnabled(false);
    vmtest::ResetEngineState();

    // gtest owns its listeners and deletes them at exit.
    ::testing::UnitTest::GetInstance()->listeners().Append(
        std::make_unique<vmtest::EngineStateListener>().release());
    return RUN_ALL_TESTS();
}
