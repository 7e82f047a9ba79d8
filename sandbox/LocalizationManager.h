#pragma once
// The launcher's two-language text table "My/lang": one entry per line, key=Chinese=English.
#include <map>
#include <optional>
#include <string>
#include <string_view>

class LocalizationManager
{
public:
    static constexpr const char* C_LANG_KEY = "lang";
    static constexpr const char* C_TABLE = "My/lang";

    /// The table, made on first use; on the first run it stores "en" when the host's channel is
    /// "overseas", else "zh", and then takes the stored language.
    static LocalizationManager& GetInstance();

    LocalizationManager();
    /// Reads a table text (line ends LF or CRLF; lines without two "=" are skipped).
    explicit LocalizationManager(std::string_view pText);

    /// "zh" selects the Chinese texts, anything else the English ones.
    std::string language = "zh";
    std::map<std::string, std::string, std::less<>> dic1;
    std::map<std::string, std::string, std::less<>> dic2;

    /// Switches the language and stores it.
    void setLang(const std::string& pLan);
    /// The text of the key in the current language; none when the key is absent.
    std::optional<std::string> GetValue(std::string_view pKey) const;

private:
    void Read(std::string_view pText);
};
