#pragma once
// Named settings kept as one JSON object in the settings store; values are JSON strings read by typed
// getters.
#include "framework/base/CSingleton.h"

#include "engine/core/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TolvarEngine
{
class COnlineSettings : public CSingleton<COnlineSettings>
{
public:
    static CSingletonAttribute SingletonAttribute() { return CSingletonAttribute(true); }

    /// Settings key of the JSON text.
    static constexpr const char* prefsSettingsJson = "onlineSettingsJson";
    /// The JSON text; empty when there are no settings.
    std::string settingsJson;
    /// The parsed top-level object; none when the text is empty, does not parse or is not an object.
    std::optional<engine::Json> settings;

    /// Reads the stored text.
    void Init() override;
    /// Keeps pJson as the settings (and stores it), parsed when it is a JSON object.
    void SaveSettings(std::string_view pJson);

    /// The value's text; false and empty when there is no such setting. A value that is not a JSON string
    /// gives its JSON text.
    bool StringSetting(std::string_view pName, std::string& pValue) const;
    /// The value's text as a decimal integer; false and 0 when missing or not one.
    bool IntSetting(std::string_view pName, std::int32_t& pValue) const;
    /// The value's text as a decimal number; false and 0 when missing or not one.
    bool FloatSetting(std::string_view pName, float& pValue) const;
    /// The value's text as true or false in any letter case; false and false otherwise.
    bool BoolSetting(std::string_view pName, bool& pValue) const;

    /// A record read from the settings text (keys named after its fields); none without settings.
    template <class T> std::optional<T> Settings() const
    {
        if (settingsJson.empty()) return std::nullopt;
        return engine::FromJsonText<T>(settingsJson);
    }
};
} // namespace TolvarEngine
