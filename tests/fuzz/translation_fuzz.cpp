// The translation table parser on any text: every entry it keeps came from one line, and reading the same
// text again gives the same table.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/translation/CTranslationData.h"

using TolvarEngine::CTranslationData;
using TolvarEngine::ShowModifier;
using TolvarEngine::TranslationFlags;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    CTranslationData table;
    table.Parse(text);
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n' || c == '\r';
    if (table.size() > lines)
        std::abort();

    // Look up the key of every line that looks like an entry.
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line.size() > 2 && line[0] == '"')
        {
            const std::string_view key = line.substr(1, line.find('"', 1) - 1);
            ShowModifier hint;
            const bool exists = table.KeyExists(key);
            if (table.GetTextShowModififer(key, hint) != exists)
                std::abort();
            // An untranslated entry shows no text.
            if (table.HasFlag(key, TranslationFlags::isNew) && !table.GetText(key).empty())
                std::abort();
        }
        start = end + 1;
    }

    CTranslationData again;
    again.Parse(text);
    if (again.size() != table.size() || again.CurrentFont() != table.CurrentFont())
        std::abort();
    return 0;
}
