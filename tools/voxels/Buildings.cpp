// Buildings of the sandbox: each stands on its lowest layer, has storeys with floors, walls with window
// openings filled with glass, a door and a roof.
#include "Models.h"

namespace voxgen
{
namespace
{
// Materials, as the sandbox paints them: warm bricks and plaster, timber, slate and clay roofs.
const Color32 kBrick(168, 74, 52);
const Color32 kPlaster(226, 214, 188);
const Color32 kStone(128, 126, 120);
const Color32 kDarkStone(92, 90, 88);
const Color32 kTimber(120, 82, 48);
const Color32 kPlanks(176, 132, 84);
const Color32 kGlass(120, 186, 222);
const Color32 kClayTile(178, 64, 40);
const Color32 kSlate(70, 78, 92);
const Color32 kConcrete(186, 184, 178);
const Color32 kDoor(96, 58, 32);
const Color32 kMetal(150, 156, 162);
const Color32 kRust(142, 86, 58);
const Color32 kBarnRed(152, 38, 32);
const Color32 kWhiteTrim(236, 234, 228);
const Color32 kFlag(206, 40, 40);

/// Window openings of w x h cells every pStep cells along each wall of a storey, glazed one cell in.
void Windows(VoxelCanvas& pCanvas, Vector3Int pMin, Vector3Int pMax, int pSill, int pHeight, int pWidth,
             int pStep, Color32 pGlass)
{
    const int y0 = pMin.y + pSill, y1 = y0 + pHeight - 1;
    for (int x = pMin.x + 2; x + pWidth - 1 <= pMax.x - 2; x += pStep)
        for (int z : {pMin.z, pMax.z})
            pCanvas.Box({x, y0, z}, {x + pWidth - 1, y1, z}, pGlass);
    for (int z = pMin.z + 2; z + pWidth - 1 <= pMax.z - 2; z += pStep)
        for (int x : {pMin.x, pMax.x})
            pCanvas.Box({x, y0, z}, {x, y1, z + pWidth - 1}, pGlass);
}

/// A gable roof over [pMinX, pMaxX] x [pMinZ, pMaxZ] starting at pBase, its ridge along z.
void GableRoof(VoxelCanvas& pCanvas, int pMinX, int pMaxX, int pMinZ, int pMaxZ, int pBase, Color32 pTile,
               Color32 pGable)
{
    for (int step = 0; pMinX + step <= pMaxX - step; ++step)
    {
        const int y = pBase + step;
        pCanvas.Box({pMinX + step, y, pMinZ}, {pMinX + step, y, pMaxZ}, pTile, 8);
        pCanvas.Box({pMaxX - step, y, pMinZ}, {pMaxX - step, y, pMaxZ}, pTile, 8);
        // Gable ends close the attic.
        pCanvas.Box({pMinX + step + 1, y, pMinZ + 1}, {pMaxX - step - 1, y, pMinZ + 1}, pGable, 6);
        pCanvas.Box({pMinX + step + 1, y, pMaxZ - 1}, {pMaxX - step - 1, y, pMaxZ - 1}, pGable, 6);
    }
}

VoxelCanvas House()
{
    // Two storeys of brick and plaster under a clay-tile roof, with a chimney.
    VoxelCanvas c({20, 22, 16});
    c.Box({0, 0, 0}, {19, 0, 15}, kStone, 6);
    c.Walls({1, 1, 1}, {18, 5, 14}, kBrick, 10);
    c.Walls({1, 6, 1}, {18, 11, 14}, kPlaster, 5);
    c.Box({2, 0, 2}, {17, 0, 13}, kPlanks, 6);
    c.Box({2, 6, 2}, {17, 6, 13}, kPlanks, 6);
    c.Box({1, 6, 1}, {18, 6, 1}, kTimber);
    c.Box({1, 6, 14}, {18, 6, 14}, kTimber);
    Windows(c, {1, 1, 1}, {18, 5, 14}, 1, 2, 2, 5, kGlass);
    Windows(c, {1, 6, 1}, {18, 11, 14}, 2, 2, 2, 5, kGlass);
    c.Cut({9, 1, 1}, {10, 3, 1});
    c.Box({9, 1, 0}, {10, 3, 0}, kDoor);
    GableRoof(c, 0, 19, 0, 15, 12, kClayTile, kPlaster);
    c.Box({14, 12, 10}, {15, 21, 11}, kBrick, 10);
    return c;
}

VoxelCanvas Tower()
{
    // A stone watchtower: seven storeys of narrow windows, a battlement and a flag.
    VoxelCanvas c({16, 58, 16});
    c.Box({0, 0, 0}, {15, 1, 15}, kDarkStone, 6);
    c.Walls({1, 2, 1}, {14, 49, 14}, kStone, 10);
    for (int floor = 2; floor <= 42; floor += 8)
    {
        c.Box({2, floor, 2}, {13, floor, 13}, kPlanks, 6);
        Windows(c, {1, floor, 1}, {14, floor + 7, 14}, 3, 3, 1, 4, kGlass);
    }
    c.Box({0, 50, 0}, {15, 50, 15}, kDarkStone, 6);
    c.Walls({0, 51, 0}, {15, 52, 15}, kStone, 10);
    for (int i = 1; i < 15; i += 3)
    {
        c.Cut({i, 52, 0}, {i + 1, 52, 0});
        c.Cut({i, 52, 15}, {i + 1, 52, 15});
        c.Cut({0, 52, i}, {0, 52, i + 1});
        c.Cut({15, 52, i}, {15, 52, i + 1});
    }
    c.Cut({7, 2, 1}, {8, 5, 1});
    c.Box({7, 2, 0}, {8, 5, 0}, kDoor);
    c.Box({7, 51, 7}, {7, 57, 7}, kTimber);
    c.Box({8, 54, 7}, {11, 57, 7}, kFlag);
    return c;
}

VoxelCanvas Apartment()
{
    // A five-storey concrete block with rows of windows, balconies and a roof tank.
    VoxelCanvas c({32, 40, 24});
    c.Box({0, 0, 0}, {31, 0, 23}, kDarkStone, 4);
    for (int storey = 0; storey < 5; ++storey)
    {
        const int base = 1 + storey * 7;
        c.Walls({1, base, 2}, {30, base + 6, 21}, kConcrete, 6);
        c.Box({2, base, 3}, {29, base, 20}, kPlanks, 6);
        Windows(c, {1, base, 2}, {30, base + 6, 21}, 2, 3, 3, 5, kGlass);
        if (storey > 0)
        {
            // Balconies on the front: a slab and a rail.
            for (int x = 3; x + 5 <= 29; x += 9)
            {
                c.Box({x, base, 0}, {x + 5, base, 1}, kConcrete);
                c.Box({x, base + 1, 0}, {x + 5, base + 1, 0}, kMetal);
            }
        }
    }
    c.Box({1, 36, 2}, {30, 36, 21}, kConcrete, 4);
    c.Walls({1, 37, 2}, {30, 37, 21}, kConcrete, 4);
    c.Cut({14, 1, 2}, {17, 4, 2});
    c.Box({14, 1, 1}, {17, 4, 1}, kGlass);
    c.Box({22, 37, 12}, {27, 39, 17}, kRust, 8);
    return c;
}

VoxelCanvas Warehouse()
{
    // A long metal shed with ribbed walls, loading doors and a sawtooth roof with skylights.
    VoxelCanvas c({48, 21, 32});
    c.Box({0, 0, 0}, {47, 0, 31}, kConcrete, 4);
    c.Walls({0, 1, 0}, {47, 12, 31}, kMetal, 0);
    for (int x = 0; x < 48; x += 4)
        c.Box({x, 1, 0}, {x, 12, 0}, kRust);
    for (int x = 0; x < 48; x += 4)
        c.Box({x, 1, 31}, {x, 12, 31}, kRust);
    for (int door = 6; door < 44; door += 14)
    {
        c.Cut({door, 1, 0}, {door + 7, 8, 0});
        c.Box({door, 9, 0}, {door + 7, 9, 0}, kDarkStone);
    }
    Windows(c, {0, 1, 0}, {47, 12, 31}, 9, 2, 3, 7, kGlass);
    for (int bay = 0; bay < 4; ++bay)
    {
        const int z0 = bay * 8;
        for (int step = 0; step < 8; ++step)
        {
            const int z = z0 + step, y = 13 + step;
            if (step == 7)
                c.Box({1, 13, z}, {46, y, z}, kGlass); // the steep side of each tooth is a skylight
            else
                c.Box({0, y, z}, {47, y, z}, kSlate, 6);
            // The end walls close each tooth.
            c.Box({0, 13, z}, {0, y, z}, kMetal);
            c.Box({47, 13, z}, {47, y, z}, kMetal);
        }
    }
    return c;
}

VoxelCanvas Barn()
{
    // A red barn with white trim and a gambrel roof.
    VoxelCanvas c({24, 19, 30});
    c.Box({0, 0, 0}, {23, 0, 29}, kStone, 6);
    c.Walls({1, 1, 1}, {22, 9, 28}, kBarnRed, 8);
    for (int y : {1, 9})
        c.Walls({1, y, 1}, {22, y, 28}, kWhiteTrim);
    c.Box({2, 5, 2}, {21, 5, 27}, kPlanks, 6);
    c.Cut({8, 1, 1}, {15, 7, 1});
    c.Box({8, 1, 0}, {15, 1, 0}, kWhiteTrim);
    c.Box({10, 7, 1}, {13, 8, 1}, kGlass);
    // Steep lower slopes, then shallow ones to the ridge.
    const int slopes[][2] = {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {5, 14}, {7, 15}, {9, 16}, {11, 17}};
    for (const auto& s : slopes)
    {
        const int x0 = s[0], y = s[1];
        c.Box({x0, y, 0}, {x0 + 1, y, 29}, kSlate, 6);
        c.Box({22 - x0, y, 0}, {23 - x0, y, 29}, kSlate, 6);
        c.Box({x0 + 2, y, 1}, {21 - x0, y, 1}, kBarnRed, 8);
        c.Box({x0 + 2, y, 28}, {21 - x0, y, 28}, kBarnRed, 8);
    }
    c.Box({11, 18, 0}, {12, 18, 29}, kSlate, 6);
    return c;
}
} // namespace

std::vector<ModelFile> Buildings()
{
    std::vector<ModelFile> files;
    files.push_back({"Voxels/Buildings/House.vox", {House()}});
    files.push_back({"Voxels/Buildings/Tower.vox", {Tower()}});
    files.push_back({"Voxels/Buildings/Apartment.vox", {Apartment()}});
    files.push_back({"Voxels/Buildings/Warehouse.vox", {Warehouse()}});
    files.push_back({"Voxels/Buildings/Barn.vox", {Barn()}});
    return files;
}
} // namespace voxgen
