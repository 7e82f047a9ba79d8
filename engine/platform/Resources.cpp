/*
 * Finds the file behind a resource path and holds the parts of loading that do not depend on the
 * asset type: the path check, the search over the asset roots, the log messages and the list of
 * caches. Load checks the path, looks in its per-type cache and only then searches for a file.
 * Each type's cache puts a clearing function into one shared list, which is how unloading reaches
 * caches of types unknown here.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Templates.h"

namespace engine
{
namespace fs = std::filesystem;

namespace
{
std::vector<void (*)(bool)>& CacheClearers()
{
    static std::vector<void (*)(bool)> clearers;
    return clearers;
}
} // namespace

bool Resources::IsValidPath(std::string_view pPath)
{
    if (pPath.empty() || pPath.front() == '/')
        return false;
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from turning negative and being
    // refused where char is signed.
    for (char c : pPath)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f)
            return false;
    size_t start = 0;
    while (start <= pPath.size())
    {
        size_t end = pPath.find('/', start);
        if (end == std::string_view::npos)
            end = pPath.size();
        const std::string_view part = pPath.substr(start, end - start);
        // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
        if (part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

fs::path Resources::FindFile(std::string_view pPath, const std::vector<std::string>& pExtensions)
{
    if (!IsValidPath(pPath))
        return {};
    for (const fs::path& root : Application::assetRoots())
        for (const std::string& ext : pExtensions)
        {
            fs::path candidate = root / "Resources" / fs::path(pPath);
            // Appends without a separator and keeps dots already in the name: "maps/v1.2" with
            // ".json" gives "maps/v1.2.json".
            candidate += ext;
            if (files::IsFile(candidate))
                return candidate;
        }
    return {};
}

Ref<GameObject> Resources::LoadTemplate(std::string_view pPath)
{
    return Templates::Load(pPath);
}

void Resources::ReportRefusedPath(std::string_view pPath)
{
    std::string shown(pPath.substr(0, 200));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    log::Warning("Resource path \"" + shown + "\" refused: it must be a relative path inside Resources",
                 "Resources");
}

void Resources::ReportNoLoader(std::string_view pPath, std::string_view pTypeName)
{
    log::Error("No loader for resources of type " + std::string(pTypeName) + " (asked for \"" +
                   std::string(pPath) + "\")",
               "Resources");
}

void Resources::ReportBadRecord(const fs::path& pFile, std::string_view pError)
{
    log::Error("Configuration asset " + pFile.string() + " does not load: " + std::string(pError), "Resources");
}

void Resources::ListCache(void (*pClear)(bool))
{
    // Duplicates are not checked here; Load calls this once per type, guarded by cacheListed.
    CacheClearers().push_back(pClear);
}

std::string Resources::ReadFileText(const fs::path& pFile, bool& pOk)
{
    std::optional<std::string> text = files::ReadText(pFile);
    pOk = text.has_value();
    // An empty file also gives an empty string, so only pOk tells it from a failed read.
    return text ? std::move(*text) : std::string();
}

void Resources::UnloadUnusedAssets()
{
    for (auto clear : CacheClearers())
        clear(true);
}

void Resources::ClearCache()
{
    for (auto clear : CacheClearers())
        clear(false);
}
} // namespace engine
