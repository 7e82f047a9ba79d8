#pragma once
// Composite formatting: "{0} of {1}", "{0:D2}", "{0,5}", "{0:#,0}", "{0:F1}", "{{" and "}}".
// Numbers use the invariant culture ('.' decimal point, ',' group separator). Doubles are formatted
// from 15 significant digits and floats from 7 before rounding, so 2.675 shows as "2.68" with "F2".
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine
{
/// A malformed format string or a format that does not suit its argument.
class FormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

/// One argument of a composite format: an integer, a float or double, a text or a bool.
class FormatArg
{
public:
    enum class Kind
    {
        Int,
        UInt,
        Float,
        Double,
        Text,
        Bool
    };

    FormatArg(bool pValue) : m_kind(Kind::Bool), m_int(pValue ? 1 : 0) {}
    FormatArg(char pValue) : m_kind(Kind::Text), m_owned(1, pValue) { m_text = m_owned; }
    template <std::signed_integral T>
        requires(!std::same_as<T, char> && !std::same_as<T, bool>)
    FormatArg(T pValue) : m_kind(Kind::Int), m_int(pValue), m_bytes(sizeof(T))
    {
    }
    template <std::unsigned_integral T>
        requires(!std::same_as<T, char> && !std::same_as<T, bool>)
    FormatArg(T pValue) : m_kind(Kind::UInt), m_uint(pValue), m_bytes(sizeof(T))
    {
    }
    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T pValue) : FormatArg(static_cast<std::underlying_type_t<T>>(pValue))
    {
    }
    FormatArg(float pValue) : m_kind(Kind::Float), m_double(pValue) {}
    FormatArg(double pValue) : m_kind(Kind::Double), m_double(pValue) {}
    FormatArg(long double pValue) : m_kind(Kind::Double), m_double(static_cast<double>(pValue)) {}
    FormatArg(const char* pValue) : m_kind(Kind::Text), m_text(pValue ? pValue : "") {}
    FormatArg(std::string_view pValue) : m_kind(Kind::Text), m_text(pValue) {}
    FormatArg(const std::string& pValue) : m_kind(Kind::Text), m_text(pValue) {}
    template <HasToString T>
        requires(!std::convertible_to<T, std::string_view>)
    FormatArg(const T& pValue) : m_kind(Kind::Text), m_owned(pValue.ToString())
    {
        m_text = m_owned;
    }

    FormatArg(const FormatArg& pOther) { *this = pOther; }
    FormatArg& operator=(const FormatArg& pOther)
    {
        m_kind = pOther.m_kind;
        m_int = pOther.m_int;
        m_uint = pOther.m_uint;
        m_double = pOther.m_double;
        m_bytes = pOther.m_bytes;
        m_owned = pOther.m_owned;
        // A text made by ToString() lives in this copy, so the view must follow it.
        m_text = pOther.m_text.data() == pOther.m_owned.data() ? std::string_view(m_owned) : pOther.m_text;
        return *this;
    }

    Kind kind() const { return m_kind; }
    std::int64_t intValue() const { return m_int; }
    std::uint64_t uintValue() const { return m_uint; }
    double doubleValue() const { return m_double; }
    std::string_view text() const { return m_text; }
    bool boolValue() const { return m_int != 0; }
    /// Size in bytes of the integer type given (for hexadecimal of negative numbers).
    int byteSize() const { return m_bytes; }

private:
    Kind m_kind = Kind::Int;
    std::int64_t m_int = 0;
    std::uint64_t m_uint = 0;
    double m_double = 0;
    int m_bytes = 8;
    std::string_view m_text;
    std::string m_owned;
};

/// Formats one value with a format code ("D2", "F1", "N0", "#,0", "0.00"; empty: general).
std::string FormatValue(const FormatArg& pValue, std::string_view pSpec = {});

/// Composite formatting over an argument list; throws FormatError on a malformed format.
std::string FormatArgs(std::string_view pFormat, std::span<const FormatArg> pArgs);

/// Composite formatting: `Format("{0:D2}:{1:D2}", minutes, seconds)`; throws FormatError.
template <class... Args> std::string Format(std::string_view pFormat, const Args&... pArgs)
{
    const std::array<FormatArg, sizeof...(Args)> args{FormatArg(pArgs)...};
    return FormatArgs(pFormat, std::span<const FormatArg>(args.data(), args.size()));
}

/// The text of one value, as "{0}" or "{0:spec}" would write it.
template <class T> std::string ToText(const T& pValue, std::string_view pSpec = {})
{
    return FormatValue(FormatArg(pValue), pSpec);
}
} // namespace engine
