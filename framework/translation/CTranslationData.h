#pragma once
// One translation table: text key to translated text, read from the packaged resource
// "Localizations/<language>". Lines:   Font:"<font name>"   and   "<key>":"<comment>":"<text>"(:"<hint>")*
#include "framework/translation/CShowModifier.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace TolvarEngine
{
/// Flags of an entry; a parsed entry holds 0 or isNew.
enum class TranslationFlags : std::int32_t
{
    none = 1,
    isNew = 2
};

class CTranslationData
{
public:
    struct TranslationValue
    {
        std::string text;
        std::int32_t flag = 0;
        ShowModifier showModifier;
    };

    /// An empty table for "zh".
    CTranslationData() = default;
    /// A table loaded for pLang.
    explicit CTranslationData(const std::string& pLang);

    /// Reads "Localizations/" + pLang when it exists (a missing resource keeps the entries as they are).
    void Load(const std::string& pLang);
    /// Replaces the entries with those of a table text. A key given twice is logged; the first entry stays.
    void Parse(std::string_view pText);

    bool KeyExists(std::string_view pKey) const;
    /// The entry's text; empty when the key is missing or the entry is still untranslated ("<new>").
    std::string GetText(std::string_view pKey) const;
    /// The entry's display hint, whether translated or not; false (and (0, 0)) for a missing key.
    bool GetTextShowModififer(std::string_view pKey, ShowModifier& pModifier) const;
    /// True when the key exists and every bit of pFlag is set in its flags.
    bool HasFlag(std::string_view pKey, TranslationFlags pFlag) const;
    void Clear() { data.clear(); }
    const std::string& CurrentFont() const { return currentFont; }
    const std::string& CurrentLang() const { return currentLang; }
    /// Fonts are not packaged with tables: always null.
    const void* GetFont() const { return nullptr; }
    std::size_t size() const { return data.size(); }

private:
    std::unordered_map<std::string, TranslationValue> data;
    std::string currentLang = "zh";
    std::string currentFont;
};
} // namespace TolvarEngine
