/*
 * Turns the text of a localization resource into a map from key to text, flags and display hint,
 * and answers lookups from it. Load fetches the resource; Parse cuts it into lines, matches them
 * against the font and entry patterns, and passes the captured parts through Unescape and
 * ParseHint. Lines that match neither pattern are skipped. Untranslated entries are stored with a
 * flag, so their key and hint can be found while GetText answers empty.
 */
#include "framework/translation/CTranslationData.h"

#include "engine/core/Log.h"
#include "engine/core/Regex.h"
#include "engine/platform/Resources.h"

#include <charconv>
#include <vector>

namespace TolvarEngine
{
namespace
{
const engine::Regex& FontPattern()
{
    static const engine::Regex pattern(R"re(^Font:"(?<fontName>[^"]*)"$)re");
    return pattern;
}

const engine::Regex& EntryPattern()
{
    // Key and value need at least one character while the comment may be empty, so a line with an
    // empty value is no entry at all. None of the quoted parts can contain a double quote.
    static const engine::Regex pattern(
        R"re(^"(?<key>[^"]+)":"(?<comment>[^"]*)":"(?<value>[^"]+)"(:"(?<showModifier>[^"]*)")*$)re");
    return pattern;
}

// Lines end with LF, CR or CR LF.
std::vector<std::string_view> Lines(std::string_view pText)
{
    // The views point into pText and are valid only while the text behind it lives; Load holds the
    // asset until Parse is done.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pText.size(); ++i)
        if (pText[i] == '\n' || pText[i] == '\r')
        {
            lines.push_back(pText.substr(start, i - start));
            if (pText[i] == '\r' && i + 1 < pText.size() && pText[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    if (start < pText.size())
        lines.push_back(pText.substr(start));
    return lines;
}

// A 32-bit signed decimal with optional sign and surrounding spaces; false when it is anything else.
bool ParseInt(std::string_view pText, std::int32_t& pOut)
{
    while (!pText.empty() && (pText.front() == ' ' || pText.front() == '\t'))
        pText.remove_prefix(1);
    while (!pText.empty() && (pText.back() == ' ' || pText.back() == '\t'))
        pText.remove_suffix(1);
    // std::from_chars accepts a minus but no plus sign, so the plus is dropped first.
    if (!pText.empty() && pText.front() == '+')
        pText.remove_prefix(1);
    if (pText.empty())
        return false;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
    // Both tests are needed: "12a" converts without an error but stops before the end, and
    // 3000000000 is read to the end but is out of range. Either way pOut keeps its value.
    if (error != std::errc() || end != pText.data() + pText.size())
        return false;
    pOut = value;
    return true;
}

std::string Unescape(const std::string& pValue)
{
    std::string out;
    out.reserve(pValue.size());
    for (std::size_t i = 0; i < pValue.size(); ++i)
    {
        // Only a backslash followed by n is replaced; other backslashes, one at the very end
        // included, are copied as they are.
        if (pValue[i] == '\\' && i + 1 < pValue.size() && pValue[i + 1] == 'n')
        {
            out.push_back('\n');
            ++i;
        }
        else
            out.push_back(pValue[i]);
    }
    return out;
}

ShowModifier ParseHint(const std::string& pHint)
{
    ShowModifier out;
    if (pHint.empty())
        return out;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running one step past the last character lets the end of the string close the last part, so
    // "2;15" gives 2 and 15.
    for (std::size_t i = 0; i <= pHint.size(); ++i)
        if (i == pHint.size() || pHint[i] == ';')
        {
            parts.emplace_back(pHint.data() + start, i - start);
            start = i + 1;
        }
    std::int32_t number = 0;
    if (!parts.empty() && ParseInt(parts[0], number))
        out.modifier = static_cast<TextShowModifier>(number);
    // The value counts only with exactly two parts: "2" and "2;15;1" set the modifier alone. The
    // halves are read independently, so "x;15" leaves the modifier at its default and still sets
    // the value to 15.
    if (parts.size() == 2 && ParseInt(parts[1], number))
        out.value = number;
    return out;
}
} // namespace

CTranslationData::CTranslationData(const std::string& pLang) { Load(pLang); }

void CTranslationData::Load(const std::string& pLang)
{
    currentLang = pLang;
    const auto asset = engine::Resources::Load<engine::TextAsset>("Localizations/" + pLang);
    if (asset)
        Parse(asset->text());
}

void CTranslationData::Parse(std::string_view pText)
{
    data.clear();
    bool fontFound = false;
    for (std::string_view line : Lines(pText))
    {
        if (!fontFound)
            if (const engine::RegexMatch font = FontPattern().Match(line))
            {
                currentFont = font.Group("fontName");
                fontFound = true;
                continue;
            }
        const engine::RegexMatch entry = EntryPattern().Match(line);
        if (!entry)
            continue;
        TranslationValue value;
        value.text = Unescape(entry.Group("value"));
        // The marker counts wherever it stands in the text.
        if (value.text.find("<new>") != std::string::npos)
            value.flag |= static_cast<std::int32_t>(TranslationFlags::isNew);
        value.showModifier = ParseHint(entry.Group("showModifier"));
        const std::string& key = entry.Group("key");
        // One repeated key must not cost the player every text after it: keep the first and go on.
        if (!data.emplace(key, std::move(value)).second)
            engine::log::Error("Duplicitní klíč v tabulce překladů " + currentLang + ": " + key, "CTranslationData");
    }
}

bool CTranslationData::KeyExists(std::string_view pKey) const
{
    return !pKey.empty() && data.find(std::string(pKey)) != data.end();
}

std::string CTranslationData::GetText(std::string_view pKey) const
{
    const auto it = data.find(std::string(pKey));
    if (it == data.end() || (it->second.flag & static_cast<std::int32_t>(TranslationFlags::isNew)) != 0)
        return {};
    return it->second.text;
}

bool CTranslationData::GetTextShowModififer(std::string_view pKey, ShowModifier& pModifier) const
{
    pModifier = ShowModifier{};
    if (pKey.empty())
        return false;
    const auto it = data.find(std::string(pKey));
    if (it == data.end())
        return false;
    pModifier = it->second.showModifier;
    return true;
}

bool CTranslationData::HasFlag(std::string_view pKey, TranslationFlags pFlag) const
{
    const auto it = data.find(std::string(pKey));
    if (it == data.end())
        return false;
    const auto bits = static_cast<std::int32_t>(pFlag);
    return (it->second.flag & bits) == bits;
}
} // namespace TolvarEngine
