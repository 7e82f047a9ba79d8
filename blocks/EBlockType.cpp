/*
 * Translates between block types and their names. The shared member list is expanded at compile
 * time into pairs of type and name, and those pairs are then spread over a table with one slot per
 * possible byte. Questions that start from a type index the table directly, while a search by name
 * walks the pairs in list order.
 */
#include "blocks/EBlockType.h"

#include <array>

namespace
{

struct SBlockTypeName
{
    EBlockType type;
    std::string_view name;
};

constexpr SBlockTypeName kNames[] = {
#define VM_BLOCK_TYPE_NAME(name, value) {EBlockType::name, #name},
    VM_BLOCK_TYPES(VM_BLOCK_TYPE_NAME)
#undef VM_BLOCK_TYPE_NAME
};
// A member added to or removed from the list stops the build here until kBlockTypeCount is changed
// to match.
static_assert(std::size(kNames) == kBlockTypeCount);

// Name per byte; empty where the byte is no member.
constexpr std::array<std::string_view, 256> BuildNameTable()
{
    std::array<std::string_view, 256> table{};
    for (const auto& entry : kNames)
    {
        // A byte index cannot pass the 256 slots, so no range check is needed. If two members
        // shared a byte, the later one in the list would overwrite the earlier name.
        table[static_cast<std::uint8_t>(entry.type)] = entry.name;
    }
    return table;
}

// Built at compile time, so static initialisers elsewhere can already look names up in it.
constexpr std::array<std::string_view, 256> kNameByByte = BuildNameTable();

} // namespace

bool IsDefined(EBlockType pType)
{
    // An empty slot is the mark of an undefined byte, which works because a list entry cannot have
    // an empty name. Byte 0 holds "None" and so counts as defined.
    return !kNameByByte[static_cast<std::uint8_t>(pType)].empty();
}

std::string ToString(EBlockType pType)
{
    const std::string_view name = kNameByByte[static_cast<std::uint8_t>(pType)];
    if (name.empty())
    {
        // Byte 13 has no member, so it becomes "13".
        return std::to_string(static_cast<int>(static_cast<std::uint8_t>(pType)));
    }
    return std::string(name);
}

std::optional<EBlockType> ParseBlockType(std::string_view pName)
{
    // The match is exact and case-sensitive: "Gold" gives 12, "gold" gives nothing. The decimal
    // text that ToString writes for an undefined byte is not accepted here either.
    for (const auto& entry : kNames)
    {
        if (entry.name == pName)
        {
            return entry.type;
        }
    }
    return std::nullopt;
}
