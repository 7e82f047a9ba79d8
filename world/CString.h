#pragma once

#include <array>
#include <string_view>

/// Text pieces shared by the game's messages and labels.
struct CString
{
    static constexpr std::string_view COLON = ":";
    static constexpr std::string_view SPACE = " ";
    static constexpr std::string_view COMMA = ",";
    static constexpr std::string_view SLASH = "/";
    static constexpr std::string_view PIPE = "|";
    static constexpr std::string_view BRACKET_START = "[";
    static constexpr std::string_view BRACKET_END = "]";
    static constexpr std::string_view BACKSLASH = "\\";
    static constexpr std::string_view COMMA_WITH_SPACE = ", ";
    /// "00" .. "59": two-digit minutes and seconds without formatting.
    static const std::array<std::string_view, 60> NUMBER;
};
