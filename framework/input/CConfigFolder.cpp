/*
 * Locates, reads and replaces JSON settings files under the persistent data folder. A reader gets
 * either text already known to parse as a JSON object or nullopt, and the flag tells a missing
 * file from a damaged one. Failed reads and writes are logged and come back as nullopt or false.
 */
#include "framework/input/CConfigFolder.h"

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace TolvarEngine
{

namespace fs = std::filesystem;

fs::path CConfigFolder::PathTo(std::string_view pFileName)
{
    const fs::path folder = fs::path(engine::Application::persistentDataPath()) / "Config";
    // A failed creation is only logged; the path is still returned, and a later Write reports its
    // own failure.
    if (!engine::files::IsFolder(folder) && !engine::files::CreateFolder(folder))
        engine::log::Error("Složku " + folder.string() + " se nepodařilo vytvořit", "CConfigFolder");
    return folder / fs::path(std::string(pFileName));
}

std::optional<std::string> CConfigFolder::ReadObjectText(const fs::path& pPath, bool& pExists)
{
    pExists = engine::files::Exists(pPath);
    if (!pExists) return std::nullopt;
    std::optional<std::string> text = engine::files::ReadText(pPath);
    std::string why = "nelze přečíst";
    if (text)
    {
        std::string error;
        const std::optional<engine::Json> parsed = engine::ParseJson(*text, &error);
        // Only the text is returned, so callers parse it again; they can dereference that result
        // because the same text parsed here.
        if (parsed && parsed->is_object()) return text;
        why = parsed ? "není to objekt" : error;
    }
    std::string error;
    if (const auto kept = engine::files::KeepAside(pPath, &error))
        engine::log::Warning("Poškozený soubor " + pPath.filename().string() + " (" + why +
                                 ") byl uložen jako " + kept->filename().string(),
                             "CConfigFolder");
    else
        engine::log::Error("Poškozený soubor " + pPath.filename().string() + " nelze odložit: " + error,
                           "CConfigFolder");
    return std::nullopt;
}

bool CConfigFolder::Write(const fs::path& pPath, std::string_view pText)
{
    std::string error;
    if (engine::files::WriteAtomicText(pPath, pText, &error)) return true;
    engine::log::Error("Soubor " + pPath.string() + " se nepodařilo zapsat: " + error, "CConfigFolder");
    return false;
}

} // namespace TolvarEngine
