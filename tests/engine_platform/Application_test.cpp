// Folders the application resolves, and the addresses it agrees to open.
#include "support/TempDir.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace engine;
namespace fs = std::filesystem;

namespace
{
// Sets or clears an environment variable for the life of the object.
class ScopedEnv
{
public:
    // A null pValue removes the variable, while an empty string sets it to empty; the folder test
    // relies on the difference.
    ScopedEnv(const char* pName, const char* pValue) : m_name(pName)
    {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(pName))
            m_old = old;
        pValue ? setenv(pName, pValue, 1) : unsetenv(pName);
    }
    // A variable that did not exist before is removed again and not left behind as an empty one.
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_name;
    std::optional<std::string> m_old;
};
} // namespace

TEST(DataFolder, ResolvesFromTheOptionThenXdgThenHomeAndIsCreated)
{
    vmtest::TempDir dir;
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    struct Case
    {
        const char* name;
        bool option;
        // Null leaves the variable unset for the case, in contrast to the empty string in the
        // third one.
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"the option wins", true, xdg.c_str(), home.c_str(), dir / "chosen"},
        {"XDG_DATA_HOME", false, xdg.c_str(), home.c_str(), dir / "xdg" / "vennmoor"},
        {"empty XDG_DATA_HOME is unset", false, "", home.c_str(), dir / "home" / ".local/share/vennmoor"},
        {"relative XDG_DATA_HOME is ignored", false, "rel/dir", home.c_str(), dir / "home" / ".local/share/vennmoor"},
        {"HOME", false, nullptr, home.c_str(), dir / "home" / ".local/share/vennmoor"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedEnv e1("XDG_DATA_HOME", c.xdg);
        ScopedEnv e2("HOME", c.home);
        // The path is state shared by the whole process, so it is dropped once the case's
        // environment is in place. Otherwise the folder of the case before could answer for this
        // one.
        Application::ResetPersistentDataPath();
        if (c.option)
            Application::SetPersistentDataPath(dir / "chosen");
        EXPECT_EQ(fs::path(Application::persistentDataPath()), c.expected);
        // Nothing in the test creates these folders below dir, so finding one shows that
        // Application made it.
        EXPECT_TRUE(files::IsFolder(c.expected));
    }
}

TEST(DataFolder, ARelativeOptionIsMadeAbsolute)
{
    vmtest::TempDir dir;
    std::error_code ec;
    const fs::path before = fs::current_path();
    // A relative option is resolved against the working directory, so the test moves into its own
    // folder to know the answer. The path must be read before moving back.
    fs::current_path(dir.path());
    Application::SetPersistentDataPath("saves-here");
    const fs::path got = Application::persistentDataPath();
    // The working directory belongs to the process, and tests that run later would inherit it. The
    // error code overload keeps a failure here from throwing.
    fs::current_path(before, ec);
    EXPECT_TRUE(got.is_absolute());
    EXPECT_EQ(got, dir / "saves-here");
}

TEST(StreamingAssets, FilesAreFoundInTheFirstRootThatHasThemAndPathsCannotEscape)
{
    vmtest::TempDir generated, source;
    // The same file exists in both roots with different content, while the car exists only in the
    // second; this tells the order of the search apart from the fallback.
    generated.Write("StreamingAssets/Voxels/tower.vox", "gen");
    source.Write("StreamingAssets/Voxels/tower.vox", "src");
    source.Write("StreamingAssets/Voxels/car.vox", "src");
    source.Write("secret.txt", "no");
    // The order is the priority. The first root also decides streamingAssetsPath and dataPath.
    Application::SetAssetRoots({generated.path(), source.path()});

    EXPECT_EQ(Application::streamingAssetsPath(), (generated / "StreamingAssets").string());
    EXPECT_EQ(Application::FindStreamingAsset("Voxels/tower.vox"), (generated / "StreamingAssets/Voxels/tower.vox").string());
    EXPECT_EQ(Application::FindStreamingAsset("Voxels/car.vox"), (source / "StreamingAssets/Voxels/car.vox").string());
    EXPECT_EQ(Application::FindStreamingAsset("Voxels/none.vox"), "");
    // The file does exist, one level above the second root's StreamingAssets, so an empty answer
    // means the path was refused and not merely missing.
    EXPECT_EQ(Application::FindStreamingAsset("../secret.txt"), "");
    // Joining an absolute path to a folder with the filesystem library discards the folder, so
    // this form needs refusing separately from the dots.
    EXPECT_EQ(Application::FindStreamingAsset((source / "secret.txt").string()), "");
    EXPECT_EQ(Application::dataPath(), generated.path().string());
}

TEST(OpenURL, OnlyHttpAndHttpsAddressesWithAHostAreHandedOn)
{
    // The accepted addresses vary the case of the scheme, a user, a port and a bracketed IPv6
    // host. The refused ones have another scheme or none, no host, or a space or control character
    // somewhere, including a space in front.
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://play.example.com/store/apps/details?id=org.vennmoor.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://user@example.com:8080/x", true},
        {"https://[::1]:8080/", true},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/\x7f", false},
        {"", false},
        {" https://example.com", false},
    };
    std::vector<std::string> opened;
    // Records the address instead of starting a browser, and reports success so that OpenURL's
    // result depends on its own check.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        opened.clear();
        // Made anew for each case, so the count covers one address: a refusal logs exactly one
        // warning, an accepted address none.
        log::ScopedCapture capture;
        EXPECT_EQ(Application::OpenURL(c.url), c.opened);
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        EXPECT_EQ(capture.Count(log::Level::Warning), c.opened ? 0u : 1u);
    }
}

TEST(OpenURL, AnOpenerThatFailsIsReportedAsFailure)
{
    // The address is one the checks accept, so the failure can only come from the opener.
    Application::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

namespace
{
class LifeWatcher : public Behaviour
{
public:
    explicit LifeWatcher(std::vector<std::string>* pSeen) : m_seen(pSeen) {}
    void OnApplicationFocus(bool pFocused) override { m_seen->push_back(pFocused ? "focus" : "blur"); }
    void OnApplicationPause(bool pPaused) override { m_seen->push_back(pPaused ? "pause" : "resume"); }

private:
    std::vector<std::string>* m_seen;
};
} // namespace

TEST(ApplicationLife, FocusAndPauseChangesReachBehavioursOncePerChange)
{
    // Declared before the runner and so destroyed after it, because the watcher in the scene holds
    // a bare pointer to this list.
    std::vector<std::string> seen;
    TestRunner runner;
    runner.LoadScene([&] { GameObject::Create("Watcher")->AddComponent<LifeWatcher>(&seen); });
    runner.Step();
    Application::SetFocused(true); // no change
    Application::SetFocused(false);
    Application::SetFocused(false);
    Application::SetPaused(true);
    Application::SetPaused(false);
    // Besides giving the last entry, this leaves the process focused, as it was at the start. Of
    // the six calls, the two that repeat the current state add nothing.
    Application::SetFocused(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(Application::isFocused());
}
