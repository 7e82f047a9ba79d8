/*
 * Lists the cells of the stored chests, one per chest, in record order.
 */
#include "world/storage/CSerializedChests.h"

std::vector<CPosition3> CSerializedChests::GetChestsPositions() const
{
    std::vector<CPosition3> positions;
    positions.reserve(chests.size());
    for (const CSerializedChest& chest : chests)
        positions.emplace_back(chest.position());
    return positions;
}
