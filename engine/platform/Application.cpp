/*
 * Keeps the process-wide application state in one static State and answers questions about
 * folders, identity, focus and quitting from it. The data folder is resolved on first use and
 * cached until another one is chosen or the choice is reset. Asset lookups walk the roots in order
 * and take the first match. Addresses are checked before they go to a replaceable opener or to
 * xdg-open. Focus and pause changes are stored first and then passed to FrameLoop. No lock guards
 * the state.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/FrameLoop.h"

#include <cstdlib>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

#ifndef VM_VERSION
#define VM_VERSION "0.0.0"
#endif
#ifndef VM_ASSET_BUILD_DIR
#define VM_ASSET_BUILD_DIR "assets"
#endif
#ifndef VM_ASSET_SOURCE_DIR
#define VM_ASSET_SOURCE_DIR "assets"
#endif

namespace engine
{
namespace fs = std::filesystem;

namespace
{
constexpr const char* kFolderName = "vennmoor";

// The initialisers are the start state that Reset returns to, so a new field needs its start value
// here.
struct State
{
    fs::path chosenDataPath;
    std::string persistentDataPath;
    bool persistentCreated = false;
    std::vector<fs::path> assetRoots = {VM_ASSET_BUILD_DIR, VM_ASSET_SOURCE_DIR};
    std::string version = VM_VERSION;
    std::function<bool(const std::string&)> opener;
    bool quitRequested = false;
    int exitCode = 0;
    int targetFrameRate = -1;
    bool focused = true;
    bool paused = false;
    bool runInBackground = false;
    bool headless = false;
};

// A function-local static is built on first use, so code running during static initialisation of
// other files can already call in.
State& S()
{
    static State state;
    return state;
}

// Unset and empty variables both give an empty string, so callers need one test only.
std::string Env(const char* pName)
{
    const char* v = std::getenv(pName);
    return v ? std::string(v) : std::string();
}

fs::path HomeFolder()
{
    std::string home = Env("HOME");
    if (!home.empty())
        return home;
    // The account database serves processes started without HOME. An empty path means that neither
    // source names a folder.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return {};
}

fs::path ResolveDataPath()
{
    const State& s = S();
    if (!s.chosenDataPath.empty())
        return s.chosenDataPath;
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
    const fs::path xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute())
        return xdg / kFolderName;
    const fs::path home = HomeFolder();
    if (!home.empty())
        return home / ".local" / "share" / kFolderName;
    // The user id keeps accounts apart in the shared temporary folder: user 1000 gets
    // "vennmoor-1000".
    return fs::temp_directory_path() / (std::string(kFolderName) + "-" + std::to_string(getuid()));
}

bool StartsWithNoCase(std::string_view pText, std::string_view pPrefix)
{
    return pText.size() >= pPrefix.size() && strings::EqualsIgnoreCase(pText.substr(0, pPrefix.size()), pPrefix);
}

// True means that the opener process was started, or that a headless run logged the address
// instead. It does not tell whether a page appeared.
bool SystemOpen(const std::string& pUrl)
{
    if (S().headless)
    {
        log::Info("Address not opened in a headless run: " + pUrl, "Application");
        return true;
    }
    // Started without a shell, so nothing in the address is ever interpreted as a command.
    std::string program = "xdg-open";
    // argv takes writable char pointers, so program and argument are local strings that live
    // through the spawn call.
    std::string argument = pUrl;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
    {
        log::Error("Could not start the browser for " + pUrl, "Application");
        return false;
    }
    // The child must be waited for or it stays behind as a zombie. A detached thread does that
    // without holding up the caller; it copies pid because this function returns first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool IsSafeSubpath(std::string_view pRelative)
{
    if (pRelative.empty())
        return false;
    // Joining an absolute path to a root would replace the root, so such paths are refused.
    const fs::path p(pRelative);
    if (p.is_absolute() || p.has_root_name())
        return false;
    // Whole components are compared: "a..b/c" passes, while "a/../b" is refused although it would
    // stay inside.
    for (const auto& part : p)
        if (part == "..")
            return false;
    for (char c : pRelative)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\')
            return false;
    return true;
}
} // namespace

// Resolving and creating are tracked separately. If creation fails, the path is still returned and
// the next call tries again. The reference points into the shared state, so choosing another
// folder changes the text behind it.
const std::string& Application::persistentDataPath()
{
    State& s = S();
    if (s.persistentDataPath.empty())
        s.persistentDataPath = ResolveDataPath().lexically_normal().string();
    if (!s.persistentCreated)
    {
        std::error_code ec;
        fs::create_directories(s.persistentDataPath, ec);
        if (ec)
            log::Error("Cannot create the data folder " + s.persistentDataPath + ": " + ec.message(),
                       "Application");
        else
            s.persistentCreated = true;
    }
    return s.persistentDataPath;
}

void Application::SetPersistentDataPath(const fs::path& pPath)
{
    State& s = S();
    std::error_code ec;
    fs::path absolute = fs::absolute(pPath, ec);
    // Made absolute now, so a later change of working directory does not move the folder. Clearing
    // the cached text below makes the next use resolve and create it again.
    s.chosenDataPath = ec ? pPath : absolute;
    s.persistentDataPath.clear();
    s.persistentCreated = false;
}

void Application::ResetPersistentDataPath()
{
    State& s = S();
    s.chosenDataPath.clear();
    s.persistentDataPath.clear();
    s.persistentCreated = false;
}

std::string Application::dataPath()
{
    const auto& roots = S().assetRoots;
    return roots.empty() ? std::string() : roots.front().string();
}

std::string Application::streamingAssetsPath()
{
    const auto& roots = S().assetRoots;
    for (const fs::path& root : roots)
    {
        std::error_code ec;
        if (fs::is_directory(root / "StreamingAssets", ec))
            return (root / "StreamingAssets").string();
    }
    // No root has the folder, so this names where it would be; the result need not exist.
    return roots.empty() ? std::string("StreamingAssets") : (roots.front() / "StreamingAssets").string();
}

// An empty result covers both a refused path and a file that was not found. An earlier root hides
// a file of the same name in a later one.
std::string Application::FindStreamingAsset(std::string_view pRelativePath)
{
    if (!IsSafeSubpath(pRelativePath))
        return {};
    for (const fs::path& root : S().assetRoots)
    {
        const fs::path candidate = root / "StreamingAssets" / fs::path(pRelativePath);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec))
            return candidate.string();
    }
    return {};
}

const std::vector<fs::path>& Application::assetRoots()
{
    return S().assetRoots;
}

void Application::SetAssetRoots(std::vector<fs::path> pRoots)
{
    // An empty list is accepted: dataPath then returns an empty string and FindStreamingAsset
    // finds nothing.
    S().assetRoots = std::move(pRoots);
}

void Application::ResetAssetRoots()
{
    S().assetRoots = {VM_ASSET_BUILD_DIR, VM_ASSET_SOURCE_DIR};
}

Platform Application::platform()
{
#if defined(__ANDROID__)
    return Platform::Android;
#elif defined(_WIN32)
    return Platform::Windows;
#elif defined(__APPLE__)
    return Platform::MacOS;
#else
    return Platform::Linux;
#endif
}

bool Application::isMobilePlatform()
{
    return platform() == Platform::Android;
}

const std::string& Application::version()
{
    return S().version;
}

void Application::SetVersion(std::string pVersion)
{
    S().version = std::move(pVersion);
}

const std::string& Application::identifier()
{
    static const std::string id = "org.vennmoor.game";
    return id;
}

const std::string& Application::productName()
{
    static const std::string name = "Vennmoor";
    return name;
}

bool Application::IsOpenableUrl(std::string_view pUrl)
{
    size_t schemeLength = 0;
    if (StartsWithNoCase(pUrl, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(pUrl, "http://"))
        schemeLength = 7;
    else
        return false;
    for (char c : pUrl)
    {
        // Without the unsigned cast, bytes above 0x7f could be negative where char is signed and
        // would be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    // Cuts the rest down to the host: "user@host:80/a" becomes "user@host:80", then "host:80",
    // then "host". A bare ":80" ends up empty and is refused.
    const std::string_view rest = pUrl.substr(schemeLength);
    const size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    // A leading bracket marks an IPv6 address, whose colons belong to the host. front() is reached
    // only after a colon was found, so the text is not empty there.
    if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos && authority.front() != '[')
        authority = authority.substr(0, colon);
    return !authority.empty();
}

bool Application::OpenURL(std::string_view pUrl)
{
    if (!IsOpenableUrl(pUrl))
    {
        // The logged text is cut to 200 bytes and its control characters are replaced, so a
        // refused address cannot break up the log line.
        std::string shown(pUrl.substr(0, 200));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                c = '?';
        log::Warning("Refused to open \"" + shown + "\": only http and https addresses are opened",
                     "Application");
        return false;
    }
    const std::string url(pUrl);
    const auto& opener = S().opener;
    return opener ? opener(url) : SystemOpen(url);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> pOpener)
{
    S().opener = std::move(pOpener);
}

void Application::Quit(int pExitCode)
{
    // Only records the wish; a later call overwrites the exit code.
    S().quitRequested = true;
    S().exitCode = pExitCode;
}

bool Application::isQuitRequested()
{
    return S().quitRequested;
}

int Application::exitCode()
{
    return S().exitCode;
}

int Application::targetFrameRate()
{
    return S().targetFrameRate;
}

void Application::SetTargetFrameRate(int pFps)
{
    // Zero and negative rates are stored as -1, so readers have one value to test for "no limit".
    S().targetFrameRate = pFps <= 0 ? -1 : pFps;
}

bool Application::isFocused()
{
    return S().focused;
}

void Application::SetFocused(bool pFocused)
{
    if (S().focused == pFocused)
        return;
    // Stored before sending, so a handler that asks isFocused sees the new value, and one that
    // sets the same value again returns at once.
    S().focused = pFocused;
    FrameLoop::SendApplicationFocus(pFocused);
}

bool Application::isPaused()
{
    return S().paused;
}

void Application::SetPaused(bool pPaused)
{
    if (S().paused == pPaused)
        return;
    // The same order as for focus: handlers already see the new pause state.
    S().paused = pPaused;
    FrameLoop::SendApplicationPause(pPaused);
}

bool Application::runInBackground()
{
    return S().runInBackground;
}

void Application::SetRunInBackground(bool pRun)
{
    S().runInBackground = pRun;
}

bool Application::isHeadless()
{
    return S().headless;
}

void Application::SetHeadless(bool pHeadless)
{
    S().headless = pHeadless;
}

void Application::Reset()
{
    // Replaces the state without sending focus or pause messages, and invalidates references got
    // from assetRoots.
    S() = State{};
}
} // namespace engine
