#pragma once
// Small text helpers on UTF-8 byte strings; case mapping is ASCII only.
#include <string>
#include <string_view>
#include <vector>

namespace engine::strings
{
/// Splits at every occurrence of `pSeparator`; empty parts are kept ("a,,b" gives three parts).
inline std::vector<std::string> Split(std::string_view pText, std::string_view pSeparator)
{
    std::vector<std::string> parts;
    if (pSeparator.empty())
    {
        parts.emplace_back(pText);
        return parts;
    }
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = pText.find(pSeparator, start);
        if (at == std::string_view::npos)
        {
            parts.emplace_back(pText.substr(start));
            return parts;
        }
        parts.emplace_back(pText.substr(start, at - start));
        start = at + pSeparator.size();
    }
}

/// Splits at every occurrence of one character.
inline std::vector<std::string> Split(std::string_view pText, char pSeparator)
{
    return Split(pText, std::string_view(&pSeparator, 1));
}

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

/// The text without leading ASCII white space.
inline std::string_view TrimStart(std::string_view pText)
{
    std::size_t i = 0;
    while (i < pText.size() && IsSpace(pText[i]))
        ++i;
    return pText.substr(i);
}

/// The text without trailing ASCII white space.
inline std::string_view TrimEnd(std::string_view pText)
{
    std::size_t n = pText.size();
    while (n > 0 && IsSpace(pText[n - 1]))
        --n;
    return pText.substr(0, n);
}

/// The text without leading and trailing ASCII white space.
inline std::string_view Trim(std::string_view pText) { return TrimEnd(TrimStart(pText)); }

inline bool StartsWith(std::string_view pText, std::string_view pPrefix) { return pText.starts_with(pPrefix); }
inline bool EndsWith(std::string_view pText, std::string_view pSuffix) { return pText.ends_with(pSuffix); }
inline bool Contains(std::string_view pText, std::string_view pPart)
{
    return pText.find(pPart) != std::string_view::npos;
}

/// ASCII lower case; other bytes (UTF-8 sequences included) are kept.
inline std::string ToLower(std::string_view pText)
{
    std::string result(pText);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

/// True when the texts are equal but for ASCII letter case.
inline bool EqualsIgnoreCase(std::string_view pA, std::string_view pB)
{
    if (pA.size() != pB.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < pA.size(); ++i)
        if (lower(pA[i]) != lower(pB[i]))
            return false;
    return true;
}

/// ASCII upper case; other bytes are kept.
inline std::string ToUpper(std::string_view pText)
{
    std::string result(pText);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

/// Every occurrence of `pFrom` replaced by `pTo`, left to right, without rescanning replaced text.
inline std::string Replace(std::string_view pText, std::string_view pFrom, std::string_view pTo)
{
    if (pFrom.empty())
        return std::string(pText);
    std::string result;
    result.reserve(pText.size());
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = pText.find(pFrom, start);
        if (at == std::string_view::npos)
            break;
        result.append(pText.substr(start, at - start));
        result.append(pTo);
        start = at + pFrom.size();
    }
    result.append(pText.substr(start));
    return result;
}

/// The parts joined with the separator between neighbours.
template <class Range> std::string Join(const Range& pParts, std::string_view pSeparator)
{
    std::string result;
    bool first = true;
    for (const auto& part : pParts)
    {
        if (!first)
            result.append(pSeparator);
        result.append(std::string_view(part));
        first = false;
    }
    return result;
}
} // namespace engine::strings
