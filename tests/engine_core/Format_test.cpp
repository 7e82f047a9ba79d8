/*
 * Checks the formatter for numbered items such as {0,6:F1} against fixed texts, then its error
 * side. Well-formed items must give the exact expected string, and malformed ones must throw
 * FormatError. A final run of random formats checks that no other exception type gets out. ToText
 * is held to the same number specs without the braces around them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Random.h"

using engine::Format;
using engine::FormatError;

namespace
{
// actual holds finished text, so the Format calls run while the table is being built; an exception
// there ends the test before a single row is compared.
struct Case
{
    const char* what;
    std::string actual;
    const char* expected;
};

// Has nothing but a ToString member, which is enough for Format to accept it as an argument.
struct Named
{
    std::string ToString() const { return "Tuple(1, 2)"; }
};
} // namespace

// 2.25 and 2.5 are exact in binary, so they are true midpoints and round away from zero to 2.3 and
// 3. 2.675 is stored slightly too low and reaches 2.68 only because it is first brought to 15
// significant digits. A float shows seven digits in general form, so the eight-digit 16777216
// switches to an exponent.
TEST(Format, CompositeCases)
{
    // In custom specs a comma between digit places groups, while one after the last place divides
    // by a thousand: 1234567 with #,0, becomes 1234.567 and then 1,235. Digits fill the places
    // from the right, so 12345 in 000-00 gives 123-45. A section after the semicolon takes
    // negatives without their sign, which turns -5 into (5).
    const Case cases[] = {
        {"plain arguments", Format("{0} of {1}", 3, "ten"), "3 of ten"},
        {"argument reused and reordered", Format("{1}{0}{1}", "a", "b"), "bab"},
        {"escaped braces", Format("{{{0}}}", 1), "{1}"},
        {"two digits", Format("{0:D2}:{1:D2}", 5, 42), "05:42"},
        {"D keeps longer numbers", Format("{0:D2}", 123), "123"},
        {"D of a negative", Format("{0:D3}", -7), "-007"},
        {"thousands groups", Format("{0:#,0}", 1234567), "1,234,567"},
        {"thousands groups of zero", Format("{0:#,0}", 0), "0"},
        {"thousands groups of a negative", Format("{0:#,0}", -1234), "-1,234"},
        {"F1 rounds half away from zero", Format("{0:F1}", 2.25f), "2.3"},
        {"F2 from 15 digits", Format("{0:F2}", 2.675), "2.68"},
        {"F1 of an integer", Format("{0:F1}", 5), "5.0"},
        {"F0 midpoint", Format("{0:F0}", 2.5), "3"},
        {"F of a tiny negative has no sign", Format("{0:F2}", -0.001), "0.00"},
        {"N0 groups and rounds", Format("{0:N0}", -1234567.5), "-1,234,568"},
        {"N default two decimals", Format("{0:N}", 1234.5), "1,234.50"},
        {"custom 0.00", Format("{0:0.00}", 3.14159), "3.14"},
        {"custom 00 pads", Format("{0:00}", 7), "07"},
        {"custom 0.# drops the point", Format("{0:0.#}", 1.0), "1"},
        {"custom # of zero is empty", Format("{0:#}", 0), ""},
        {"custom literals between digits", Format("{0:000-00}", 12345), "123-45"},
        {"custom grouping with decimals", Format("{0:#,##0.00}", 1234.5), "1,234.50"},
        {"custom scaling comma", Format("{0:#,0,}", 1234567), "1,235"},
        {"custom percent", Format("{0:0%}", 0.25), "25%"},
        {"custom negative section", Format("{0:#;(#)}", -5), "(5)"},
        {"custom quoted literal", Format("{0:0' pts'}", 12), "12 pts"},
        {"right alignment", Format("[{0,5}]", 42), "[   42]"},
        {"left alignment", Format("[{0,-5}]", "ab"), "[ab   ]"},
        {"alignment with a spec", Format("[{0,6:F1}]", 1.25), "[   1.3]"},
        {"float general has 7 digits", Format("{0}", 1.0f / 3.0f), "0.3333333"},
        {"double general has 15 digits", Format("{0}", 1.0 / 3.0), "0.333333333333333"},
        {"float 0.1", Format("{0}", 0.1f), "0.1"},
        {"general exponent form", Format("{0}", 1e-5), "1E-05"},
        {"large float", Format("{0}", 16777216.0f), "1.677722E+07"},
        {"G3", Format("{0:G3}", 1234.5), "1.23E+03"},
        {"round trip", Format("{0:R}", 0.1), "0.1"},
        {"E", Format("{0:E}", 1234.5678), "1.234568E+003"},
        {"P1", Format("{0:P1}", 0.1234), "12.3 %"},
        {"hex of a negative int", Format("{0:X}", -1), "FFFFFFFF"},
        {"hex lower with digits", Format("{0:x4}", 255), "00ff"},
        {"bool", Format("{0} {1}", true, false), "True False"},
        {"char and string", Format("{0}{1}", 'a', std::string("bc")), "abc"},
        {"64-bit unsigned", Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {"64-bit minimum", Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"NaN", Format("{0:F2}", std::nan("")), "NaN"},
        {"infinity", Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
        {"object with ToString", Format("{0}", Named{}), "Tuple(1, 2)"},
        {"Chinese text", Format("{0}第{1}天", "07:01 ", 1), "07:01 第1天"},
        {"no arguments", Format("100%"), "100%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(Format, MalformedFormatsThrow)
{
    // The single argument is 1.5, which decides two rows: {1} points past the end of the
    // arguments, and {0:D} is well formed but D takes integers only. The others break the syntax,
    // name an unknown spec or ask for too much precision.
    const char* formats[] = {"{", "}", "{0", "{a}", "{1}", "{0:Z}", "{0,}", "{0:D}", "{ 0}", "a}b", "{0:{}}", "{-1}", "{0:F100}"};
    for (const char* format : formats)
        EXPECT_THROW(Format(format, 1.5), FormatError) << format;
}

TEST(Format, ToTextMatchesTheFormatItem)
{
    EXPECT_EQ(engine::ToText(12345, "#,0"), "12,345");
    EXPECT_EQ(engine::ToText(-2.5f), "-2.5");
    EXPECT_EQ(engine::ToText(std::string("x"), "D2"), "x"); // texts ignore number formats
}

TEST(Format, ArbitraryFormatsEitherFormatOrThrowFormatError)
{
    // Formats made of the characters that matter to the parser; nothing else may escape.
    const std::string alphabet = "{}0123,:-#.%;'\"\\DFNXEGPRCx e";
    // The fixed seed repeats the same 20,000 formats on each run, so a failure can be reproduced.
    engine::SeededRandom random(99);
    for (int i = 0; i < 20000; ++i)
    {
        std::string format;
        const int length = random.Range(0, 12);
        // Relies on Range leaving out its upper bound: an index equal to the size would add a zero
        // character that is not in the alphabet.
        for (int k = 0; k < length; ++k)
            format += alphabet[static_cast<std::size_t>(random.Range(0, static_cast<int>(alphabet.size())))];
        // Only FormatError is caught, so another exception type fails the test. The result is
        // dropped because random formats have no expected text; the arguments mix numbers and text
        // so that specs meet both.
        try
        {
            (void)Format(format, -1234.5678, 42, "t", 0.0f, std::numeric_limits<std::int64_t>::min());
        }
        catch (const FormatError&)
        {
        }
    }
}
