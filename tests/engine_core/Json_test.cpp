/*
 * Pins down the JSON layer: the text that records turn into, what they read back as, and how unfit
 * input is handled. Records name their fields with VM_JSON_FIELDS and go through ToJsonText and
 * FromJsonText, while single values pass through ToJson, DumpJson, ParseJson and FromJson. Text
 * that does not parse gives an empty optional. A valid document with unfit values still gives a
 * result, with existing or default values in their place and a warning in the log, which the tests
 * capture and count.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace
{
// The gaps between the values show that the underlying number is written, not the position: Wood
// must appear as 17, not 2.
enum class EKind : std::uint8_t
{
    None = 0,
    Stone = 3,
    Wood = 17
};

struct SCell
{
    int x = 0;
    int y = 0;
    EKind t = EKind::None;
    VM_JSON_FIELDS(SCell, x, y, t)
};

// Fields deliberately not in alphabetical order: the keys must follow the declaration.
struct SRecord
{
    std::string zName = "default";
    int version = 12;
    float speed = 1.5f;
    bool generated = false;
    std::vector<SCell> cells;
    // The non-empty default tells inputs apart: a missing key keeps {7}, while null or an empty
    // list clears it.
    std::vector<int> levels = {7};
    engine::Vector3 position;
    // Sixteen bits hold at most 32767, so the 70000 used in a test below cannot fit.
    std::int16_t health = 100;
    VM_JSON_FIELDS(SRecord, zName, version, speed, generated, cells, levels, position, health)
};
} // namespace

TEST(Json, KeysFollowDeclarationOrderInCompactText)
{
    SRecord record;
    record.cells = {{1, 2, EKind::Stone}, {3, 4, EKind::Wood}};
    record.position = {1.0f, 0.5f, -2.0f};
    // Whole floats keep a fraction, as in 1.0 and -2.0, while integers and enumerations are
    // written as bare whole numbers. There is no white space between the parts.
    EXPECT_EQ(engine::ToJsonText(record),
              R"({"zName":"default","version":12,"speed":1.5,"generated":false,)"
              R"("cells":[{"x":1,"y":2,"t":3},{"x":3,"y":4,"t":17}],"levels":[7],)"
              R"("position":{"x":1.0,"y":0.5,"z":-2.0},"health":100})");
}

TEST(Json, RecordRoundTrip)
{
    SRecord record;
    record.zName = "世界 1";
    record.version = 9;
    record.speed = 0.1f;
    record.generated = true;
    record.cells = {{-5, 9, EKind::Wood}};
    // Empty on purpose: if the writer left out empty lists, the default {7} would come back.
    record.levels = {};
    record.health = -3;
    const std::optional<SRecord> back = engine::FromJsonText<SRecord>(engine::ToJsonText(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->zName, "世界 1");
    EXPECT_EQ(back->version, 9);
    EXPECT_EQ(back->speed, 0.1f);
    EXPECT_TRUE(back->generated);
    ASSERT_EQ(back->cells.size(), 1u);
    EXPECT_EQ(back->cells[0].x, -5);
    EXPECT_EQ(back->cells[0].t, EKind::Wood);
    EXPECT_TRUE(back->levels.empty());
    EXPECT_EQ(back->health, -3);
}

TEST(Json, FloatsRoundTripExactlyWithShortestText)
{
    EXPECT_EQ(engine::DumpJson(engine::ToJson(0.1f)), "0.1");
    // The shortest decimal that still identifies this float. Writing it as a double would give the
    // longer 0.3333333432674408.
    EXPECT_EQ(engine::DumpJson(engine::ToJson(1.0f / 3.0f)), "0.33333334");
    // A spread of bit patterns over the whole finite range, including subnormals and extremes.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x00123457u)
    {
        const float value = std::bit_cast<float>(bits);
        for (const float v : {value, -value})
        {
            // Starts at 0, which none of the tested values equals, so a number refused by FromJson
            // would also fail the comparison.
            float back = 0;
            const std::optional<engine::Json> parsed = engine::ParseJson(engine::DumpJson(engine::ToJson(v)));
            ASSERT_TRUE(parsed);
            engine::FromJson(*parsed, back);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << v;
        }
    }
    const float extremes[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min()};
    for (const float v : extremes)
    {
        float back = 0;
        engine::FromJson(*engine::ParseJson(engine::DumpJson(engine::ToJson(v))), back);
        EXPECT_EQ(back, v);
    }
}

TEST(Json, MissingKeysKeepDefaultsAndWrongTypesAreLogged)
{
    engine::log::ScopedCapture capture;
    const std::optional<SRecord> record = engine::FromJsonText<SRecord>(
        R"({"version":"twelve","speed":2,"generated":1,"cells":[{"x":1,"t":"stone"}],"health":70000,"extra":5})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->zName, "default");                // missing
    EXPECT_EQ(record->version, 12);                     // string for an int
    EXPECT_EQ(record->speed, 2.0f);                     // integer text for a float reads
    EXPECT_FALSE(record->generated);                    // number for a bool
    ASSERT_EQ(record->cells.size(), 1u);
    EXPECT_EQ(record->cells[0].x, 1);
    EXPECT_EQ(record->cells[0].t, EKind::None);         // string for an enumeration
    EXPECT_EQ(record->levels, std::vector<int>{7});     // missing list keeps its value
    EXPECT_EQ(record->health, 100);                     // out of range for 16 bits
    // The four are version, generated, t of the first cell, and health. Missing keys, the unknown
    // key extra and the whole number read into speed are silent.
    EXPECT_EQ(capture.Count(engine::log::Level::Warning), 4u);
    // The message carries the path from the root, list index included, so a bad value can be found
    // in a large document.
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "$.cells[0].t"));
}

TEST(Json, NumbersOutsideTheFieldRangeAreRefused)
{
    engine::log::ScopedCapture capture;
    std::int64_t big = 1;
    // Just above the 64-bit maximum of about 9.22e18. Converting such a double to an integer is
    // undefined in C++, so the range has to be checked first; the refused value leaves the 1 in
    // place.
    engine::FromJson(*engine::ParseJson("9.3e18"), big);
    EXPECT_EQ(big, 1);
    float f = 2;
    // A valid double, but far beyond the float maximum of about 3.4e38.
    engine::FromJson(*engine::ParseJson("1e300"), f);
    EXPECT_EQ(f, 2.0f);
    std::vector<bool> flags;
    engine::FromJson(*engine::ParseJson("[true,false,3]"), flags);
    // An unfit element does not shorten the list: the 3 becomes false in its own place, and later
    // positions would not shift.
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(capture.Count(engine::log::Level::Warning), 3u);
}

TEST(Json, NullListReadsEmpty)
{
    engine::log::ScopedCapture capture;
    // Unlike a missing key, null clears the default {7}; it counts as a valid empty list and logs
    // nothing.
    const std::optional<SRecord> record = engine::FromJsonText<SRecord>(R"({"levels":null,"cells":null})");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->levels.empty());
    EXPECT_TRUE(record->cells.empty());
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST(Json, ParseNeverThrows)
{
    engine::log::ScopedCapture capture;
    // Covers empty text, documents that break off, a missing value, a cut-off literal, text after
    // a complete value and bytes that are not UTF-8.
    const char* bad[] = {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}x", "\xff\xfe"};
    for (const char* text : bad)
    {
        std::string error;
        EXPECT_FALSE(engine::ParseJson(text, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(engine::FromJsonText<SRecord>(text));
    }
    // A valid document of the wrong shape reads as defaults, logged.
    const std::optional<SRecord> fromArray = engine::FromJsonText<SRecord>("[1,2]");
    ASSERT_TRUE(fromArray);
    EXPECT_EQ(fromArray->version, 12);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "expected object"));
}

TEST(Json, DeepNestingIsRefusedBeforeItCanExhaustTheStack)
{
    // Repeats the opening text, adds the inner text and closes as often: a depth of 2 with
    // brackets gives [[]].
    auto nested = [](int pDepth, const char* pOpen, const char* pClose, const char* pInner = "") {
        std::string text;
        for (int i = 0; i < pDepth; ++i)
            text += pOpen;
        text += pInner;
        for (int i = 0; i < pDepth; ++i)
            text += pClose;
        return text;
    };
    struct SCase
    {
        std::string text;
        bool parses;
    };
    // 256 levels are the most that is accepted, with arrays and objects alike: the object row has
    // one outer level and 255 inner ones. The huge rows must be refused through a returned error,
    // since a crash would take the whole test run down. The last row holds 2,000 opening brackets
    // but is only one level deep.
    const SCase cases[] = {
        {nested(256, "[", "]"), true},
        {nested(257, "[", "]"), false},
        {"{\"a\":" + nested(255, "{\"b\":", "}", "1") + "}", true},
        {nested(400000, "{\"b\":", "}", "1"), false},
        {nested(300000, "[", "]"), false},
        // Brackets inside strings, escaped quotes included, are text.
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true},
    };
    for (const SCase& c : cases)
    {
        std::string error;
        const std::optional<engine::Json> parsed = engine::ParseJson(c.text, &error);
        EXPECT_EQ(parsed.has_value(), c.parses) << c.text.substr(0, 40) << " " << error;
        if (parsed)
        {
            EXPECT_EQ(engine::DumpJson(*parsed), c.text); // writing recurses too
        }
    }
    engine::log::ScopedCapture capture;
    // The limit must hold through FromJsonText too, and for a deep value that sits under a key.
    EXPECT_FALSE(engine::FromJsonText<engine::Json>("{\"extra\":" + nested(300000, "[", "]") + "}"));
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing)
{
    // The literal is in two parts because a hex escape takes in all hex digits that follow, and b
    // is one of them.
    const engine::Json j = std::string("a\xff" "b");
    EXPECT_NO_THROW(engine::DumpJson(j));
}

namespace
{
struct SBase
{
    int version = 1;
};
// The field list names the inherited version itself, since SBase has no list of its own; the keys
// follow that list, base field first.
struct SDerived : SBase
{
    std::string name;
    VM_JSON_FIELDS(SDerived, version, name)
};
} // namespace

TEST(Json, DerivedRecordListsInheritedFields)
{
    SDerived d;
    d.version = 3;
    d.name = "n";
    EXPECT_EQ(engine::ToJsonText(d), R"({"version":3,"name":"n"})");
    EXPECT_EQ(engine::FromJsonText<SDerived>(R"({"version":5})")->version, 5);
}
