/*
 * Pins the numeric values and the text forms of the block enums. Stored worlds depend on the
 * bytes, so one test compares chosen members with fixed numbers and names, and another walks all
 * 256 bytes to separate members from gaps. The category test shows that a combined value has no
 * name although the members are single bits.
 */
#include <gtest/gtest.h>

#include <set>

#include "blocks/EBlockCategory.h"
#include "blocks/EBlockType.h"
#include "blocks/EDamageType.h"
#include "blocks/EWeaponMaterial.h"

namespace
{

TEST(EBlockTypeTest, StoredBytesOfMembers)
{
    // A sample across the table, both ends of every gap included; these bytes live in save files.
    struct SCase
    {
        EBlockType type;
        int byte;
        const char* name;
    };
    const SCase cases[] = {
        {EBlockType::None, 0, "None"},
        {EBlockType::Gold, 12, "Gold"},
        {EBlockType::Coal, 14, "Coal"},
        {EBlockType::Placeholder, 53, "Placeholder"},
        {EBlockType::Fence01, 57, "Fence01"},
        {EBlockType::WoodSpikes, 64, "WoodSpikes"},
        {EBlockType::Torch, 68, "Torch"},
        {EBlockType::ObliquePlankWood, 133, "ObliquePlankWood"},
        {EBlockType::ObliqueStoneBrick, 144, "ObliqueStoneBrick"},
        {EBlockType::DiaSword, 178, "DiaSword"},
        {EBlockType::DarkMaterial, 255, "DarkMaterial"},
    };
    // The name must survive both directions: ToString gives it and ParseBlockType turns it back
    // into the same member.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.type), c.byte);
        EXPECT_EQ(ToString(c.type), c.name);
        EXPECT_EQ(ParseBlockType(c.name), c.type);
        EXPECT_TRUE(IsDefined(c.type));
    }
    // One byte per block is a condition of the stored format, so a wider type already fails at
    // compile time.
    static_assert(sizeof(EBlockType) == 1);
}

TEST(EBlockTypeTest, BytesOutsideTheTableAreNoMembersAndPrintAsNumbers)
{
    // The gaps are 13, 58 to 63, 134 to 143 and 179 to 254, which makes 1 + 6 + 10 + 76 = 93 bytes
    // and leaves 163 members, None included. A new member placed in a gap has to be taken out
    // here.
    std::set<int> gaps{13};
    for (int b = 58; b <= 63; ++b)
        gaps.insert(b);
    for (int b = 134; b <= 143; ++b)
        gaps.insert(b);
    for (int b = 179; b <= 254; ++b)
        gaps.insert(b);
    int members = 0;
    for (int b = 0; b < 256; ++b)
    {
        const auto type = static_cast<EBlockType>(b);
        const bool isGap = gaps.count(b) != 0;
        EXPECT_EQ(IsDefined(type), !isGap) << b;
        if (isGap)
            EXPECT_EQ(ToString(type), std::to_string(b));
        else
            ++members;
    }
    EXPECT_EQ(members, kBlockTypeCount);
    // Printing a gap gives its number, but parsing does not accept that number, so the text of a
    // gap cannot be read back.
    EXPECT_EQ(ParseBlockType("13"), std::nullopt);
    EXPECT_EQ(ParseBlockType("stones"), std::nullopt);
}

TEST(EBlockCategoryTest, SingleBitsAndCombinationsNameNothing)
{
    EXPECT_EQ(static_cast<int>(EBlockCategory::Armor), 1);
    EXPECT_EQ(static_cast<int>(EBlockCategory::Block), 2);
    EXPECT_EQ(static_cast<int>(EBlockCategory::Food), 4);
    EXPECT_EQ(static_cast<int>(EBlockCategory::Weapon), 8);
    EXPECT_EQ(static_cast<int>(EBlockCategory::CraftItem), 16);
    EXPECT_EQ(ToString(EBlockCategory::CraftItem), "CraftItem");
    // 5 is Armor and Food together (1 + 4). It is no member, so it prints as a number.
    EXPECT_EQ(ToString(static_cast<EBlockCategory>(5)), "5");
    static_assert(sizeof(EBlockCategory) == 1 && sizeof(EDamageType) == 1 && sizeof(EWeaponMaterial) == 1);
    EXPECT_EQ(static_cast<int>(EDamageType::DamageNone), 5);
    EXPECT_EQ(static_cast<int>(EWeaponMaterial::Diamond), 3);
}

} // namespace
