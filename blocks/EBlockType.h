/*
 * Defines the one-byte identity shared by blocks and items, together with conversions to and from
 * its name. A single list macro holds each member's name and number; whoever needs the list passes
 * in a macro X that says what to produce for one entry. The enum is generated from it here, and
 * the name lookup expands the same list again, so an entry added to the list reaches both. The
 * member count is written by hand and has to move with the list, since the name lookup checks it
 * at compile time.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every member, with its stored byte. Cells, chunk files, records and inventories keep these
// numbers, so a value must never change.
#define VM_BLOCK_TYPES(X)                                                                                    \
    X(None, 0)                                                                                               \
    X(Stones, 1)                                                                                             \
    X(Ground, 2)                                                                                             \
    X(HalfStone, 3)                                                                                          \
    X(StairStone, 4)                                                                                         \
    X(StairBigOak, 5)                                                                                        \
    X(Leafs1, 6)                                                                                             \
    X(Leafs2, 7)                                                                                             \
    X(Leafs3, 8)                                                                                             \
    X(Grass, 9)                                                                                              \
    X(RedBrick, 10)                                                                                          \
    X(GreyBrick, 11)                                                                                         \
    X(Gold, 12)                                                                                              \
    X(Coal, 14)                                                                                              \
    X(Diamond, 15)                                                                                           \
    X(Ruby, 16)                                                                                              \
    X(Clay, 17)                                                                                              \
    X(Bookshelf, 18)                                                                                         \
    X(Melon, 19)                                                                                             \
    X(PlankBigOak, 20)                                                                                       \
    X(PlankBirch, 21)                                                                                        \
    X(PlankJungle, 22)                                                                                       \
    X(PlankOak, 23)                                                                                          \
    X(PlankSpruce, 24)                                                                                       \
    X(StoneHammer, 25)                                                                                       \
    X(StonePickAxe, 26)                                                                                      \
    X(StoneShovel, 27)                                                                                       \
    X(StoneAxe, 28)                                                                                          \
    X(Oak, 29)                                                                                               \
    X(BigOak, 30)                                                                                            \
    X(Birch, 31)                                                                                             \
    X(TreeJungle, 32)                                                                                        \
    X(Spruce, 33)                                                                                            \
    X(Deadbush, 34)                                                                                          \
    X(MushroomBrown, 35)                                                                                     \
    X(MushroomRed, 36)                                                                                       \
    X(SaplingOak, 37)                                                                                        \
    X(WheatStage4, 38)                                                                                       \
    X(WheatStage6, 39)                                                                                       \
    X(WheatStage7, 40)                                                                                       \
    X(StoneBrick, 41)                                                                                        \
    X(HalfStoneBrick, 42)                                                                                    \
    X(StairStoneBrick, 43)                                                                                   \
    X(StoneBrickMossy, 44)                                                                                   \
    X(HalfStoneBrickMossy, 45)                                                                               \
    X(StairStoneBrickMossy, 46)                                                                              \
    X(HalfBirch, 47)                                                                                         \
    X(StairBirch, 48)                                                                                        \
    X(MetalBar, 49)                                                                                          \
    X(Glass, 50)                                                                                             \
    X(WoodLadder, 51)                                                                                        \
    X(PlankWood, 52)                                                                                         \
    X(Placeholder, 53)                                                                                       \
    X(Bed, 54)                                                                                               \
    X(DoorIron, 55)                                                                                          \
    X(DoorWood, 56)                                                                                          \
    X(Fence01, 57)                                                                                           \
    X(WoodSpikes, 64)                                                                                        \
    X(CraftingTable, 65)                                                                                     \
    X(Chest, 66)                                                                                             \
    X(Furnace, 67)                                                                                           \
    X(Torch, 68)                                                                                             \
    X(ObliqueStone, 69)                                                                                      \
    X(Sand, 70)                                                                                              \
    X(Sand01, 71)                                                                                            \
    X(Sand02, 72)                                                                                            \
    X(SandBricks, 73)                                                                                        \
    X(SandBricks01, 74)                                                                                      \
    X(SandStones, 75)                                                                                        \
    X(SandDark, 76)                                                                                          \
    X(BricksDark, 77)                                                                                        \
    X(Tntblock, 78)                                                                                          \
    X(Water01, 79)                                                                                           \
    X(IronBow, 80)                                                                                           \
    X(StoneKnife, 81)                                                                                        \
    X(StoneSpear, 82)                                                                                        \
    X(ObliquePlank, 83)                                                                                      \
    X(ObliqueBigOak, 84)                                                                                     \
    X(ObliqueBirch, 85)                                                                                      \
    X(ObliqueJungle, 86)                                                                                     \
    X(ObliqueOak, 87)                                                                                        \
    X(ObliqueRedBrick, 88)                                                                                   \
    X(ObliqueGreyBrick, 89)                                                                                  \
    X(GoldenBrick, 90)                                                                                       \
    X(ObliqueGoldenBrick, 91)                                                                                \
    X(Meat, 92)                                                                                              \
    X(BowlEmpty, 93)                                                                                         \
    X(BowlMushroom, 94)                                                                                      \
    X(PureIron, 95)                                                                                          \
    X(PureCoal, 96)                                                                                          \
    X(PureGold, 97)                                                                                          \
    X(PureDiamond, 98)                                                                                       \
    X(Hat, 99)                                                                                               \
    X(Iron, 100)                                                                                             \
    X(IronSpikes, 101)                                                                                       \
    X(StoneArrow, 102)                                                                                       \
    X(IronArrow, 103)                                                                                        \
    X(GoldArrow, 104)                                                                                        \
    X(DiaArrow, 105)                                                                                         \
    X(DoorGold, 106)                                                                                         \
    X(DoorDia, 107)                                                                                          \
    X(GoldSpikes, 108)                                                                                       \
    X(DiaSpikes, 109)                                                                                        \
    X(GoldHammer, 110)                                                                                       \
    X(GoldBow, 111)                                                                                          \
    X(GoldAxe, 112)                                                                                          \
    X(GoldKnife, 113)                                                                                        \
    X(GoldShovel, 114)                                                                                       \
    X(GoldSpear, 115)                                                                                        \
    X(GoldPickAxe, 116)                                                                                      \
    X(DiaHammer, 117)                                                                                        \
    X(DiaBow, 118)                                                                                           \
    X(DiaAxe, 119)                                                                                           \
    X(DiaKnife, 120)                                                                                         \
    X(DiaShovel, 121)                                                                                        \
    X(DiaSpear, 122)                                                                                         \
    X(DiaPickAxe, 123)                                                                                       \
    X(StoneBow, 124)                                                                                         \
    X(IronKnife, 125)                                                                                        \
    X(IronSpear, 126)                                                                                        \
    X(IronShovel, 127)                                                                                       \
    X(IronAxe, 128)                                                                                          \
    X(IronPickAxe, 129)                                                                                      \
    X(IronHammer, 130)                                                                                       \
    X(PureRuby, 131)                                                                                         \
    X(HalfPlankWood, 132)                                                                                    \
    X(ObliquePlankWood, 133)                                                                                 \
    X(ObliqueStoneBrick, 144)                                                                                \
    X(StairPlankWood, 145)                                                                                   \
    X(Cactus, 146)                                                                                           \
    X(Helmet, 147)                                                                                           \
    X(Vest, 148)                                                                                             \
    X(Pants, 149)                                                                                            \
    X(Boots, 150)                                                                                            \
    X(IronHelmet, 151)                                                                                       \
    X(IronVest, 152)                                                                                         \
    X(IronPants, 153)                                                                                        \
    X(IronBoots, 154)                                                                                        \
    X(GoldHelmet, 155)                                                                                       \
    X(GoldVest, 156)                                                                                         \
    X(GoldPants, 157)                                                                                        \
    X(GoldBoots, 158)                                                                                        \
    X(DiaHelmet, 159)                                                                                        \
    X(DiaVest, 160)                                                                                          \
    X(DiaPants, 161)                                                                                         \
    X(DiaBoots, 162)                                                                                         \
    X(RoastedMeat, 163)                                                                                      \
    X(Seed, 164)                                                                                             \
    X(Plant, 165)                                                                                            \
    X(Egg, 166)                                                                                              \
    X(SnowGround, 167)                                                                                       \
    X(Snow, 168)                                                                                             \
    X(SnowLeaf, 169)                                                                                         \
    X(SnowLeaf2, 170)                                                                                        \
    X(TundraPlant, 171)                                                                                      \
    X(TundraPlant2, 172)                                                                                     \
    X(Flag, 173)                                                                                             \
    X(Table, 174)                                                                                            \
    X(StoneSword, 175)                                                                                       \
    X(IronSword, 176)                                                                                        \
    X(GoldSword, 177)                                                                                        \
    X(DiaSword, 178)                                                                                         \
    X(DarkMaterial, 255)

/// Identity of every block and item; the byte is what cells and save files store.
enum class EBlockType : std::uint8_t
{
// Turns one list entry into one enumerator: X(Coal, 14) becomes "Coal = 14,". Because the number
// is written out for each entry, the order of the list has no effect on the values, and a gap such
// as 13 shifts nothing after it. The name is also turned into text by the name lookup, so renaming
// a member changes what ToString returns and what ParseBlockType accepts, even though the stored
// byte stays the same. The macro is removed straight after use so that it does not leak into files
// that include this header.
#define VM_BLOCK_TYPE_MEMBER(name, value) name = value,
    // A number above 255 does not fit the underlying type and fails to compile, but two entries
    // with the same number are accepted by the enum, so a new entry needs a byte that is still
    // free. The underlying type is fixed, so a cast from a byte read elsewhere can hold a value
    // with no enumerator, such as 60; IsDefined tells such values apart. The count below follows
    // from the numbers: 0 to 178 are 179 values, less 1, 6 and 10 for the gaps, plus 255, which
    // gives 163.
    VM_BLOCK_TYPES(VM_BLOCK_TYPE_MEMBER)
#undef VM_BLOCK_TYPE_MEMBER
};

/// Number of members of EBlockType.
inline constexpr int kBlockTypeCount = 163;

/// True when the byte names a member (13, 58..63, 134..143 and 179..254 do not).
bool IsDefined(EBlockType pType);

/// The member name, or the decimal byte for a value that names no member.
std::string ToString(EBlockType pType);

/// The member of that name, if any.
std::optional<EBlockType> ParseBlockType(std::string_view pName);
