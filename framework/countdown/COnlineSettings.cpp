/*
 * Keeps named settings as JSON text plus its parsed object, and converts single values on request.
 * Init feeds the stored text through SaveSettings, which replaces both forms together. The number
 * and boolean getters take their text from StringSetting, so 5 and "5" read alike.
 */
#include "framework/countdown/COnlineSettings.h"

#include "engine/core/Strings.h"
#include "engine/platform/Prefs.h"

#include <charconv>
#include <cmath>

namespace TolvarEngine
{
namespace
{
// The whole text (spaces around it aside) must be the number.
template <class T> bool ParseWhole(std::string_view pText, T& pValue)
{
    std::string_view text = engine::strings::Trim(pText);
    // std::from_chars accepts a leading minus but no plus, so the plus of "+5" is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    T value{};
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" stops before the end and an out-of-range number sets error; both leave pValue
    // untouched.
    if (error != std::errc{} || stop != text.data() + text.size()) return false;
    pValue = value;
    return true;
}
} // namespace

void COnlineSettings::Init()
{
    SaveSettings(engine::Prefs::GetString(prefsSettingsJson, ""));
}

void COnlineSettings::SaveSettings(std::string_view pJson)
{
    settingsJson = std::string(pJson);
    // Cleared first, so text that is empty, malformed or not an object leaves no old values
    // behind. Such text is still kept and stored.
    settings.reset();
    if (!settingsJson.empty())
    {
        std::optional<engine::Json> parsed = engine::ParseJson(settingsJson);
        if (parsed && parsed->is_object()) settings = std::move(parsed);
    }
    engine::Prefs::SetString(prefsSettingsJson, settingsJson);
}

bool COnlineSettings::StringSetting(std::string_view pName, std::string& pValue) const
{
    pValue.clear();
    if (!settings) return false;
    const auto found = settings->find(std::string(pName));
    if (found == settings->end()) return false;
    pValue = found->is_string() ? found->get<std::string>() : engine::DumpJson(*found);
    return true;
}

bool COnlineSettings::IntSetting(std::string_view pName, std::int32_t& pValue) const
{
    pValue = 0;
    std::string text;
    return StringSetting(pName, text) && ParseWhole(text, pValue);
}

bool COnlineSettings::FloatSetting(std::string_view pName, float& pValue) const
{
    pValue = 0.0f;
    std::string text;
    float value = 0.0f;
    // std::from_chars also reads "inf" and "nan", hence the finite test. The local value keeps
    // pValue at 0 on refusal.
    if (!StringSetting(pName, text) || !ParseWhole(text, value) || !std::isfinite(value)) return false;
    pValue = value;
    return true;
}

bool COnlineSettings::BoolSetting(std::string_view pName, bool& pValue) const
{
    pValue = false;
    std::string text;
    if (!StringSetting(pName, text)) return false;
    const std::string_view trimmed = engine::strings::Trim(text);
    if (engine::strings::EqualsIgnoreCase(trimmed, "true"))
    {
        pValue = true;
        return true;
    }
    // pValue is false here either way; the result tells a real "false" from unusable text.
    return engine::strings::EqualsIgnoreCase(trimmed, "false");
}
} // namespace TolvarEngine
