#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace TolvarEngine
{

/// The "Config" folder of the framework's settings files, inside the persistent data folder (the
/// application's package folder may be read-only).
class CConfigFolder
{
public:
    /// The folder joined with the file name; the folder is created when missing.
    static std::filesystem::path PathTo(std::string_view pFileName);
    /// Reads a settings file as a JSON object. Missing: nullopt, pExists false. Unreadable or not an object:
    /// nullopt, pExists true, and the file is moved aside (logged) so that the defaults written next never
    /// overwrite it.
    static std::optional<std::string> ReadObjectText(const std::filesystem::path& pPath, bool& pExists);
    /// Replaces the file atomically; a failure is logged.
    static bool Write(const std::filesystem::path& pPath, std::string_view pText);
};

} // namespace TolvarEngine
