/*
 * Holds the rules for which creatures may spawn, where, and how likely each one is. Candidates
 * lists types by category and biome, the weight table gives each type its numbers, and
 * GetProbability turns those into a weight for a given day. A new creature type needs an entry in
 * the table, in the candidate lists and in GetCategory.
 */
#include "creatures/CConfigNPC.h"

const std::vector<std::pair<ENpcType, SNpcGeneratorData>>& CConfigNPC::npcGeneratorData()
{
    using T = ENpcType;
    // Rows with three values use one probability for day and night; rows with four give day first,
    // then night. The closing true marks an enemy and gives it a daily increase of 0.01.
    static const std::vector<std::pair<ENpcType, SNpcGeneratorData>> table = {
        {T::Sheep, {1, 0.5f, false}},        {T::Horse, {1, 0.5f, false}},       {T::Cow, {1, 0.5f, false}},
        {T::Chicken, {1, 0.5f, false}},      {T::Pig, {1, 0.5f, false}},         {T::Doe, {1, 0.5f, false}},
        {T::Camel, {1, 0.5f, false}},        {T::Zombie, {1, 0.3f, 1.0f, true}}, {T::Bear, {1, 0.1f, 1.0f, true}},
        {T::FingerDog, {1, 0.3f, 1.0f, true}}, {T::ZombieBasicPro, {2, 0.3f, 1.0f, true}},
        {T::ZombieFatBoy, {3, 0.3f, 1.0f, true}}, {T::ZombieBee, {6, 0.3f, 1.0f, true}},
        {T::Skeleton, {8, 0.3f, 1.0f, true}},  {T::ZombieSpider, {10, 0.3f, 1.0f, true}},
    };
    return table;
}

// The list for All is separate, not a union of the biome lists: Horse appears only there, while
// Zombie is in both enemy lists. The references stay valid because the lists are static.
const std::vector<ENpcType>& CConfigNPC::Candidates(ENpcCategory pCategory, EBiomeType pBiome)
{
    using T = ENpcType;
    static const std::vector<ENpcType> none;
    static const std::vector<ENpcType> friendlyAll{T::Horse};
    static const std::vector<ENpcType> friendlyField{T::Sheep, T::Cow, T::Chicken, T::Pig, T::Doe};
    static const std::vector<ENpcType> friendlyDesert{T::Chicken, T::Pig, T::Camel};
    static const std::vector<ENpcType> friendlyTundra{T::Sheep, T::Doe};
    static const std::vector<ENpcType> enemyAll{T::Zombie,      T::ZombieFatBoy, T::ZombieBasicPro, T::ZombieBee,
                                                T::ZombieSpider, T::FingerDog,   T::Skeleton,       T::Bear};
    static const std::vector<ENpcType> enemyBiome{T::Zombie};
    const bool all = pBiome == EBiomeType::All;
    switch (pCategory)
    {
    case ENpcCategory::Friendly:
        if (all) return friendlyAll;
        if (pBiome == EBiomeType::Field) return friendlyField;
        if (pBiome == EBiomeType::Desert) return friendlyDesert;
        if (pBiome == EBiomeType::Tundra) return friendlyTundra;
        // Other biomes get an empty list, so callers can loop over the result without a check.
        return none;
    case ENpcCategory::Enemy:
        if (all) return enemyAll;
        if (pBiome == EBiomeType::Field || pBiome == EBiomeType::Desert || pBiome == EBiomeType::Tundra)
            return enemyBiome;
        return none;
    default:
        return none;
    }
}

ENpcCategory CConfigNPC::GetCategory(ENpcType pType)
{
    switch (pType)
    {
    case ENpcType::ZombieFatBoy:
    case ENpcType::Skeleton:
    case ENpcType::ZombieBee:
    case ENpcType::ZombieSpider:
    case ENpcType::FingerDog:
    case ENpcType::ZombieBasicPro:
    case ENpcType::Zombie:
    case ENpcType::Bear:
        return ENpcCategory::Enemy;
    case ENpcType::Sheep:
    case ENpcType::Horse:
    case ENpcType::Cow:
    case ENpcType::Chicken:
    case ENpcType::Pig:
    case ENpcType::Doe:
    // The camel grazes in the desert like the other animals.
    case ENpcType::Camel:
        return ENpcCategory::Friendly;
    // A type without a case above belongs to no category.
    default:
        return ENpcCategory::None;
    }
}

float SNpcGeneratorData::GetProbability(bool pIsDay, int pDayCount) const
{
    float weight = pIsDay ? dayProbability : nightProbability;
    // Types without a daily increase skip the day table too, so their weight stays constant. A
    // Zombie on night 3 gets 1.0 + 0.01 * 3 + 0.1 = 1.13. The table part repeats every five days,
    // so the weight falls from 1.55 on night 5 to 1.06 on night 6. It is a weight and may exceed
    // 1; minDaysCount is not checked here.
    if (probabilityIncreasePerDay > 0.0f)
        weight += probabilityIncreasePerDay * static_cast<float>(pDayCount) +
                  CConfigNPC::additionalEnemyProbabilityPerDay[static_cast<std::size_t>(CConfigNPC::DayIndex(pDayCount))];
    return weight;
}
