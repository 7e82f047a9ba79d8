/*
 * Pins the results of the stateless world helpers: turning directions and offsets, listing columns
 * around a centre, packing statuses into a 64-bit field, byte order, torch light, and list,
 * dictionary and enum conversions. The bit field, the comparers and the two-digit strings those
 * helpers sit beside are checked at the end. Most tests run a table of cases through one function,
 * and several expected values record edge behaviour that callers may lean on, such as a negative
 * range or an index past the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "gamecore/ValuePrinters.h"
#include "world/CEnumComparers.h"
#include "world/CString.h"
#include "world/CUtility.h"
#include "world/SMinMax.h"

using engine::Vector3;

namespace
{

// The two forms count in opposite senses: a turn by Right matches R270 and a turn by Left matches
// R90. With Front 0, Right 90, Back 180 and Left 270, Back by Right is 180 + 90 = 270, Left; by
// rotation it is 180 - 270 = -90, again Left. Each row must give the same result through both
// forms.
TEST(CUtilityTest, RotateEDirectionByBothAngleForms)
{
    struct SCase
    {
        EDirection direction;
        EDirection byDirection;
        ERotation byRotation;
        EDirection expected;
    };
    const SCase cases[] = {
        {EDirection::Front, EDirection::Right, ERotation::R270, EDirection::Right},
        {EDirection::Back, EDirection::Right, ERotation::R270, EDirection::Left},
        {EDirection::Left, EDirection::Right, ERotation::R270, EDirection::Front},
        {EDirection::Right, EDirection::Right, ERotation::R270, EDirection::Back},
        {EDirection::Front, EDirection::Back, ERotation::R180, EDirection::Back},
        {EDirection::Left, EDirection::Back, ERotation::R180, EDirection::Right},
        {EDirection::Front, EDirection::Left, ERotation::R90, EDirection::Left},
        {EDirection::Back, EDirection::Left, ERotation::R90, EDirection::Right},
        {EDirection::Left, EDirection::Left, ERotation::R90, EDirection::Back},
        {EDirection::Right, EDirection::Left, ERotation::R90, EDirection::Front},
        // Vertical, diagonal and empty directions never turn; unlisted angles turn nothing.
        {EDirection::Up, EDirection::Back, ERotation::R180, EDirection::Up},
        {EDirection::Down, EDirection::Left, ERotation::R90, EDirection::Down},
        {EDirection::LeftFrontDiag, EDirection::Right, ERotation::R270, EDirection::LeftFrontDiag},
        {EDirection::None, EDirection::Right, ERotation::R270, EDirection::None},
        {EDirection::Left, EDirection::Front, ERotation::R45, EDirection::Left},
        {EDirection::Right, EDirection::Up, ERotation::R0, EDirection::Right},
    };
    for (const auto& c : cases)
    {
        // Names the row in a failure message, since the assertions are shared by all rows.
        SCOPED_TRACE(testing::Message() << ToString(c.direction) << " by " << ToString(c.byDirection) << " / "
                                        << ToString(c.byRotation));
        EXPECT_EQ(CUtility::RotateEDirection(c.direction, c.byDirection), c.expected);
        EXPECT_EQ(CUtility::RotateEDirection(c.direction, c.byRotation), c.expected);
    }
}

// Up gives 0 just like Front, so the angle alone cannot be turned back into a direction.
TEST(CUtilityTest, ConvertDirectionIntoFloat)
{
    EXPECT_EQ(CUtility::ConvertDirectionIntoFloat(EDirection::Back), 180.0f);
    EXPECT_EQ(CUtility::ConvertDirectionIntoFloat(EDirection::Left), 270.0f);
    EXPECT_EQ(CUtility::ConvertDirectionIntoFloat(EDirection::Right), 90.0f);
    EXPECT_EQ(CUtility::ConvertDirectionIntoFloat(EDirection::Front), 0.0f);
    EXPECT_EQ(CUtility::ConvertDirectionIntoFloat(EDirection::Up), 0.0f);
}

// Compares by component with a small tolerance, because float rotations rarely land on exact whole
// numbers.
void ExpectNear(const Vector3& pActual, const Vector3& pExpected)
{
    EXPECT_NEAR(pActual.x, pExpected.x, 1e-5f);
    EXPECT_NEAR(pActual.y, pExpected.y, 1e-5f);
    EXPECT_NEAR(pActual.z, pExpected.z, 1e-5f);
}

TEST(CUtilityTest, RotateByPlacement)
{
    struct SCase
    {
        SDirectionInfo placement;
        Vector3 input;
        Vector3 expected;
    };
    // The first direction sets the turn about the vertical axis; the rows with two rotations turn
    // about x instead. Up causes no turn, even with Back as the second direction.
    const SCase cases[] = {
        // Quarter turn about the vertical axis: +x goes to -z.
        {{EDirection::Right, EDirection::Front}, {1, 0, 0}, {0, 0, -1}},
        {{EDirection::Back, EDirection::Front}, {1, 0, 2}, {-1, 0, -2}},
        {{EDirection::Left, EDirection::Front}, {0, 0, 1}, {-1, 0, 0}},
        // Front with X 90: turned about x, +y to +z.
        {{EDirection::Front, ERotation::R90, ERotation::R0}, {0, 1, 0}, {0, 0, 1}},
        {{EDirection::Front, ERotation::R90, ERotation::R0}, {1, 0, 0}, {1, 0, 0}},
        {{EDirection::Front, EDirection::Front}, {1, 0, 0}, {1, 0, 0}},
        {{EDirection::Up, EDirection::Back}, {0.25f, -0.5f, 0.5f}, {0.25f, -0.5f, 0.5f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.placement.ToString());
        ExpectNear(CUtility::Rotate(c.input, c.placement), c.expected);
        ExpectNear(CUtility::Rotate(c.input.x, c.input.y, c.input.z, c.placement), c.expected);
        // The offset is added after the turn and is not turned itself: the second row gives (10,
        // 20, 30) + (-1, 0, -2) = (9, 20, 28).
        ExpectNear(CUtility::RotateWithOffset({10, 20, 30}, c.input, c.placement),
                   Vector3(10, 20, 30) + c.expected);
    }
}

// Unlike Rotate, this form lets the second direction take part in the turn, and it answers in
// whole cells, so results are compared exactly.
TEST(CUtilityTest, Rotate2TurnsBlockDirectionByTextureDirectionFirst)
{
    // Front turned by Right is Right: a quarter turn, so the part at +z moves to +x.
    EXPECT_EQ(CUtility::Rotate2({0, 0, 1}, {EDirection::Front, EDirection::Right}), CPosition3(1, 0, 0));
    // Right turned by Back is Left: three quarter turns.
    EXPECT_EQ(CUtility::Rotate2({0, 0, 1}, {EDirection::Right, EDirection::Back}), CPosition3(-1, 0, 0));
    // Unturned placements return the offset unchanged; the bed's head part stays at +z.
    EXPECT_EQ(CUtility::Rotate2({0, 0, 1}, SDirectionInfo::defaultDirection), CPosition3(0, 0, 1));
    // A quarter turn about x moves the part above to +z, as in the matching Rotate row.
    EXPECT_EQ(
        CUtility::Rotate2({0, 1, 0}, {EDirection::Front, EDirection::Front, ERotation::R90, ERotation::R0}),
        CPosition3(0, 0, 1));
}

// The point functions multiply by the quaternion's x, y and z parts, while the vector functions
// below really turn their input. The two families are not interchangeable.
TEST(CUtilityTest, RotatePointUsesComponentScalingOfTheRotation)
{
    // A half turn about y is (0, 1, 0, 0): x and z scale by 0, y by 1.
    EXPECT_EQ(CUtility::RotatePoint({2, 3, 4}, CUtility::rotateYPlus180), CPosition3(0, 3, 0));
    // Zero angles give a quaternion whose x, y and z parts are 0, so the point ends at the origin
    // instead of staying where it is.
    EXPECT_EQ(CUtility::RotatePoint({2, 3, 4}, Vector3::zero()), CPosition3(0, 0, 0));
    // The pivot is taken off first and added back last: (1, 2, 3) scales to (0, 2, 0), and adding
    // (1, 1, 1) gives (1, 3, 1).
    EXPECT_EQ(CUtility::RotatePointAroundPivot({2, 3, 4}, {1, 1, 1}, CUtility::rotateYPlus180),
              CPosition3(1, 3, 1));
    ExpectNear(CUtility::RotateVector({0, 0, 1}, CUtility::rotateYPlus90), {1, 0, 0});
    // The arm from the pivot is (0, 0, 1); it turns to (1, 0, 0), and adding the pivot (1, 0, 1)
    // gives (2, 0, 1).
    ExpectNear(CUtility::RotateVectorAroundPivot({1, 0, 2}, {1, 0, 1}, CUtility::rotateYPlus90), {2, 0, 1});
}

TEST(CUtilityTest, NearPositionsVisitRingsOutwards)
{
    // The order matters as well as the content. After the centre, the two edges at y - 1 and y + 1
    // are walked together along x, corners included; the cells left on the two sides follow.
    const std::vector<CPosition2> ring1 = {{5, 7}, {4, 6}, {4, 8}, {5, 6}, {5, 8},
                                           {6, 6}, {6, 8}, {4, 7}, {6, 7}};
    EXPECT_EQ(CUtility::GetNearPositionsToRange({5, 7}, 1), ring1);
    EXPECT_EQ(CUtility::GetNearPositionsToRange({5, 7}, 0), (std::vector<CPosition2>{{5, 7}}));

    const auto ring3 = CUtility::GetNearPositionsToRange({-2, 3}, 3);
    // Range 3 covers a square 2 * 3 + 1 = 7 wide, hence 49 entries.
    ASSERT_EQ(ring3.size(), 49u);
    // Every column of the 7 x 7 square exactly once, and ring j starts at entry (2j - 1)^2.
    std::map<std::pair<int, int>, int> seen;
    for (const auto& p : ring3)
        ++seen[{p.x, p.y}];
    EXPECT_EQ(seen.size(), 49u);
    for (const auto& [column, count] : seen)
    {
        EXPECT_EQ(count, 1);
        EXPECT_LE(std::abs(column.first + 2), 3);
        EXPECT_LE(std::abs(column.second - 3), 3);
    }
    // Each ring opens at its lowest corner: ring 2 at (-2 - 2, 3 - 2) and ring 3 at (-2 - 3, 3 -
    // 3).
    EXPECT_EQ(ring3[9], CPosition2(-4, 1));
    EXPECT_EQ(ring3[25], CPosition2(-5, 0));

    // The count is still (2 * range + 1) squared, so -2 gives (-3) squared = 9 entries. Just the
    // centre is filled in and the rest stay zero, so a caller passing a negative range gets
    // columns it did not ask for.
    const auto negative = CUtility::GetNearPositionsToRange({5, 7}, -2);
    ASSERT_EQ(negative.size(), 9u);
    EXPECT_EQ(negative[0], CPosition2(5, 7));
    for (std::size_t i = 1; i < negative.size(); ++i)
        EXPECT_EQ(negative[i], CPosition2::zero);
}

// Slot i uses bits 2i and 2i + 1, which gives 32 slots, 0 to 31. The field is passed in and the
// changed one returned, so the result has to be assigned back.
TEST(CUtilityTest, StatusesTakeTwoBitsEach)
{
    CBitField64 field;
    field = CUtility::SetStatus(field, 0, GeneratorStatus::Generated);
    field = CUtility::SetStatus(field, 1, GeneratorStatus::NeedsToGenerate);
    field = CUtility::SetStatus(field, 31, GeneratorStatus::NeedsToGenerate);
    // Slot 0 holds 01 and slot 1 holds 10, together 1001; slot 31 holds 10 in the top two bits.
    EXPECT_EQ(field.value, 0b1001u | (std::uint64_t{2} << 62));
    EXPECT_EQ(CUtility::GetStatus(field, 0), GeneratorStatus::Generated);
    EXPECT_EQ(CUtility::GetStatus(field, 1), GeneratorStatus::NeedsToGenerate);
    EXPECT_EQ(CUtility::GetStatus(field, 2), GeneratorStatus::NotGenerated);
    EXPECT_EQ(CUtility::GetStatus(field, 31), GeneratorStatus::NeedsToGenerate);

    // Overwriting clears the old bits; a status above 2 is ignored.
    field = CUtility::SetStatus(field, 1, GeneratorStatus::Generated);
    // Slot 1 held 10. Setting 01 without clearing first would leave 11, which reads as 3.
    EXPECT_EQ(CUtility::GetStatus(field, 1), GeneratorStatus::Generated);
    const CBitField64 before = field;
    EXPECT_EQ(CUtility::SetStatus(field, 1, static_cast<GeneratorStatus>(3)), before);

    // Both bits set reads as 3, which the callers treat as no known status.
    EXPECT_EQ(static_cast<int>(CUtility::GetStatus(CBitField64(std::uint64_t{0b11}), 0)), 3);
    // 32 and -1 are the nearest slots outside the range; both reading and writing reject such an
    // index.
    EXPECT_THROW(CUtility::GetStatus(field, 32), std::out_of_range);
    EXPECT_THROW(CUtility::SetStatus(field, -1, GeneratorStatus::Generated), std::out_of_range);
}

// The lowest byte comes first: 300 is 0x012C and gives 2C, 01. Negative numbers appear in two's
// complement, so -2 starts with FE.
TEST(CUtilityTest, ByteConversionsAreLittleEndian)
{
    using B4 = std::array<std::uint8_t, 4>;
    using B2 = std::array<std::uint8_t, 2>;
    EXPECT_EQ(CUtility::IntToByte(-2), (B4{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(CUtility::IntToByte(0x12345678), (B4{0x78, 0x56, 0x34, 0x12}));
    // The smallest int is written as a subtraction because the literal 2147483648 does not fit an
    // int.
    EXPECT_EQ(CUtility::IntToByte(-2147483647 - 1), (B4{0, 0, 0, 0x80}));
    EXPECT_EQ(CUtility::ShortToByte(300), (B2{0x2C, 0x01}));
    EXPECT_EQ(CUtility::ShortToByte(-1), (B2{0xFF, 0xFF}));
}

// Light is 1 - distance / 10 and does not go below 0: 2.5 blocks away gives 0.75, while 10 or 12
// give 0. In the last row the lights are 12, 4 and 10 blocks away; the one at 4 gives 0.6 though
// it is not first in the list, and the others neither add to it nor pull it down.
TEST(CUtilityTest, TorchLightFallsOffOverTenBlocks)
{
    struct SCase
    {
        std::vector<Vector3> lights;
        float expected;
    };
    // Block (1, 2, 3) of the chunk at (10, 0, 20) is world (11, 2, 23).
    const SCase cases[] = {
        {{}, 0.0f},
        {{{11, 2, 25.5f}}, 0.75f},
        {{{11, 14, 23}}, 0.0f},
        {{{11, 2, 23}}, 1.0f},
        {{{11, 2, 33}}, 0.0f},
        {{{11, 14, 23}, {11, 6, 23}, {11, 2, 33}}, 0.6f},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(CUtility::ComputeLight({1, 2, 3}, {10, 0, 20}, c.lights), c.expected, 1e-6f)
            << c.lights.size() << " lights";
    }
}

TEST(CUtilityTest, BreakSoundOfDamageMaterial)
{
    EXPECT_EQ(CUtility::ConvertDamageTypeToSound(EDamageType::DamageHard), EPlayerSound::DestroyBlockHard);
    EXPECT_EQ(CUtility::ConvertDamageTypeToSound(EDamageType::DamageWood), EPlayerSound::DestroyBlockWood);
    // Materials without a sound of their own, None included, fall back to the soft one.
    for (auto other :
         {EDamageType::None, EDamageType::DamageSoft, EDamageType::DamageEnemy, EDamageType::DamageNone})
        EXPECT_EQ(CUtility::ConvertDamageTypeToSound(other), EPlayerSound::DestroyBlockSoft);
}

// Key i is paired with value i, so both lists must have the same length and no key may repeat.
TEST(CUtilityTest, DictionariesFromListsAndBack)
{
    const std::vector<EBlockType> keys = {EBlockType::Stones, EBlockType::Torch};
    const std::vector<int> values = {1, 2};
    const auto table = CUtility::CreateDictionary<EBlockTypeComparer, EBlockType, int>(keys, values);
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(EBlockType::Stones), 1);
    EXPECT_EQ(table.at(EBlockType::Torch), 2);

    // Both output lists start with leftovers of different lengths, to show that old content is
    // dropped and not appended to.
    std::vector<EBlockType> outKeys = {EBlockType::Glass};
    std::vector<int> outValues = {9, 9, 9};
    CUtility::GetListsFromDictionary(table, outKeys, outValues);
    ASSERT_EQ(outKeys.size(), 2u);
    ASSERT_EQ(outValues.size(), 2u);
    // The lists are checked against the table and not against the input order; what counts is that
    // they match each other by index.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(table.at(outKeys[i]), outValues[i]);

    const std::vector<int> shortValues = {1};
    try
    {
        CUtility::CreateDictionary<EBlockTypeComparer, EBlockType, int>(keys, shortValues);
        FAIL() << "unequal counts accepted";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Key count not equal to value count");
    }
    // The counts agree here, so the throw comes from the repeated key. The extra parentheses below
    // keep the commas of the template arguments from splitting the macro's arguments.
    const std::vector<EBlockType> repeated = {EBlockType::Torch, EBlockType::Torch};
    EXPECT_THROW((CUtility::CreateDictionary<EBlockTypeComparer, EBlockType, int>(repeated, values)),
                 std::invalid_argument);
}

TEST(CUtilityTest, ParseEnumIgnoresCase)
{
    EXPECT_EQ(CUtility::ParseEnum<EBlockType>("diasword"), EBlockType::DiaSword);
    EXPECT_EQ(CUtility::ParseEnum<EDirection>("RIGHTBACKDIAG"), EDirection::RightBackDiag);
    EXPECT_EQ(CUtility::ParseEnum<ERotation>("r315"), ERotation::R315);
    EXPECT_EQ(CUtility::ParseEnum<GeneratorStatus>("needstogenerate"), GeneratorStatus::NeedsToGenerate);
    // Digits are not taken as an underlying value; names alone are accepted, and unknown or empty
    // text throws.
    EXPECT_THROW(CUtility::ParseEnum<EBlockType>("13"), std::invalid_argument);
    EXPECT_THROW(CUtility::ParseEnum<EDirection>("Forward"), std::invalid_argument);
    EXPECT_THROW(CUtility::ParseEnum<EDirection>(""), std::invalid_argument);
}

// The number given to Resize is the last index that must exist, not a size: 3 on a list of three
// appends one entry, and 2 on an empty list makes three. A list that is already long enough is
// never cut.
TEST(CUtilityTest, ListHelpers)
{
    std::vector<int> three = {1, 2, 3};
    CUtility::Resize(three, 3, 7);
    EXPECT_EQ(three, (std::vector<int>{1, 2, 3, 7}));
    std::vector<int> unchanged = {1, 2, 3};
    CUtility::Resize(unchanged, 1, 7);
    EXPECT_EQ(unchanged.size(), 3u);
    std::vector<int> empty;
    CUtility::Resize(empty, 2, 5);
    EXPECT_EQ(empty, (std::vector<int>{5, 5, 5}));

    const std::vector<EBlockType> two = {EBlockType::Stones, EBlockType::Sand};
    EXPECT_EQ(CUtility::SafeGet(two, 1), EBlockType::Sand);
    // Reading outside the list, past the end or below zero, gives None instead of throwing.
    EXPECT_EQ(CUtility::SafeGet(two, 2), EBlockType::None);
    EXPECT_EQ(CUtility::SafeGet(two, -1), EBlockType::None);

    std::vector<int> list;
    // Writing past the end grows the list and fills the gap with zeros, but a negative index has
    // no place to grow to and throws.
    CUtility::SafeSet(list, 4, 9);
    EXPECT_EQ(list, (std::vector<int>{0, 0, 0, 0, 9}));
    CUtility::SafeSet(list, 1, 3);
    EXPECT_EQ(list, (std::vector<int>{0, 3, 0, 0, 9}));
    EXPECT_THROW(CUtility::SafeSet(list, -1, 3), std::out_of_range);
}

// An empty field has no highest bit and answers -1. The text is the binary form without leading
// zeros, then the decimal value in brackets.
TEST(CBitField64Test, BitsTextAndRange)
{
    struct SCase
    {
        std::uint64_t value;
        int highest;
        const char* text;
    };
    const SCase cases[] = {
        {0, -1, "0 (0)"},
        {5, 2, "101 (5)"},
        {std::uint64_t{1} << 63, 63,
         "1000000000000000000000000000000000000000000000000000000000000000 (9223372036854775808)"},
    };
    for (const auto& c : cases)
    {
        const CBitField64 field(c.value);
        EXPECT_EQ(field.GetHighestIndex(), c.highest) << c.value;
        EXPECT_EQ(field.ToString(), c.text);
    }

    CBitField64 field;
    // SetBit changes the field itself as well as returning it, which the GetBit calls after it
    // rely on.
    EXPECT_EQ(field.SetBit(63, true).value, std::uint64_t{1} << 63);
    EXPECT_TRUE(field.GetBit(63));
    EXPECT_FALSE(field.GetBit(0));
    EXPECT_EQ(field.SetBit(63, false).value, 0u);
    // The internal form has no range check: index 64 wraps round to bit 0, the single bit set
    // here.
    EXPECT_TRUE(CBitField64(std::uint64_t{1}).GetBitInternal(64));
    // The nearest indices on either side of the valid 0 to 63.
    for (int bad : {-1, 64})
    {
        try
        {
            field.SetBit(bad, true);
            FAIL() << bad;
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_STREQ(error.what(), "pIndex");
        }
        EXPECT_THROW(field.GetBit(bad), std::out_of_range);
    }
    // An int converts sign-extended.
    EXPECT_EQ(CBitField64(std::int32_t{-1}).value, ~std::uint64_t{0});
    EXPECT_EQ(static_cast<std::uint64_t>(CBitField64(std::int32_t{6})), 6u);
}

// Saves come before other files, and within them the newest first, so the map sorts last although
// its time lies between the two saves.
TEST(CEnumComparersTest, OrderingComparers)
{
    struct SInfo
    {
        const char* name;
        bool isSave;
        int lastModified;
    };
    std::vector<SInfo> infos = {{"map", false, 1000}, {"early", true, 900}, {"late", true, 1100}};
    std::sort(infos.begin(), infos.end(), SFileInfoComparer{});
    EXPECT_STREQ(infos[0].name, "late");
    EXPECT_STREQ(infos[1].name, "early");
    EXPECT_STREQ(infos[2].name, "map");
    // Equal flag and time compare as 0 even with different names; the name plays no part in the
    // order.
    EXPECT_EQ(SFileInfoComparer{}.Compare(SInfo{"a", true, 5}, SInfo{"b", true, 5}), 0);

    // Sorts the farthest from the reference point first.
    std::vector<Vector3> points = {{1, 0, 0}, {5, 0, 0}, {3, 0, 0}};
    std::sort(points.begin(), points.end(), VectorDistanceComparer(Vector3(0, 0, 0)));
    EXPECT_EQ(points[0].x, 5.0f);
    EXPECT_EQ(points[2].x, 1.0f);
}

TEST(CEnumComparersTest, HashesAreTheValues)
{
    EXPECT_EQ(EBlockComparer::GetHashCode(EBlockType::DarkMaterial), 255);
    EXPECT_EQ(EDirectionComparer::GetHashCode(EDirection::None), 10);
    EXPECT_EQ(EBiomeTypeComparer::GetHashCode(EBiomeType::All), 2147483647);
    // 0.0 and -0.0 are equal but differ in their bits, so the hash has to treat them alike or
    // equal keys could land in different buckets. There is no tolerance: a difference of about
    // 0.000001 makes two keys.
    EXPECT_TRUE(Vector3ExactComparer::Equals({0.0f, 1, 2}, {-0.0f, 1, 2}));
    EXPECT_EQ(Vector3ExactComparer::GetHashCode({0.0f, 1, 2}),
              Vector3ExactComparer::GetHashCode({-0.0f, 1, 2}));
    EXPECT_FALSE(Vector3ExactComparer::Equals({0, 1, 2}, {0, 1, 2.000001f}));
}

// The index is the number itself, padded to two digits.
TEST(CStringTest, TwoDigitNumbers)
{
    EXPECT_EQ(CString::NUMBER[0], "00");
    EXPECT_EQ(CString::NUMBER[7], "07");
    EXPECT_EQ(CString::NUMBER[59], "59");
    EXPECT_EQ(CString::BACKSLASH, "\\");
    EXPECT_EQ(SMinMax<int>(3, 9).max, 9);
}

} // namespace
