#pragma once
// A structure laid out cell by cell around its placement point (the surface block under its centre,
// y 0), written in the packaged binary form: the smallest and largest corner, then every cell, each
// entry 21 bytes little-endian.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "blocks/EBlockType.h"
#include "gamecore/EDirection.h"

class StructureBuilder
{
public:
    struct Cell
    {
        EBlockType type = EBlockType::None;
        EDirection direction = EDirection::Front;
    };

    /// Puts a block; a later call for the same cell replaces it, None clears it.
    void Set(int pX, int pY, int pZ, EBlockType pType, EDirection pDirection = EDirection::Front);
    /// Fills the inclusive box.
    void Box(int pX0, int pY0, int pZ0, int pX1, int pY1, int pZ1, EBlockType pType);
    /// The four walls of the inclusive box (no floor, no roof).
    void Walls(int pX0, int pY0, int pZ0, int pX1, int pY1, int pZ1, EBlockType pType);
    EBlockType At(int pX, int pY, int pZ) const;

    /// The record bytes: bounding corners first, then the cells in x, y, z order.
    std::vector<std::uint8_t> Encode() const;
    std::size_t Count() const { return cells.size(); }

private:
    std::map<std::tuple<int, int, int>, Cell> cells;
};
