/*
 * Exercises the general helpers: guarded division, layer masks, horizontal vector maths, random
 * picks, Unix time, an integer key comparer and version comparison. Random functions are tested by
 * drawing many times and collecting the results in a set, which shows both that nothing outside
 * the bounds appears and that the choices are reached. The namespace is closed and reopened near
 * the top so that the value list of the test enumeration can be specialised outside it, ahead of
 * the tests that draw from it.
 */
#include "framework/utils/CExtensionForCollections.h"
#include "framework/utils/CTolvarEngine.h"
#include "framework/utils/CUtils.h"
#include "framework/utils/CVersionAsset.h"
#include "framework/utils/IntDictionaryComparer.h"

#include "engine/core/Mathf.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace utilities_test
{
using namespace TolvarEngine;

enum class EWeather : uint8_t
{
    Clear = 0,
    Rain = 1,
    Snow = 5
};
} // namespace utilities_test

// C++ cannot list the enumerators of an enum by itself, so the declared values are given here. The
// enum has a gap between 1 and 5, so drawing a number from a range instead of from this list could
// yield an undeclared value.
template <> struct TolvarEngine::CEnumValues<utilities_test::EWeather>
{
    static constexpr utilities_test::EWeather values[] = {
        utilities_test::EWeather::Clear, utilities_test::EWeather::Rain, utilities_test::EWeather::Snow};
};

namespace utilities_test
{

TEST(CUtils, ZeroSafeDivisionUsesTheEightSmallestFloatsThreshold)
{
    // This is the smallest positive float, 2^-149. Its small multiples are exact, so 7 and 8 times
    // it lie precisely on either side of the threshold.
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case
    {
        float x;
        float y;
        float expected;
    };
    // The comparison uses the size of the divisor, not its sign: -2 divides as usual, while -0
    // gives 0 like 0 does.
    const Case cases[] = {
        {5.0f, 0.0f, 0.0f},
        {5.0f, 2.0f, 2.5f},
        {-5.0f, -2.0f, 2.5f},
        {5.0f, -0.0f, 0.0f},
        {1e-38f, 7 * tiny, 0.0f},                // below 8 x the smallest float: treated as zero
        {1e-38f, 8 * tiny, 1e-38f / (8 * tiny)}, // not below it: divided
        {5.0f, 1e-7f, 5e7f},                     // small but no epsilon cut-off
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CUtils::ZeroSafeDivision(c.x, c.y), c.expected) << c.x << " / " << c.y;
}

TEST(CUtils, LayerMaskBitIsTheLayerModulo32)
{
    struct Case
    {
        int layer;
        int mask;
        bool inMask;
    };
    // Layer 33 maps to 33 % 32 = 1, which is the bit set in 0b10, and layer 32 wraps to bit 0.
    // INT_MIN has only bit 31 set, so it accepts layer 31 and refuses 30.
    const Case cases[] = {
        {33, 0b10, true}, {1, 0b10, true},     {0, 0b10, false},
        {32, 0b1, true},  {31, INT_MIN, true}, {30, INT_MIN, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUtils::IsInLayerMask(c.layer, c.mask), c.inMask) << c.layer;
}

TEST(CUtils, HorizontalHelpersIgnoreHeight)
{
    EXPECT_FLOAT_EQ(CUtils::HorizontalDistance({1, 50, 1}, {4, -3, 5}), 5.0f);
    const engine::Vector3 dir = CUtils::HorizontalDir({1, 2, 3}, {4, 9, -1});
    // The direction runs from the first point to the second and keeps its length: (4 - 1, 0, -1 -
    // 3), with the height set to 0.
    EXPECT_EQ(dir, (engine::Vector3{3, 0, -4}));
    EXPECT_NEAR(CUtils::HorizontalAngle({1, 5, 0}, {0, -3, 2}), 90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(CUtils::HorizontalAngle({0, 5, 0}, {1, 0, 0}), 0.0f) << "no horizontal part, no angle";
    // Only y is interpolated, from 0 towards 10: 0 + 10 * 1.5 = 15, past the target. x and z stay
    // as they were.
    EXPECT_EQ(CUtils::VerticalLerp({1, 0, 2}, 10, 1.5f), (engine::Vector3{1, 15, 2})) << "not clamped";
    EXPECT_EQ(CUtils::ToInt(true) + CUtils::ToInt(false), 1);
    const std::map<int, std::string> map{{2, "b"}, {1, "a"}};
    // std::map iterates by ascending key, so the values come out as a, b although 2 was listed
    // first.
    EXPECT_EQ(CUtils::GetArray(map), (std::vector<std::string>{"a", "b"}));
}

TEST(CExtensionForCollections, PicksStayInsideTheirBounds)
{
    const std::vector<int> list{10, 20, 30, 40};
    std::set<int> seen;
    // With even draws, the chance that 400 of them miss one given item of four is 0.75^400, small
    // enough to rule out a chance failure.
    for (int i = 0; i < 400; ++i)
    {
        seen.insert(CExtensionForCollections::RandomValue(list));
        // The upper bound is exclusive: 1 and 3 allow the indices 1 and 2, hence 20 or 30.
        const int bounded = CExtensionForCollections::RandomValue(list, 1, 3);
        EXPECT_TRUE(bounded == 20 || bounded == 30) << bounded;
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));

    const std::vector<bool> flags{true, true};
    EXPECT_TRUE(CExtensionForCollections::RandomValue(flags)) << "proxy elements are returned by value";

    const std::vector<std::vector<int>> rows{{1}, {2, 3}};
    std::set<int> fromRows;
    for (int i = 0; i < 400; ++i)
        fromRows.insert(CExtensionForCollections::RandomValue(rows));
    EXPECT_EQ(fromRows, (std::set<int>{1, 2, 3})) << "each row is drawn with its own length";

    const std::map<std::string, int> map{{"a", 1}, {"b", 2}};
    const int& fromMap = CExtensionForCollections::RandomValue(map);
    EXPECT_TRUE(&fromMap == &map.at("a") || &fromMap == &map.at("b")) << "the map's own value, not a copy";
    std::set<std::string> keys;
    std::set<int> values;
    for (int i = 0; i < 200; ++i)
    {
        keys.insert(CExtensionForCollections::RandomKey(map));
        values.insert(CExtensionForCollections::RandomValue(map));
    }
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_EQ(values, (std::set<int>{1, 2}));
}

TEST(CExtensionForCollections, EmptyCollectionsAndBadBoundsRaise)
{
    const std::vector<int> empty;
    const std::map<int, int> emptyMap;
    // The outer list holds one row and that row is empty, so the error has to come from the draw
    // inside the row.
    const std::vector<std::vector<int>> emptyRow{{}};
    // The message is checked as well as the type, because a draw beyond the end raises
    // std::out_of_range too.
    const auto expectEmpty = [](auto&& pCall)
    {
        try
        {
            pCall();
            ADD_FAILURE() << "no error";
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_STREQ(e.what(), "Collection is empty");
        }
    };
    expectEmpty([&] { CExtensionForCollections::RandomValue(empty); });
    expectEmpty([&] { CExtensionForCollections::RandomKey(emptyMap); });
    expectEmpty([&] { CExtensionForCollections::RandomValue(emptyMap); });
    expectEmpty([&] { CExtensionForCollections::RandomValue(emptyRow); });

    const std::vector<int> list{1, 2, 3};
    try
    {
        // Equal bounds leave no index to choose, which counts as a bad argument and not as an
        // empty collection; the message has to name the bound.
        CExtensionForCollections::RandomValue(list, 2, 2);
        ADD_FAILURE() << "no error";
    }
    catch (const std::invalid_argument& e)
    {
        const std::string message = e.what();
        EXPECT_NE(message.find('2'), std::string::npos) << message;
    }
    EXPECT_THROW(CExtensionForCollections::RandomValue(list, 3, 5), std::out_of_range) << "past the end";
}

TEST(CTolvarEngine, RandomEnumValues)
{
    std::set<EWeather> declared;
    for (int i = 0; i < 300; ++i)
        declared.insert(CTolvarEngine::RandomEnumValue<EWeather>());
    EXPECT_EQ(declared, (std::set<EWeather>{EWeather::Clear, EWeather::Rain, EWeather::Snow}));

    // Calls in quick succession must not repeat one value (no generator re-seeded per call).
    const std::vector<int> options{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::set<int> picked;
    // A generator seeded again from the time on each call would return one value throughout this
    // fast loop. Even draws from ten options give far more than five distinct values in 100 tries.
    for (int i = 0; i < 100; ++i)
        picked.insert(CTolvarEngine::RandomEnumValue<int>(std::span<const int>(options)));
    EXPECT_GT(picked.size(), 5u);
    EXPECT_THROW(CTolvarEngine::RandomEnumValue<int>(std::span<const int>()), std::out_of_range);
}

TEST(CTolvarEngine, UnixTimeIsWholeSecondsSinceTheEpoch)
{
    // This reading is taken first, so the later one can only be equal or larger while the clock
    // runs forward. A difference of 1 is allowed because a second may turn over between the two
    // calls.
    const int64_t now = CTolvarEngine::UnixTimeNow64();
    EXPECT_GT(now, 1700000000);
    EXPECT_LE(CTolvarEngine::GetUnixTime() - now, 1);
    EXPECT_EQ(CTolvarEngine::UnixTimeNow32(), static_cast<int32_t>(CTolvarEngine::UnixTimeNow64()));
}

TEST(IntDictionaryComparer, HashIsTheKey)
{
    const IntDictionaryComparer comparer;
    EXPECT_EQ(comparer.GetHashCode(-7), -7);
    EXPECT_TRUE(comparer.Equals(3, 3));
    // The comparer fills both template slots, so it has to be callable with one key for the hash
    // and with two keys for equality.
    std::unordered_map<int, int, IntDictionaryComparer, IntDictionaryComparer> table;
    table[5] = 1;
    EXPECT_EQ(table.count(5), 1u);
}

TEST(CVersionAsset, VersionNumbersAndNewerVersions)
{
    struct ArrayCase
    {
        const char* text;
        std::optional<std::vector<int>> numbers;
    };
    // A part that is not a number counts as 0 and keeps its place: "1..2" gives 1, 0, 2.
    const ArrayCase arrays[] = {
        {"1.2.x", std::vector<int>{1, 2, 0}},
        {"1.9", std::vector<int>{1, 9}},
        {"3", std::vector<int>{3}},
        {"1..2", std::vector<int>{1, 0, 2}},
        {"", std::nullopt},
    };
    for (const ArrayCase& c : arrays)
        EXPECT_EQ(CVersionAsset::GetVersionArray(c.text), c.numbers) << c.text;

    struct NewerCase
    {
        const char* app;
        const char* offered;
        bool newer;
    };
    // Parts compare as numbers, so 1.10 is newer than 1.9 although it sorts before it as text. A
    // third part does not make 1.9.5 newer than 1.9. A version with a single part on either side
    // gives false, even for 1 against 2.0.
    const NewerCase newer[] = {
        {"1.9", "2.0", true}, {"1.9", "1.9.5", false}, {"1.9", "1.10", true}, {"2.0", "1.9", false},
        {"1.9", "1", false},  {"1", "2.0", false},     {"1.9.", "2.0", true}, {"1.9", "", false},
    };
    for (const NewerCase& c : newer)
    {
        // The running version is global engine state, so it has to be set before every comparison.
        engine::Application::SetVersion(c.app);
        EXPECT_EQ(CVersionAsset::IsThereANewVersion(c.offered), c.newer) << c.app << " vs " << c.offered;
    }
    // Trailing dots are cut off the application version; the full form then adds the build number
    // in brackets.
    engine::Application::SetVersion("1.4...");
    EXPECT_EQ(CVersionAsset::GetVersion(), "1.4");
    CVersionAsset asset;
    asset.lastBuildId = 17;
    EXPECT_EQ(asset.GetFullVersion(), "1.4 (17)");
}
} // namespace utilities_test
