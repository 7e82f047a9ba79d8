#pragma once

#include "framework/base/CScriptableSingleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TolvarEngine
{

/// The build's version information; the application's version text comes from the platform.
class CVersionAsset : public CScriptableSingleton<CVersionAsset>
{
public:
    static CAssetPathAttribute AssetPathAttribute() { return CAssetPathAttribute("VersionAsset"); }

    bool turnOnPostBuild = false;
    int lastBuildId = 0;
    VM_JSON_FIELDS(CVersionAsset, turnOnPostBuild, lastBuildId)

    bool TurnOnPostBuild() const { return turnOnPostBuild; }
    int LastBuildId() const { return lastBuildId; }
    /// The application's version text.
    static std::string BundleVersion();

    /// The application's version without trailing dots.
    static std::string GetVersion();
    /// GetVersion() + " (" + lastBuildId + ")".
    std::string GetFullVersion() const;
    /// The dot-separated numbers of a version text (0 for a part that is no number); absent for an empty
    /// text.
    static std::optional<std::vector<int>> GetVersionArray(std::string_view pVersion);
    /// Whether pNewVer is newer by its first two numbers than the application's version.
    static bool IsThereANewVersion(std::string_view pNewVer);
};

} // namespace TolvarEngine
