#include "engine/core/Json.h"

#include "engine/core/Log.h"

namespace engine
{
std::string DumpJson(const Json& pValue) { return pValue.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string DumpJsonPretty(const Json& pValue)
{
    return pValue.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view pText, std::string* pError)
{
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
