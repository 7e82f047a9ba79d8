/*
 * Collects blocks in a map keyed by position and turns it into a byte record. Set is the only
 * place that changes the map; Box and Walls go through it, so overwriting and clearing work the
 * same for all three. Encode only reads, and the map's ordering makes its output independent of
 * the order in which blocks were placed.
 */
#include "tools/structures/StructureBuilder.h"

#include <algorithm>
#include <climits>

namespace
{
// Lowest byte first: 0x0102 in two bytes becomes 02 01. Bits above pBytes are dropped.
void Put(std::vector<std::uint8_t>& pOut, std::uint32_t pValue, int pBytes)
{
    for (int i = 0; i < pBytes; ++i)
        pOut.push_back(static_cast<std::uint8_t>(pValue >> (8 * i)));
}

void Entry(std::vector<std::uint8_t>& pOut, int pX, int pY, int pZ, std::uint8_t pType,
           std::uint8_t pDirection)
{
    // The cast keeps negative coordinates in two's complement, so -2 is stored as FE FF FF FF.
    Put(pOut, static_cast<std::uint32_t>(pX), 4);
    Put(pOut, static_cast<std::uint32_t>(pY), 4);
    Put(pOut, static_cast<std::uint32_t>(pZ), 4);
    pOut.push_back(pType);
    pOut.push_back(pDirection); // block direction
    pOut.push_back(pDirection); // texture direction
    Put(pOut, 0, 2);            // rotation about x
    Put(pOut, 0, 2);            // rotation about z
    Put(pOut, 0, 2);            // health 0: full
}
} // namespace

void StructureBuilder::Set(int pX, int pY, int pZ, EBlockType pType, EDirection pDirection)
{
    if (pType == EBlockType::None)
        cells.erase({pX, pY, pZ});
    else
        cells[{pX, pY, pZ}] = {pType, pDirection};
}

void StructureBuilder::Box(int pX0, int pY0, int pZ0, int pX1, int pY1, int pZ1, EBlockType pType)
{
    // Both ends are included, and a reversed pair of corners fills nothing. Type None carves the
    // box out.
    for (int x = pX0; x <= pX1; ++x)
        for (int y = pY0; y <= pY1; ++y)
            for (int z = pZ0; z <= pZ1; ++z)
                Set(x, y, z, pType);
}

void StructureBuilder::Walls(int pX0, int pY0, int pZ0, int pX1, int pY1, int pZ1, EBlockType pType)
{
    for (int x = pX0; x <= pX1; ++x)
        for (int y = pY0; y <= pY1; ++y)
            for (int z = pZ0; z <= pZ1; ++z)
                if (x == pX0 || x == pX1 || z == pZ0 || z == pZ1) Set(x, y, z, pType);
}

EBlockType StructureBuilder::At(int pX, int pY, int pZ) const
{
    auto it = cells.find({pX, pY, pZ});
    return it == cells.end() ? EBlockType::None : it->second.type;
}

std::vector<std::uint8_t> StructureBuilder::Encode() const
{
    // Starting at the opposite extremes lets the first cell set both corners.
    int min[3] = {INT_MAX, INT_MAX, INT_MAX};
    int max[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (const auto& [pos, cell] : cells)
    {
        const int p[3] = {std::get<0>(pos), std::get<1>(pos), std::get<2>(pos)};
        for (int a = 0; a < 3; ++a)
        {
            min[a] = std::min(min[a], p[a]);
            max[a] = std::max(max[a], p[a]);
        }
    }
    std::vector<std::uint8_t> out;
    // Two extra entries for the corners: 8 cells take 10 * 21 = 210 bytes.
    out.reserve((cells.size() + 2) * 21);
    Entry(out, min[0], min[1], min[2], 0, 0);
    Entry(out, max[0], max[1], max[2], 0, 0);
    for (const auto& [pos, cell] : cells)
        Entry(out, std::get<0>(pos), std::get<1>(pos), std::get<2>(pos), static_cast<std::uint8_t>(cell.type),
              static_cast<std::uint8_t>(cell.direction));
    return out;
}
