#include "tools/structures/Structures.h"

#include <cstdlib>

namespace
{
using T = EBlockType;

// A fixed scatter so the weathered walls look the same on every build.
int Scatter(int pX, int pY, int pZ)
{
    unsigned h = static_cast<unsigned>(pX * 73856093) ^ static_cast<unsigned>(pY * 19349663) ^
                 static_cast<unsigned>(pZ * 83492791);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % 100u);
}

// A stone keep five cells wide: ladder to an upper floor and the roof, windows, battlements.
void Tower(StructureBuilder& b)
{
    b.Box(-2, 0, -2, 2, 0, 2, T::StoneBrick);
    for (int y = 1; y <= 10; ++y)
        for (int x = -2; x <= 2; ++x)
            for (int z = -2; z <= 2; ++z)
                if (x == -2 || x == 2 || z == -2 || z == 2)
                    b.Set(x, y, z, y < 4 && Scatter(x, y, z) < 30 ? T::StoneBrickMossy : T::StoneBrick);
    b.Set(0, 1, -2, T::None); // doorway
    b.Set(0, 2, -2, T::None);
    for (int y : {5, 8})
    {
        b.Set(0, y, 2, T::Glass);
        b.Set(-2, y, 0, T::Glass);
        b.Set(2, y, 0, T::Glass);
    }
    b.Box(-1, 6, -1, 1, 6, 1, T::PlankOak);
    b.Box(-2, 11, -2, 2, 11, 2, T::StoneBrick);
    for (int y = 1; y <= 11; ++y)
        b.Set(0, y, 1, T::WoodLadder, EDirection::Front);
    for (int x = -2; x <= 2; x += 2)
        for (int z = -2; z <= 2; z += 2)
            if (x != 0 || z != 0) b.Set(x, 12, z, T::StoneBrick);
    b.Set(-1, 1, -1, T::Torch);
    b.Set(1, 7, -1, T::Torch);
}

// A log palisade with a gate, spiked walls, raised corner posts and a lit yard.
void SmallZombieFort(StructureBuilder& b)
{
    b.Walls(-5, 1, -5, 5, 3, 5, T::Oak);
    for (int x = -1; x <= 1; ++x)
        for (int y = 1; y <= 2; ++y)
            b.Set(x, y, -5, T::None); // gate under the lintel
    for (int x = -5; x <= 5; ++x)
        for (int z = -5; z <= 5; ++z)
        {
            const bool edge = x == -5 || x == 5 || z == -5 || z == 5;
            const bool corner = std::abs(x) == 5 && std::abs(z) == 5;
            if (corner)
            {
                b.Box(x, 4, z, x, 5, z, T::Oak);
                b.Set(x, 6, z, T::WoodSpikes);
            }
            else if (edge && (x + z) % 2 == 0)
                b.Set(x, 4, z, T::WoodSpikes);
        }
    b.Box(-4, 0, -4, 4, 0, 4, T::Ground);
    b.Box(-1, 0, -5, 1, 0, -1, T::PlankWood); // path from the gate
    b.Box(0, 1, 0, 0, 2, 0, T::Fence01);
    b.Set(0, 3, 0, T::Torch);
    b.Set(3, 1, 3, T::CraftingTable);
    b.Set(-3, 1, 3, T::Furnace);
    b.Set(3, 1, -3, T::PlankOak);
    b.Set(3, 2, -3, T::HalfPlankWood);
}

// What is left of a small stone house: walls broken to uneven heights, rubble and a fallen pillar.
void SmallRuin(StructureBuilder& b)
{
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z)
        {
            if (x != -3 && x != 3 && z != -3 && z != 3) continue;
            const int height = std::abs(x) == 3 && std::abs(z) == 3 ? 4 : Scatter(x, 0, z) % 4;
            for (int y = 1; y <= height; ++y)
                b.Set(x, y, z, Scatter(x, y, z) < 45 ? T::StoneBrickMossy : T::StoneBrick);
        }
    b.Set(0, 1, -3, T::None);
    b.Set(0, 2, -3, T::None);
    b.Box(-2, 0, -2, 2, 0, 2, T::StoneBrick);
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z)
            if (Scatter(x, 9, z) < 20) b.Set(x, 1, z, T::HalfStoneBrickMossy);
    for (int x = 4; x <= 6; ++x)
        b.Set(x, 1, 1, T::StoneBrick); // the pillar that fell out of the east wall
}

// A stone well over a shaft of water, with corner posts and a plank roof.
void Well(StructureBuilder& b)
{
    b.Box(-2, -4, -2, 2, 0, 2, T::StoneBrick);
    b.Box(-1, -3, -1, 1, 0, 1, T::Water01);
    b.Walls(-2, 1, -2, 2, 1, 2, T::HalfStoneBrick);
    for (int x : {-2, 2})
        for (int z : {-2, 2})
            b.Box(x, 2, z, x, 3, z, T::Fence01);
    b.Box(-2, 4, -2, 2, 4, 2, T::PlankOak);
    b.Box(-2, 5, 0, 2, 5, 0, T::HalfPlankWood);
}

// A stepped sandstone pyramid with a gold cap, a banded course and a lit burial chamber.
void Pyramid(StructureBuilder& b)
{
    b.Box(-5, 0, -5, 5, 0, 5, T::SandBricks01);
    for (int level = 1; level <= 6; ++level)
    {
        const int r = 6 - level;
        const T outer = level == 6 ? T::GoldenBrick : level == 3 ? T::SandBricks01 : T::SandBricks;
        b.Box(-r, level, -r, r, level, r, T::SandStones);
        b.Walls(-r, level, -r, r, level, r, outer);
    }
    b.Box(-1, 1, -1, 1, 2, 1, T::None); // chamber
    b.Box(0, 1, -5, 0, 2, -2, T::None); // entrance passage
    b.Set(0, 1, 1, T::Torch);
    b.Set(0, 3, -4, T::GoldenBrick); // keystone over the entrance
}

// A small heap of boulders; pOre marks the stones of an ore-bearing heap.
void StonePile(StructureBuilder& b, T pOre)
{
    b.Set(0, 1, 0, T::Stones);
    b.Set(1, 1, 0, pOre);
    b.Set(0, 1, 1, T::Stones);
    b.Set(-1, 1, 0, T::Stones);
    b.Set(0, 1, -1, T::Stones);
    b.Set(1, 1, 1, T::HalfStone);
    b.Set(0, 2, 0, pOre);
    b.Set(-1, 1, 1, T::HalfStone);
}

// Felled logs stacked two high, with a branch of leaves still on.
void MiniWood(StructureBuilder& b)
{
    for (int x = -1; x <= 1; ++x)
    {
        b.Set(x, 1, 0, T::Oak, EDirection::Right);
        b.Set(x, 1, 1, T::Oak, EDirection::Right);
    }
    b.Set(0, 2, 0, T::Oak, EDirection::Right);
    b.Set(1, 2, 0, T::Oak, EDirection::Right);
    b.Set(-1, 2, 1, T::Leafs1);
    b.Set(2, 1, 1, T::Leafs1);
}

// An oval pond, two cells deep at the shore and three in the middle, on a sand bed with a sandy rim.
void Lake(StructureBuilder& b)
{
    for (int x = -5; x <= 5; ++x)
        for (int z = -4; z <= 4; ++z)
        {
            const float e = static_cast<float>(x * x) / 16.0f + static_cast<float>(z * z) / 9.0f;
            if (e <= 1.0f)
            {
                b.Set(x, 0, z, T::Water01);
                b.Set(x, -2, z, T::Sand);
                if (e <= 0.45f)
                {
                    b.Set(x, -1, z, T::Water01);
                    b.Set(x, -3, z, T::Sand);
                    b.Set(x, -2, z, T::Water01);
                }
                else
                    b.Set(x, -1, z, T::Water01);
            }
            else if (e <= 1.6f)
                b.Set(x, 0, z, T::Sand);
        }
}
} // namespace

const std::vector<std::pair<std::string, std::function<void(StructureBuilder&)>>>& AllStructures()
{
    static const std::vector<std::pair<std::string, std::function<void(StructureBuilder&)>>> all{
        {"Tower", Tower},
        {"Small zombie fort", SmallZombieFort},
        {"Small ruin", SmallRuin},
        {"Well", Well},
        {"Pyramid", Pyramid},
        {"MiniStone", [](StructureBuilder& b) { StonePile(b, T::Stones); }},
        {"MiniStoneIron", [](StructureBuilder& b) { StonePile(b, T::Iron); }},
        {"MiniStoneCoal", [](StructureBuilder& b) { StonePile(b, T::Coal); }},
        {"MiniStoneGold", [](StructureBuilder& b) { StonePile(b, T::Gold); }},
        {"MiniWood", MiniWood},
        {"Lake", Lake},
    };
    return all;
}
