#pragma once
// The running application: its folders, identity, life (focus, quit) and frame-rate wishes.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
/// The operating system the application runs on.
enum class Platform : unsigned char
{
    Linux,
    Windows,
    MacOS,
    Android,
};

class Application
{
public:
    /// Folder for saves, settings and logs, created on first use: the folder set by SetPersistentDataPath
    /// (the `--data-dir` option), else `$XDG_DATA_HOME/vennmoor`, else `~/.local/share/vennmoor`.
    static const std::string& persistentDataPath();
    /// Uses pPath (made absolute) as the persistent data folder from now on.
    static void SetPersistentDataPath(const std::filesystem::path& pPath);
    /// Forgets the chosen folder; the next use resolves it again from the environment.
    static void ResetPersistentDataPath();

    /// Folder of the packaged data: the first asset root.
    static std::string dataPath();
    /// Folder of files shipped to be read as plain files: "StreamingAssets" in the first asset root that
    /// has one (else in the first root).
    static std::string streamingAssetsPath();
    /// A file below "StreamingAssets" of any asset root, searched in order; empty when none has it or the
    /// relative path would leave the folder.
    static std::string FindStreamingAsset(std::string_view pRelativePath);

    /// Packaged-data folders searched in order: the build tree's generated assets, then the source tree's
    /// hand-written assets.
    static const std::vector<std::filesystem::path>& assetRoots();
    static void SetAssetRoots(std::vector<std::filesystem::path> pRoots);
    /// Back to the two folders the build names.
    static void ResetAssetRoots();

    static Platform platform();
    /// True on phones and tablets.
    static bool isMobilePlatform();
    /// The application's version text, e.g. "0.1.0".
    static const std::string& version();
    static void SetVersion(std::string pVersion);
    /// The application's package identifier (reverse domain name).
    static const std::string& identifier();
    static const std::string& productName();

    /// Opens an http or https address in the system's browser. Any other scheme, an address without a host
    /// or one with spaces or control characters is refused and logged. Answers whether it was handed on.
    static bool OpenURL(std::string_view pUrl);
    /// Replaces the way addresses are opened (tests record them; null restores the system browser).
    static void SetUrlOpener(std::function<bool(const std::string&)> pOpener);
    /// Whether OpenURL would accept the address.
    static bool IsOpenableUrl(std::string_view pUrl);

    /// Asks the application to quit at the end of the current frame.
    static void Quit(int pExitCode = 0);
    static bool isQuitRequested();
    static int exitCode();

    /// Frames per second the loop aims at; -1 runs as fast as the display allows. Usually -1.
    static int targetFrameRate();
    static void SetTargetFrameRate(int pFps);
    /// Whether the window has the input focus (always true headless).
    static bool isFocused();
    /// Records a focus change and, when it is one, tells every behaviour (OnApplicationFocus). The window
    /// layer calls it.
    static void SetFocused(bool pFocused);
    /// Whether the application is in the background (paused by the system).
    static bool isPaused();
    /// Records a pause or resume and, when it is one, tells every behaviour (OnApplicationPause).
    static void SetPaused(bool pPaused);
    /// Whether the loop keeps running while the application has no focus. Usually false.
    static bool runInBackground();
    static void SetRunInBackground(bool pRun);
    /// True when running without a window.
    static bool isHeadless();
    static void SetHeadless(bool pHeadless);
    /// Always true once the engine runs.
    static bool isPlaying() { return true; }

    /// Back to the start state (folder choice, roots, quit request, frame rate, focus, opener).
    static void Reset();
};
} // namespace engine
