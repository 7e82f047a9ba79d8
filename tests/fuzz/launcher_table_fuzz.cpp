// The launcher's text table on any text: every kept entry came from one line, both languages hold the same
// keys, no text keeps a line end, and every key answers in both languages.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "sandbox/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    static const bool quiet = (engine::log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    LocalizationManager table(text);
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    if (table.dic1.size() > lines || table.dic1.size() != table.dic2.size())
        std::abort();
    for (const auto& [key, zhText] : table.dic1)
    {
        const auto en = table.dic2.find(key);
        if (en == table.dic2.end())
            std::abort();
        for (const std::string* value : {&key, &zhText, static_cast<const std::string*>(&en->second)})
            if (value->find('\n') != std::string::npos)
                std::abort();
        table.language = "zh";
        if (table.GetValue(key) != zhText)
            std::abort();
        table.language = "en";
        if (table.GetValue(key) != en->second)
            std::abort();
    }
    return 0;
}
