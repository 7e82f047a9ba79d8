#pragma once
// The command line of the vennmoor executable.
#include <optional>
#include <string>
#include <vector>

struct SAppOptions
{
    bool help = false;
    bool version = false;
    bool headless = false;
    /// Frames to run; absent: until the app quits (headless: kDefaultHeadlessFrames).
    std::optional<int> frames;
    /// Fixed frame time in seconds; absent: 1/60 headless.
    std::optional<float> fixedDt;
    std::string dataDir;
    std::string scene;
    std::string script;
    std::string screenshot;
    /// The voxel game's world to enter ("MainGame"): the saved world of that name, else a new one.
    std::string world;
    /// Mode of a new world: "creative" or "survival" (the default).
    std::string mode;
    /// Whether the desktop host offers rewarded videos (--rewards on|off).
    bool rewards = true;
    /// No creature spawns in the voxel game (--no-enemies).
    bool noEnemies = false;
    /// The distribution channel the desktop host reports (--channel TEXT).
    std::string channel = "none";
};

/// One option the parser knows, as the help shows it.
struct SAppOptionInfo
{
    const char* name;  ///< "--frames"
    const char* alias; ///< a short spelling, or nullptr
    const char* value; ///< the value's placeholder ("N"), nullptr for a switch
    std::string help;  ///< what it does
};

/// Every option, in the order of the help text; the parser accepts exactly these.
const std::vector<SAppOptionInfo>& AppOptionTable();

/// Frames a headless run makes when --frames is not given.
inline constexpr int kDefaultHeadlessFrames = 120;

/// Reads the arguments after the program name; nullopt and the reason in pError on a bad command line.
std::optional<SAppOptions> ParseAppOptions(const std::vector<std::string>& pArgs, std::string& pError);

/// The --help text: what the program is, the options, and the scenes there are (pScenes, the first
/// opened when --scene is not given).
std::string AppUsage(const std::string& pDefaultScene, const std::vector<std::string>& pScenes);
