// The City mode's buildings: an office tower of glass and steel, a corner shop with an awning, a hotel with
// a lit sign and a columned bank.
#include "Models.h"

namespace voxgen
{
namespace
{
const Color32 kSteel(88, 96, 108);
const Color32 kTintedGlass(70, 128, 168);
const Color32 kPavement(150, 150, 146);
const Color32 kSandstone(214, 190, 146);
const Color32 kShopGlass(150, 206, 230);
const Color32 kAwningRed(196, 48, 44);
const Color32 kAwningWhite(240, 236, 226);
const Color32 kBrickDark(120, 58, 46);
const Color32 kSign(250, 196, 40);
const Color32 kMarble(228, 226, 220);
const Color32 kRoofGrey(104, 104, 100);
const Color32 kHvac(170, 172, 170);
const Color32 kDoorGlass(100, 160, 190);

VoxelCanvas OfficeTower()
{
    // Sixty-four cells tall: a steel frame with glass bays, a floor slab every four cells, a roof plant room.
    VoxelCanvas c({24, 64, 24});
    c.Box({0, 0, 0}, {23, 0, 23}, kPavement, 4);
    for (int y = 1; y <= 56; ++y)
    {
        const bool slab = (y - 1) % 4 == 0;
        for (int i = 1; i <= 22; ++i)
        {
            const bool column = (i - 1) % 5 == 0 || i == 22;
            const Color32 face = slab || column ? kSteel : kTintedGlass;
            c.Set(i, y, 1, face);
            c.Set(i, y, 22, face);
            c.Set(1, y, i, face);
            c.Set(22, y, i, face);
        }
        if (slab) c.Box({2, y, 2}, {21, y, 21}, kRoofGrey, 4);
    }
    c.Box({1, 57, 1}, {22, 57, 22}, kSteel);
    c.Box({6, 58, 6}, {17, 61, 17}, kRoofGrey, 6);
    c.Box({11, 62, 11}, {12, 63, 12}, kSteel);
    c.Cut({10, 1, 1}, {13, 3, 1});
    c.Box({10, 1, 0}, {13, 3, 0}, kDoorGlass);
    return c;
}

VoxelCanvas CornerShop()
{
    // A two-storey brick shop: a glazed front under a striped awning, flats above.
    VoxelCanvas c({28, 16, 20});
    c.Box({0, 0, 0}, {27, 0, 19}, kPavement, 4);
    c.Walls({1, 1, 3}, {26, 13, 18}, kBrickDark, 10);
    c.Box({2, 6, 4}, {25, 6, 17}, kSandstone, 4);
    c.Box({3, 1, 3}, {24, 4, 3}, kShopGlass);
    c.Box({12, 1, 3}, {15, 4, 3}, kDoorGlass);
    for (int x = 1; x <= 26; ++x)
        c.Box({x, 5, 0}, {x, 5, 2}, (x / 2) % 2 == 0 ? kAwningRed : kAwningWhite);
    for (int x = 4; x + 2 <= 24; x += 6)
        c.Box({x, 8, 3}, {x + 2, 10, 3}, kShopGlass);
    for (int z = 6; z + 2 <= 16; z += 5)
        for (int x : {1, 26})
            c.Box({x, 8, z}, {x, 10, z + 2}, kShopGlass);
    c.Box({1, 14, 3}, {26, 14, 18}, kRoofGrey, 4);
    c.Box({6, 15, 10}, {9, 15, 13}, kHvac);
    return c;
}

VoxelCanvas Hotel()
{
    // Twelve storeys of sandstone with window rows, a sign on the roof edge and a glazed lobby.
    VoxelCanvas c({32, 48, 22});
    c.Box({0, 0, 0}, {31, 0, 21}, kPavement, 4);
    c.Walls({1, 1, 1}, {30, 44, 20}, kSandstone, 8);
    for (int storey = 0; storey < 11; ++storey)
    {
        const int y = 1 + storey * 4;
        c.Box({2, y, 2}, {29, y, 19}, kRoofGrey, 4);
        for (int x = 3; x + 1 <= 28; x += 4)
            for (int z : {1, 20})
                c.Box({x, y + 1, z}, {x + 1, y + 2, z}, kTintedGlass);
        for (int z = 3; z + 1 <= 18; z += 4)
            for (int x : {1, 30})
                c.Box({x, y + 1, z}, {x, y + 2, z + 1}, kTintedGlass);
    }
    c.Box({6, 1, 1}, {25, 4, 1}, kShopGlass);
    c.Box({1, 45, 1}, {30, 45, 20}, kRoofGrey, 4);
    c.Box({6, 46, 2}, {25, 47, 2}, kSign);
    return c;
}

VoxelCanvas Bank()
{
    // A marble bank: steps, a row of columns, a pediment.
    VoxelCanvas c({28, 24, 24});
    c.Box({0, 0, 0}, {27, 0, 23}, kMarble, 4);
    c.Box({1, 1, 0}, {26, 1, 23}, kMarble, 4);
    c.Box({2, 2, 1}, {25, 2, 23}, kMarble, 4);
    c.Walls({3, 3, 6}, {24, 15, 22}, kSandstone, 6);
    for (int x = 3; x <= 23; x += 4)
        c.Box({x, 3, 2}, {x + 1, 15, 3}, kMarble, 3);
    c.Box({2, 16, 1}, {25, 17, 22}, kMarble, 4);
    for (int step = 0; step < 6; ++step)
        c.Box({3 + step * 2, 18 + step, 1}, {24 - step * 2, 18 + step, 22}, kRoofGrey, 4);
    c.Cut({12, 3, 6}, {15, 10, 6});
    c.Box({12, 3, 7}, {15, 10, 7}, kDoorGlass);
    for (int x = 5; x <= 21; x += 8)
        c.Box({x, 8, 6}, {x + 1, 12, 6}, kTintedGlass);
    return c;
}
} // namespace

std::vector<ModelFile> CityBuildings()
{
    std::vector<ModelFile> files;
    files.push_back({"Voxels/City/OfficeTower.vox", {OfficeTower()}});
    files.push_back({"Voxels/City/CornerShop.vox", {CornerShop()}});
    files.push_back({"Voxels/City/Hotel.vox", {Hotel()}});
    files.push_back({"Voxels/City/Bank.vox", {Bank()}});
    return files;
}
} // namespace voxgen
