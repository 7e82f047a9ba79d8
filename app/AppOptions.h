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
};

/// Frames a headless run makes when --frames is not given.
inline constexpr int kDefaultHeadlessFrames = 120;

/// Reads the arguments after the program name; nullopt and the reason in pError on a bad command line.
std::optional<SAppOptions> ParseAppOptions(const std::vector<std::string>& pArgs, std::string& pError);

/// The --help text.
std::string AppUsage();
