/*
 * Turns JSON values into text and text into values, and logs input that does not fit. Parsing
 * scans the raw text for depth before the library sees it, and library exceptions become an empty
 * result with a message. The report functions only log, so callers carry on with what they have.
 */
#include "engine/core/Json.h"

#include "engine/core/Log.h"

namespace engine
{
std::string DumpJson(const Json& pValue) { return pValue.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string DumpJsonPretty(const Json& pValue)
{
    return pValue.dump(2, ' ', false, Json::error_handler_t::replace);
}

namespace
{
// Copying and writing a value recurse once per level, so a deep enough document would exhaust the stack.
constexpr int kMaxDepth = 256;

// Whether arrays and objects nest deeper than kMaxDepth anywhere outside strings.
bool NestsTooDeep(std::string_view pText)
{
    // Brackets are counted, not matched by kind, since malformed text is left to the parser. 256
    // open levels pass; the 257th returns true.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < pText.size(); ++i)
    {
        const char c = pText[i];
        if (inString)
        {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > kMaxDepth)
                return true;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return false;
}
} // namespace

std::optional<Json> ParseJson(std::string_view pText, std::string* pError)
{
    // Must come first: the catch below cannot turn stack exhaustion into nullopt.
    if (NestsTooDeep(pText))
    {
        if (pError)
            *pError = "arrays and objects nest deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try
    {
        return Json::parse(pText.begin(), pText.end());
    }
    catch (const std::exception& e)
    {
        if (pError)
            *pError = e.what();
        return std::nullopt;
    }
}

namespace json
{
void ReportWrongType(std::string_view pPath, std::string_view pExpected, const Json& pFound)
{
    std::string text = "JSON value at ";
    text += pPath;
    text += ": expected ";
    text += pExpected;
    text += ", found ";
    // Gives only the JSON kind, such as "string", not the value.
    text += pFound.type_name();
    text += "; the default is kept";
    log::Warning(text, "Json");
}

void ReportParseError(std::string_view pError)
{
    log::Warning("JSON text does not parse: " + std::string(pError), "Json");
}
} // namespace json
} // namespace engine
