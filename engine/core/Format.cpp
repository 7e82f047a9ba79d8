/*
 * Turns arguments into text, either one value with a format code or a whole format string with
 * items such as "{0,8:F2}". FormatArgs parses the items and FormatText sends each value to
 * Standard for a letter code or to Custom for a placeholder pattern; text and bool values ignore
 * the code. Most numeric formats first convert the value to Decimal, a string of decimal digits
 * with an exponent, so rounding and scaling happen on digits and not in binary; hexadecimal and
 * round-trip output bypass it. Malformed formats throw FormatError. Nothing is kept between calls.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine
{
namespace
{
// A decimal number: 0.d1d2d3... x 10^exponent. No leading or trailing zeros in `digits`; empty is zero.
struct Decimal
{
    // May stay set on a zero, for example after rounding, so writers check IsZero before they put
    // a minus sign.
    bool negative = false;
    std::string digits;
    // 1234.5 is digits "12345" with exponent 4; 0.05 is digits "5" with exponent -1.
    int exponent = 0;

    // Relies on Normalise, since a string of zeros would not be empty.
    bool IsZero() const { return digits.empty(); }

    void Normalise()
    {
        // Dropping a leading zero moves the point, so the exponent falls with it: "0012" with
        // exponent 3 becomes "12" with exponent 1, both 1.2. Trailing zeros carry no value and
        // leave the exponent alone.
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0')
            ++lead;
        digits.erase(0, lead);
        exponent -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (digits.empty())
            exponent = 0;
    }

    // Keeps `keep` leading digits, rounding half away from zero.
    void KeepDigits(int keep)
    {
        // The value is then below a tenth of the last place kept and rounds to zero: 0.004 to one
        // decimal gives keep = -2 + 1 = -1.
        if (keep < 0)
        {
            digits.clear();
            exponent = 0;
            return;
        }
        if (static_cast<std::size_t>(keep) >= digits.size())
            return;
        // The first dropped digit alone decides, and the sign plays no part, so 2.5 goes to 3 and
        // -2.5 to -3.
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up)
        {
            // Carries through nines. 9.96 kept to two digits turns "99" into "00", then a 1 goes
            // in front and the exponent rises from 1 to 2, giving 10. With keep at 0 the loop is
            // skipped and the 1 alone remains, as for 0.06 to one decimal, which gives 0.1.
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i < 0)
            {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
            else
                ++digits[static_cast<std::size_t>(i)];
        }
        // Both the cut and the carry can leave trailing zeros, which the other methods expect to
        // be gone.
        Normalise();
    }

    // The exponent is the number of digits before the point, so 1234.567 to two decimals keeps 4 +
    // 2 = 6 digits and gives 1234.57.
    void RoundToFraction(int fractionDigits) { KeepDigits(exponent + fractionDigits); }
    void RoundToSignificant(int significant) { KeepDigits(significant); }

    // The digit for 10^power.
    char DigitAt(int power) const
    {
        // The first digit stands for 10^(exponent - 1). In 1234.5, power 0 gives index 3, the '4',
        // and power -1 gives index 4, the '5'. Places outside the stored digits read as '0'.
        const int index = exponent - 1 - power;
        if (index < 0 || index >= static_cast<int>(digits.size()))
            return '0';
        return digits[static_cast<std::size_t>(index)];
    }

    // Integer part digits without leading zeros ("" when below one).
    std::string IntegerDigits() const
    {
        // Trailing zeros that Normalise removed come back through DigitAt: digits "12" with
        // exponent 4 give "1200".
        std::string result;
        for (int power = exponent - 1; power >= 0; --power)
            result += DigitAt(power);
        return result;
    }
};

Decimal FromUnsigned(std::uint64_t pValue, bool pNegative)
{
    Decimal d;
    d.negative = pNegative;
    d.digits = std::to_string(pValue);
    // Set from the full length before Normalise strips trailing zeros, so 1500 keeps exponent 4
    // while its digits shrink to "15". Zero ends up with no digits.
    d.exponent = static_cast<int>(d.digits.size());
    d.Normalise();
    return d;
}

// Takes finite values only; Standard and Custom turn away the others beforehand. Cutting to
// pSignificant digits hides binary noise: 0.1 + 0.2 at 15 digits reads as 0.3.
Decimal FromFloating(double pValue, int pSignificant)
{
    Decimal d;
    d.negative = std::signbit(pValue);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", pSignificant - 1, std::fabs(pValue));
    const char* p = buffer;
    // Collects digits and skips everything else, so the decimal separator of the C locale does not
    // matter.
    while (*p && *p != 'e')
    {
        if (*p >= '0' && *p <= '9')
            d.digits += *p;
        ++p;
    }
    const int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
    // printf puts one digit before the point and Decimal puts none, hence the one added: 1234.5
    // prints with e+03 and gets exponent 4.
    d.exponent = exp10 + 1;
    d.Normalise();
    return d;
}

bool IsIntegral(const FormatArg& a)
{
    return a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::UInt;
}

Decimal ToDecimal(const FormatArg& a)
{
    switch (a.kind())
    {
    case FormatArg::Kind::Int: {
        const std::int64_t v = a.intValue();
        // Negates in unsigned arithmetic, because the lowest 64-bit integer has no positive
        // counterpart in the signed type.
        const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        return FromUnsigned(magnitude, v < 0);
    }
    case FormatArg::Kind::UInt:
        return FromUnsigned(a.uintValue(), false);
    case FormatArg::Kind::Float:
        // Seven digits hide what widening a float adds: 0.1f held as a double is about
        // 0.10000000149 but reads as 0.1.
        return FromFloating(a.doubleValue(), 7);
    default:
        return FromFloating(a.doubleValue(), 15);
    }
}

// Digits of the integer type's natural precision, for "G" without a precision.
int DefaultPrecision(const FormatArg& a)
{
    switch (a.kind())
    {
    case FormatArg::Kind::Float:
        return 7;
    case FormatArg::Kind::Double:
        return 15;
    default:
        return 20; // every digit of a 64-bit integer, so integers never switch to exponent form
    }
}

std::string Group(const std::string& pIntegerDigits)
{
    std::string result;
    const std::size_t n = pIntegerDigits.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        result += pIntegerDigits[i];
        // A comma follows a digit when a multiple of three digits is still to come: in "1234567"
        // six remain after the '1', giving "1,234,567". None follows the last digit.
        const std::size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            result += ',';
    }
    return result;
}

std::string Fixed(Decimal d, int pDecimals, bool pGroup)
{
    // Rounds before the integer part is read, so a carry shows up there: 999.995 to two decimals
    // gives 1000.00. The argument is a copy, so the caller's value is untouched.
    d.RoundToFraction(pDecimals);
    std::string integer = d.IntegerDigits();
    if (integer.empty())
        integer = "0";
    // Decided after rounding, so -0.001 with two decimals gives "0.00" without a sign.
    std::string result = (d.negative && !d.IsZero()) ? "-" : "";
    result += pGroup ? Group(integer) : integer;
    if (pDecimals > 0)
    {
        result += '.';
        for (int j = 1; j <= pDecimals; ++j)
            result += d.DigitAt(-j);
    }
    return result;
}

std::string ExponentText(int pExponent, int pMinDigits, bool pAlwaysSign, char pE)
{
    std::string result(1, pE);
    if (pExponent < 0)
        result += '-';
    else if (pAlwaysSign)
        result += '+';
    std::string digits = std::to_string(pExponent < 0 ? -pExponent : pExponent);
    // Pads up to a minimum and does not cut: 5 with three digits gives "005".
    while (static_cast<int>(digits.size()) < pMinDigits)
        digits.insert(digits.begin(), '0');
    return result + digits;
}

std::string Scientific(Decimal d, int pDecimals, char pE)
{
    // One digit stands before the point, so one more than the decimals is kept. This must precede
    // reading the exponent: 9.996 with two decimals carries to "1.00E+001".
    d.RoundToSignificant(pDecimals + 1);
    std::string result = (d.negative && !d.IsZero()) ? "-" : "";
    const int exp10 = d.IsZero() ? 0 : d.exponent - 1;
    result += d.IsZero() ? '0' : d.digits[0];
    if (pDecimals > 0)
    {
        result += '.';
        for (int j = 1; j <= pDecimals; ++j)
            result += j < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(j)] : '0';
    }
    return result + ExponentText(exp10, 3, true, pE);
}

std::string General(Decimal d, int pPrecision, char pE)
{
    d.RoundToSignificant(pPrecision);
    // Returns before the first digit is read, as zero has none, and drops any minus sign.
    if (d.IsZero())
        return "0";
    const int exp10 = d.exponent - 1;
    std::string result = d.negative ? "-" : "";
    // Plain notation covers exponents from -4 up to pPrecision - 1. So 0.0001 stays plain and
    // 0.00001 becomes "1E-05"; with precision 3, 1234 becomes "1.23E+03".
    if (exp10 > -5 && exp10 < pPrecision)
    {
        std::string integer = d.IntegerDigits();
        result += integer.empty() ? "0" : integer;
        // Stored digits beyond the point: 1234.5 has 5 - 4 = 1, and 0.05 has 1 + 1 = 2. For 1200
        // the result is negative and no point is written.
        const int fraction = static_cast<int>(d.digits.size()) - d.exponent;
        if (fraction > 0)
        {
            result += '.';
            for (int j = 1; j <= fraction; ++j)
                result += d.DigitAt(-j);
        }
        return result;
    }
    result += d.digits[0];
    if (d.digits.size() > 1)
    {
        result += '.';
        // The 1 is a start position: everything after the first digit is appended.
        result.append(d.digits, 1);
    }
    return result + ExponentText(exp10, 2, true, pE);
}

// std::to_chars without a precision writes the shortest text that reads back as the same value.
// That is why this path avoids Decimal, whose digits are already cut.
std::string RoundTrip(const FormatArg& a)
{
    char buffer[64];
    std::to_chars_result r;
    // Must run on the float itself; as a double, 0.1f would need many more digits to be exact.
    if (a.kind() == FormatArg::Kind::Float)
        r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(a.doubleValue()));
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, a.doubleValue());
    // to_chars adds no terminating zero, so the returned pointer marks the end.
    std::string text(buffer, r.ptr);
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    // "1e+16" -> "1E+16", "1e-05" -> "1E-05"
    const int exp10 = std::atoi(text.c_str() + e + 1);
    return text.substr(0, e) + ExponentText(exp10, 2, true, 'E');
}

std::string Hex(const FormatArg& a, int pDigits, bool pUpper)
{
    std::uint64_t bits = a.kind() == FormatArg::Kind::Int ? static_cast<std::uint64_t>(a.intValue()) : a.uintValue();
    // A negative value of a narrow type arrives extended to 64 bits, so it is masked to its own
    // size: -1 in two bytes gives "FFFF". Eight bytes are left out because a shift by 64 is
    // undefined.
    if (a.byteSize() < 8)
        bits &= (std::uint64_t{1} << (8 * a.byteSize())) - 1;
    const char* alphabet = pUpper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string result;
    // Runs at least once, so zero gives "0".
    do
    {
        result.insert(result.begin(), alphabet[bits & 15]);
        bits >>= 4;
    } while (bits != 0);
    while (static_cast<int>(result.size()) < pDigits)
        result.insert(result.begin(), '0');
    return result;
}

std::string NonFinite(double pValue)
{
    if (std::isnan(pValue))
        return "NaN";
    return pValue < 0 ? "-Infinity" : "Infinity";
}

// A standard format code is one letter and an optional precision of up to nine digits.
bool IsStandardSpec(std::string_view pSpec)
{
    if (pSpec.empty() || !((pSpec[0] >= 'A' && pSpec[0] <= 'Z') || (pSpec[0] >= 'a' && pSpec[0] <= 'z')))
        return false;
    if (pSpec.size() > 10)
        return false; // a longer run of digits is a custom format
    for (std::size_t i = 1; i < pSpec.size(); ++i)
        if (pSpec[i] < '0' || pSpec[i] > '9')
            return false;
    return true;
}

std::string Standard(const FormatArg& a, std::string_view pSpec)
{
    const char letter = pSpec[0];
    const bool hasPrecision = pSpec.size() > 1;
    // IsStandardSpec admits at most nine digits, which fit an int. Without a precision the -1
    // makes the padding loops of "D" and "X" do nothing.
    const int precision = hasPrecision ? std::atoi(std::string(pSpec.substr(1)).c_str()) : -1;
    // Precisions beyond two digits would only build enormous texts.
    if (precision > 99)
        throw FormatError("Format specifier was invalid: precision above 99 in \"" + std::string(pSpec) + "\"");
    const bool floating = !IsIntegral(a);
    // Comes before the switch so that no infinity or NaN reaches Decimal or the integer checks.
    if (floating && !std::isfinite(a.doubleValue()))
        return NonFinite(a.doubleValue());
    switch (letter)
    {
    case 'D':
    case 'd': {
        if (floating)
            throw FormatError("Format specifier was invalid: \"D\" needs an integer");
        Decimal d = ToDecimal(a);
        std::string digits = d.IntegerDigits();
        if (digits.empty())
            digits = "0";
        // The sign is not counted in the width: -5 with "D3" gives "-005".
        while (static_cast<int>(digits.size()) < precision)
            digits.insert(digits.begin(), '0');
        return (d.negative ? "-" : "") + digits;
    }
    case 'X':
    case 'x':
        if (floating)
            throw FormatError("Format specifier was invalid: \"X\" needs an integer");
        return Hex(a, precision, letter == 'X');
    case 'F':
    case 'f':
        return Fixed(ToDecimal(a), hasPrecision ? precision : 2, false);
    case 'N':
    case 'n':
        return Fixed(ToDecimal(a), hasPrecision ? precision : 2, true);
    case 'P':
    case 'p': {
        Decimal d = ToDecimal(a);
        // Multiplies by 100 by moving the point, without a floating-point step: 0.125 gives "12.50
        // %". Zero is left out to keep its exponent at 0.
        if (!d.IsZero())
            d.exponent += 2;
        return Fixed(d, hasPrecision ? precision : 2, true) + " %";
    }
    case 'C':
    case 'c': {
        Decimal d = ToDecimal(a);
        const int decimals = hasPrecision ? precision : 2;
        // Negative amounts go in parentheses instead of taking a minus sign. The copy is rounded
        // afterwards only to see whether anything is left, so -0.001 shows no parentheses.
        Decimal magnitude = d;
        magnitude.negative = false;
        const std::string text = "\u00A4" + Fixed(magnitude, decimals, true);
        magnitude.RoundToFraction(decimals);
        return d.negative && !magnitude.IsZero() ? "(" + text + ")" : text;
    }
    case 'E':
    case 'e':
        return Scientific(ToDecimal(a), hasPrecision ? precision : 6, letter);
    case 'G':
    case 'g':
        // A precision of 0 counts as none given and falls back to the default of the type.
        return General(ToDecimal(a), hasPrecision && precision > 0 ? precision : DefaultPrecision(a),
                       letter == 'G' ? 'E' : 'e');
    case 'R':
    case 'r':
        if (!floating)
            return General(ToDecimal(a), 20, 'E');
        return RoundTrip(a);
    default:
        throw FormatError("Format specifier was invalid: \"" + std::string(pSpec) + "\"");
    }
}

// ---- custom numeric formats ("#,0", "0.00", "00", "0.#", "#,##0.00;(#,##0.00)", "0%") ----

std::vector<std::string_view> SplitSections(std::string_view pSpec)
{
    // The sections are views into pSpec and live no longer than it does. There is at least one,
    // and empty ones are kept: "0;;x" gives "0", "" and "x". Quoted or escaped semicolons do not
    // split.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < pSpec.size(); ++i)
    {
        const char c = pSpec[i];
        if (quote)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '\\')
            ++i;
        else if (c == '\'' || c == '"')
            quote = c;
        else if (c == ';')
        {
            sections.push_back(pSpec.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pSpec.substr(start));
    return sections;
}

// Works in two passes over the chosen section: the first counts placeholders and scaling marks,
// then the value is scaled and rounded, and the second writes digits and literals. Both passes
// must treat quotes and backslashes alike, or the counts would not fit the output.
std::string Custom(const FormatArg& a, std::string_view pSpec)
{
    if (!IsIntegral(a) && !std::isfinite(a.doubleValue()))
        return NonFinite(a.doubleValue());
    Decimal value = ToDecimal(a);
    const std::vector<std::string_view> sections = SplitSections(pSpec);

    // Section choice: positive;negative;zero. The explicit negative section writes no sign of its own.
    std::string_view section = sections[0];
    bool writeSign = true;
    // An empty negative section falls back to the first one with a minus sign, so -5 with "0;"
    // gives "-5".
    if (value.negative && !value.IsZero() && sections.size() >= 2 && !sections[1].empty())
    {
        section = sections[1];
        writeSign = false;
    }

    // First pass: count placeholders and find scaling, grouping and percent signs.
    int integerPlaceholders = 0, fractionPlaceholders = 0;
    // Positions among the placeholders, with -1 for none. "#,##0.0#" has four integer placeholders
    // with the first zero at 3, and two fraction placeholders with the last zero at 0.
    int firstIntegerZero = -1, lastFractionZero = -1;
    bool seenPoint = false, grouping = false;
    int scaleThousands = 0, percent = 0, permille = 0;
    int pendingCommas = 0;
    char quote = 0;
    for (std::size_t i = 0; i < section.size(); ++i)
    {
        const char c = section[i];
        if (quote)
        {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\\')
        {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"')
        {
            quote = c;
            continue;
        }
        if (c == '0' || c == '#')
        {
            // A comma between integer placeholders asks for grouping; one directly before the
            // point or after the last placeholder divides by a thousand instead.
            if (pendingCommas > 0 && !seenPoint && integerPlaceholders > 0)
                grouping = true;
            pendingCommas = 0;
            if (seenPoint)
            {
                if (c == '0')
                    lastFractionZero = fractionPlaceholders;
                ++fractionPlaceholders;
            }
            else
            {
                if (c == '0' && firstIntegerZero < 0)
                    firstIntegerZero = integerPlaceholders;
                ++integerPlaceholders;
            }
        }
        else if (c == ',' && !seenPoint)
            ++pendingCommas;
        else if (c == '.' && !seenPoint)
        {
            seenPoint = true;
            scaleThousands += integerPlaceholders > 0 ? pendingCommas : 0;
            pendingCommas = 0;
        }
        else if (c == '%')
            ++percent;
        else if (section.substr(i).starts_with("\u2030"))
            ++permille;
    }
    // Thrown before anything is written, so the second pass can rely on closed quotes.
    if (quote)
        throw FormatError("Format specifier was invalid: unterminated quote");
    // Without a point, the commas at the end do the scaling: 1234567 with "0,," loses six places
    // and gives "1".
    if (!seenPoint && integerPlaceholders > 0)
        scaleThousands += pendingCommas;

    // Percent adds two places, per mille three, and each scaling comma removes three: 0.25 with
    // "0%" becomes 25.
    if (!value.IsZero())
        value.exponent += 2 * percent + 3 * permille - 3 * scaleThousands;
    // Rounds after scaling, because the fraction placeholders refer to the number as printed.
    value.RoundToFraction(fractionPlaceholders);
    // Also catches values that only became zero by rounding: 0.001 with "0.0;-0.0;none" gives
    // "none". The third section holds no separator of its own, so the recursion goes one level
    // deep.
    if (value.IsZero() && sections.size() >= 3 && !sections[2].empty() && section != sections[2])
        return Custom(FormatArg(0), sections[2]);

    // Every place from the first '0' on must be filled: "#00" needs 3 - 1 = 2 digits, so 5 gives
    // "05".
    const int minIntegerDigits = firstIntegerZero < 0 ? 0 : integerPlaceholders - firstIntegerZero;
    std::string integer = value.IntegerDigits();
    while (static_cast<int>(integer.size()) < minIntegerDigits)
        integer.insert(integer.begin(), '0');
    std::string fraction;
    for (int j = 1; j <= fractionPlaceholders; ++j)
        fraction += value.DigitAt(-j);
    // Zeros are trimmed back only as far as the last '0' placeholder: with "0.0##", 1 gives "1.0"
    // and 1.5 gives "1.5".
    const std::size_t minFraction = static_cast<std::size_t>(lastFractionZero + 1);
    while (fraction.size() > minFraction && fraction.back() == '0')
        fraction.pop_back();

    // Second pass: write. Integer digits are right-aligned on the placeholders; the first takes the surplus.
    std::string out;
    if (writeSign && value.negative && !value.IsZero())
        out += '-';
    int integerIndex = 0, fractionIndex = 0;
    seenPoint = false;
    std::size_t written = 0; // integer digits already written
    // Commas are placed by the digits still to come, not by where the pattern has its comma, so
    // "#,0" groups all of 1234567.
    auto writeIntegerDigits = [&](std::size_t count) {
        for (std::size_t k = 0; k < count && written < integer.size(); ++k)
        {
            out += integer[written++];
            const std::size_t left = integer.size() - written;
            if (grouping && left > 0 && left % 3 == 0)
                out += ',';
        }
    };
    quote = 0;
    for (std::size_t i = 0; i < section.size(); ++i)
    {
        const char c = section[i];
        if (quote)
        {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        if (c == '\\')
        {
            // Writes the escaped character as it is; a backslash at the very end writes nothing.
            if (i + 1 < section.size())
                out += section[++i];
            continue;
        }
        if (c == '\'' || c == '"')
        {
            quote = c;
            continue;
        }
        if (c == '0' || c == '#')
        {
            if (!seenPoint)
            {
                // Digits are right-aligned on the placeholders; the first placeholder takes any surplus.
                const int index = static_cast<int>(integer.size()) - integerPlaceholders + integerIndex;
                // 12345 with "00-00" has five digits for four places, so index is 1 and the first
                // placeholder writes "12"; the result is "123-45". A negative index means there is
                // no digit for this place.
                if (integerIndex == 0)
                    writeIntegerDigits(index >= 0 ? static_cast<std::size_t>(index) + 1 : 0);
                else if (index >= 0)
                    writeIntegerDigits(1);
                ++integerIndex;
            }
            else
            {
                // Trimmed zeros leave fewer digits than placeholders, and the surplus placeholders
                // write nothing.
                if (fractionIndex < static_cast<int>(fraction.size()))
                    out += fraction[static_cast<std::size_t>(fractionIndex)];
                ++fractionIndex;
            }
            continue;
        }
        if (c == ',' && !seenPoint)
            continue;
        if (c == '.' && !seenPoint)
        {
            seenPoint = true;
            // A pattern such as ".00" has no place for the integer part, so it is written whole
            // before the point: 12.5 gives "12.50".
            if (integerPlaceholders == 0 && !integer.empty())
                writeIntegerDigits(integer.size());
            // The point appears only if fraction digits remain, so 3 with "0.##" gives "3".
            if (!fraction.empty())
                out += '.';
            continue;
        }
        // Everything else is copied, including the percent sign whose scaling was already applied.
        out += c;
    }
    return out;
}

std::string FormatText(const FormatArg& a, std::string_view pSpec)
{
    switch (a.kind())
    {
    case FormatArg::Kind::Text:
        return std::string(a.text());
    case FormatArg::Kind::Bool:
        return a.boolValue() ? "True" : "False";
    default:
        break;
    }
    if (pSpec.empty())
        return Standard(a, "G");
    // A lone unknown letter such as "Q" counts as a standard code and throws, while "QQ" is a
    // custom pattern and comes out as literal text.
    if (IsStandardSpec(pSpec))
        return Standard(a, pSpec);
    return Custom(a, pSpec);
}
} // namespace

std::string FormatValue(const FormatArg& pValue, std::string_view pSpec) { return FormatText(pValue, pSpec); }

std::string FormatArgs(std::string_view pFormat, std::span<const FormatArg> pArgs)
{
    std::string out;
    out.reserve(pFormat.size() + 8 * pArgs.size());
    const std::size_t n = pFormat.size();
    std::size_t i = 0;
    // Throws on every call, so the code after a failed check can rely on the condition it tested.
    auto fail = [&](const char* pWhy) {
        throw FormatError(std::string("Input string was not in a correct format: ") + pWhy + " in \"" +
                          std::string(pFormat) + "\"");
    };
    while (i < n)
    {
        const char c = pFormat[i];
        if (c == '}')
        {
            if (i + 1 < n && pFormat[i + 1] == '}')
            {
                out += '}';
                i += 2;
                continue;
            }
            fail("unmatched '}'");
        }
        if (c != '{')
        {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && pFormat[i + 1] == '{')
        {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        // index
        if (i >= n || pFormat[i] < '0' || pFormat[i] > '9')
            fail("missing argument index");
        std::size_t index = 0;
        while (i < n && pFormat[i] >= '0' && pFormat[i] <= '9')
        {
            index = index * 10 + static_cast<std::size_t>(pFormat[i] - '0');
            // Checked after each digit, so a long run of digits is refused well before the number
            // could overflow.
            if (index > 1000000)
                fail("argument index too large");
            ++i;
        }
        while (i < n && pFormat[i] == ' ')
            ++i;
        // alignment
        long width = 0;
        if (i < n && pFormat[i] == ',')
        {
            ++i;
            while (i < n && pFormat[i] == ' ')
                ++i;
            bool left = false;
            if (i < n && pFormat[i] == '-')
            {
                left = true;
                ++i;
            }
            if (i >= n || pFormat[i] < '0' || pFormat[i] > '9')
                fail("bad alignment");
            while (i < n && pFormat[i] >= '0' && pFormat[i] <= '9')
            {
                width = width * 10 + (pFormat[i] - '0');
                if (width > 1000000)
                    fail("alignment too large");
                ++i;
            }
            if (left)
                width = -width;
            while (i < n && pFormat[i] == ' ')
                ++i;
        }
        // format code after the colon
        std::string_view spec;
        if (i < n && pFormat[i] == ':')
        {
            ++i;
            const std::size_t start = i;
            // The code ends at the first closing brace, even inside quotes, so a brace cannot be
            // part of it.
            while (i < n && pFormat[i] != '}')
            {
                if (pFormat[i] == '{')
                    fail("'{' inside a format code");
                ++i;
            }
            spec = pFormat.substr(start, i - start);
        }
        if (i >= n || pFormat[i] != '}')
            fail("unterminated format item");
        ++i;
        // The item is parsed to its end first, so a malformed item is reported ahead of a bad
        // index.
        if (index >= pArgs.size())
            throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size of "
                              "the argument list: {" +
                              std::to_string(index) + "} in \"" + std::string(pFormat) + "\"");
        std::string text = FormatText(pArgs[index], spec);
        // The width is a minimum counted in bytes, and longer text is not cut. 2.5 with "{0,6:F1}"
        // gets three spaces in front; with "{0,-6:F1}" they come after.
        const std::size_t pad = static_cast<std::size_t>(width < 0 ? -width : width);
        if (text.size() < pad)
        {
            if (width > 0)
                out.append(pad - text.size(), ' ');
            out += text;
            if (width < 0)
                out.append(pad - text.size(), ' ');
        }
        else
            out += text;
    }
    return out;
}
} // namespace engine
