/*
 * Parses a text table into two maps, one per language, and looks a key up in the map that the
 * current language selects. GetInstance builds the shared table on demand and takes the language
 * from the preferences on every call, so setLang has to write the preference as well as the field,
 * or the next GetInstance would undo the switch. A reset hook drops the table, and the call after
 * that reads it again.
 */
#include "sandbox/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "host/Constant.h"

#include <memory>
#include <vector>

namespace
{
std::unique_ptr<LocalizationManager> gTable;

// The pieces are views into pText, so that text must outlive them. Empty pieces are kept: "a==b"
// gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view pText, char pSeparator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true)
    {
        const size_t at = pText.find(pSeparator, start);
        parts.push_back(
            pText.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}
} // namespace

LocalizationManager& LocalizationManager::GetInstance()
{
    if (!gTable)
    {
        // The flag outlives the table, so a table rebuilt after a reset does not add a second
        // hook.
        static bool hooked = false;
        if (!hooked)
        {
            hooked = true;
            engine::AddResetHook([] { gTable.reset(); });
        }
        gTable = std::make_unique<LocalizationManager>();
    }
    if (!engine::Prefs::HasKey(C_LANG_KEY))
        engine::Prefs::SetString(C_LANG_KEY, Constant::Instance()->getChannel() == "overseas" ? "en" : "zh");
    gTable->setLang(engine::Prefs::GetString(C_LANG_KEY, "zh"));
    return *gTable;
}

LocalizationManager::LocalizationManager()
{
    if (auto asset = engine::Resources::Load<engine::TextAsset>(C_TABLE))
        Read(asset->text());
    else
        engine::log::Warning(std::string("LocalizationManager: text table ") + C_TABLE + " is missing");
}

LocalizationManager::LocalizationManager(std::string_view pText)
{
    Read(pText);
}

void LocalizationManager::Read(std::string_view pText)
{
    for (std::string_view line : Split(pText, '\n'))
    {
        // Tables saved with Windows line ends would otherwise end every English text with a carriage return.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const auto parts = Split(line, '=');
        // Pieces past the third are ignored: "k=a=b=c" keeps "a" and "b", so an English text ends
        // at its first "=".
        if (parts.size() < 3)
        {
            engine::log::Warning("LocalizationManager: line without key, Chinese and English text: " +
                                 std::string(line));
            continue;
        }
        const std::string key(parts[0]);
        if (dic1.contains(key))
        {
            engine::log::Warning("LocalizationManager: key " + key + " appears twice; the first entry stays");
            continue;
        }
        dic1.emplace(key, parts[1]);
        dic2.emplace(key, parts[2]);
    }
}

void LocalizationManager::setLang(const std::string& pLan)
{
    language = pLan;
    engine::Prefs::SetString(C_LANG_KEY, pLan);
}

std::optional<std::string> LocalizationManager::GetValue(std::string_view pKey) const
{
    // Read puts a key in both maps or in neither, so the language does not decide whether it is
    // found. An empty text comes back as an empty string, not as none.
    const auto& table = language == "zh" ? dic1 : dic2;
    auto it = table.find(pKey);
    if (it == table.end()) return std::nullopt;
    return it->second;
}
