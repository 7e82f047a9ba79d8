/*
 * Holds the constant tables that pair enumeration values with their names, and hands each one out
 * whole through the matching Get. The tables and the literals their names point to have static
 * storage, so a returned span stays valid for the whole run and the caller has nothing to free.
 * Nothing is filled at run time, so no set-up call is needed before the first Get.
 */
#include "world/CEnumMembers.h"

namespace
{

template <typename T> using Entry = std::pair<T, std::string_view>;

// Expands the shared block list, so a row named Fence01 becomes {EBlockType::Fence01, "Fence01"}
// and a new block needs no edit here. The numeric value of the row is ignored.
constexpr Entry<EBlockType> kBlockTypes[] = {
#define VM_BLOCK_TYPE_ENTRY(name, value) {EBlockType::name, #name},
    VM_BLOCK_TYPES(VM_BLOCK_TYPE_ENTRY)
#undef VM_BLOCK_TYPE_ENTRY
};

// Written by hand, like the tables below it: a new enumerator stays unknown to lookups by name
// until it gets a row.
constexpr Entry<EDirection> kDirections[] = {
    {EDirection::Up, "Up"},
    {EDirection::Down, "Down"},
    {EDirection::Front, "Front"},
    {EDirection::Back, "Back"},
    {EDirection::Left, "Left"},
    {EDirection::Right, "Right"},
    {EDirection::LeftFrontDiag, "LeftFrontDiag"},
    {EDirection::LeftBackDiag, "LeftBackDiag"},
    {EDirection::RightFrontDiag, "RightFrontDiag"},
    {EDirection::RightBackDiag, "RightBackDiag"},
    {EDirection::None, "None"},
};

constexpr Entry<ERotation> kRotations[] = {
    {ERotation::R0, "R0"},     {ERotation::R45, "R45"},   {ERotation::R60, "R60"},
    {ERotation::R90, "R90"},   {ERotation::R180, "R180"}, {ERotation::R270, "R270"},
    {ERotation::R300, "R300"}, {ERotation::R315, "R315"},
};

constexpr Entry<EBlockCategory> kCategories[] = {
    {EBlockCategory::None, "None"},     {EBlockCategory::Armor, "Armor"},
    {EBlockCategory::Block, "Block"},   {EBlockCategory::Food, "Food"},
    {EBlockCategory::Weapon, "Weapon"}, {EBlockCategory::CraftItem, "CraftItem"},
};

constexpr Entry<EDamageType> kDamageTypes[] = {
    {EDamageType::None, "None"},
    {EDamageType::DamageSoft, "DamageSoft"},
    {EDamageType::DamageWood, "DamageWood"},
    {EDamageType::DamageHard, "DamageHard"},
    {EDamageType::DamageEnemy, "DamageEnemy"},
    {EDamageType::DamageNone, "DamageNone"},
};

constexpr Entry<GeneratorStatus> kStatuses[] = {
    {GeneratorStatus::NotGenerated, "NotGenerated"},
    {GeneratorStatus::Generated, "Generated"},
    {GeneratorStatus::NeedsToGenerate, "NeedsToGenerate"},
};

} // namespace

// The span keeps the table's order and offers no index, so finding a name means scanning it.
std::span<const std::pair<EBlockType, std::string_view>> CEnumMembers<EBlockType>::Get()
{
    return kBlockTypes;
}
std::span<const std::pair<EDirection, std::string_view>> CEnumMembers<EDirection>::Get()
{
    return kDirections;
}
std::span<const std::pair<ERotation, std::string_view>> CEnumMembers<ERotation>::Get()
{
    return kRotations;
}
std::span<const std::pair<EBlockCategory, std::string_view>> CEnumMembers<EBlockCategory>::Get()
{
    return kCategories;
}
std::span<const std::pair<EDamageType, std::string_view>> CEnumMembers<EDamageType>::Get()
{
    return kDamageTypes;
}
std::span<const std::pair<GeneratorStatus, std::string_view>> CEnumMembers<GeneratorStatus>::Get()
{
    return kStatuses;
}
