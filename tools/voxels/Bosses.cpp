// The Burst bosses, one file each, one model per body part. Model 0 is always the core, the part that stays
// protected until every other part is destroyed; the others follow in the order listed below.
#include "Models.h"

namespace voxgen
{
namespace
{
const Color32 kRock(110, 104, 96);
const Color32 kMoss(78, 116, 58);
const Color32 kLava(240, 110, 30);
const Color32 kCoreGlow(255, 210, 80);
const Color32 kCoreHeart(255, 120, 40);
const Color32 kEye(255, 40, 40);
const Color32 kHull(60, 70, 86);
const Color32 kPlate(120, 132, 148);
const Color32 kStripe(238, 188, 30);
const Color32 kPlasma(80, 220, 255);
const Color32 kPlasmaHeart(220, 250, 255);
const Color32 kJoint(40, 44, 50);

/// A glowing core: a ball with a hotter heart.
VoxelCanvas Core(int pEdge, Color32 pShell, Color32 pHeart)
{
    VoxelCanvas c({pEdge, pEdge, pEdge});
    const float mid = (static_cast<float>(pEdge) - 1.0f) * 0.5f;
    c.Ball({mid, mid, mid}, mid + 0.4f, pShell, 10);
    c.Ball({mid, mid, mid}, mid * 0.5f, pHeart);
    return c;
}

VoxelCanvas GolemTorso()
{
    // A hunched block of rock with moss on the shoulders and lava cracks; the hollow in the chest holds the
    // core.
    VoxelCanvas c({20, 18, 12});
    c.Box({1, 0, 1}, {18, 15, 10}, kRock, 12);
    c.Box({0, 10, 0}, {19, 17, 11}, kRock, 12);
    c.Box({0, 17, 0}, {4, 17, 11}, kMoss, 8);
    c.Box({15, 17, 0}, {19, 17, 11}, kMoss, 8);
    c.Cut({6, 6, 0}, {13, 13, 3});
    for (int y = 1; y < 16; y += 3)
        c.Set(3 + (y % 5), y, 10, kLava);
    for (int y = 2; y < 16; y += 4)
        c.Set(15 - (y % 4), y, 1, kLava);
    return c;
}

VoxelCanvas GolemHead()
{
    VoxelCanvas c({10, 9, 10});
    c.Box({0, 0, 0}, {9, 8, 9}, kRock, 12);
    c.Box({0, 8, 0}, {9, 8, 9}, kMoss, 8);
    c.Box({2, 4, 0}, {3, 5, 0}, kEye);
    c.Box({6, 4, 0}, {7, 5, 0}, kEye);
    c.Box({3, 1, 0}, {6, 1, 0}, kLava);
    return c;
}

VoxelCanvas GolemArm()
{
    // Hanging arm: shoulder at the top, a heavy fist at the bottom.
    VoxelCanvas c({7, 22, 7});
    c.Box({1, 6, 1}, {5, 21, 5}, kRock, 12);
    c.Box({0, 0, 0}, {6, 6, 6}, kRock, 12);
    c.Box({0, 20, 0}, {6, 21, 6}, kMoss, 8);
    c.Set(3, 12, 0, kLava);
    c.Set(3, 15, 6, kLava);
    return c;
}

VoxelCanvas GolemLeg()
{
    VoxelCanvas c({8, 14, 9});
    c.Box({1, 3, 1}, {6, 13, 7}, kRock, 12);
    c.Box({0, 0, 0}, {7, 2, 8}, kRock, 12);
    c.Set(3, 8, 1, kLava);
    return c;
}

VoxelCanvas SentinelHull()
{
    // A flat armoured body with hazard stripes and a port at the front where the core shows.
    VoxelCanvas c({24, 10, 24});
    c.Box({2, 0, 2}, {21, 9, 21}, kHull, 6);
    c.Box({0, 3, 0}, {23, 6, 23}, kPlate, 6);
    for (int i = 0; i < 24; i += 4)
    {
        c.Box({i, 4, 0}, {i + 1, 5, 0}, kStripe);
        c.Box({i, 4, 23}, {i + 1, 5, 23}, kStripe);
    }
    c.Cut({8, 2, 0}, {15, 7, 5});
    return c;
}

VoxelCanvas SentinelTurret()
{
    // A dome with the twin laser eyes.
    VoxelCanvas c({14, 9, 14});
    c.Ball({6.5f, 0.0f, 6.5f}, 7.0f, kPlate, 6);
    c.Box({3, 4, 0}, {4, 5, 1}, kEye);
    c.Box({9, 4, 0}, {10, 5, 1}, kEye);
    c.Box({6, 7, 6}, {7, 8, 7}, kPlasma);
    return c;
}

VoxelCanvas SentinelLeg()
{
    // An angled leg: hip joint at the top, foot pad at the bottom.
    VoxelCanvas c({6, 18, 10});
    c.Box({1, 14, 6}, {4, 17, 9}, kJoint);
    for (int y = 2; y < 15; ++y)
    {
        const int z = 1 + (y * 5) / 14;
        c.Box({1, y, z}, {4, y, z + 2}, kHull, 6);
    }
    c.Box({0, 0, 0}, {5, 1, 5}, kPlate, 6);
    c.Box({0, 1, 0}, {5, 1, 0}, kStripe);
    return c;
}
} // namespace

std::vector<ModelFile> Bosses()
{
    std::vector<ModelFile> files;
    // Core, torso, head, left arm, right arm, left leg, right leg.
    files.push_back({"Voxels/Bosses/Golem.vox",
                     {Core(8, kCoreGlow, kCoreHeart), GolemTorso(), GolemHead(), GolemArm(), GolemArm(),
                      GolemLeg(), GolemLeg()}});
    // Core, hull, turret, then the four legs front left, front right, back left, back right.
    files.push_back({"Voxels/Bosses/Sentinel.vox",
                     {Core(8, kPlasma, kPlasmaHeart), SentinelHull(), SentinelTurret(), SentinelLeg(),
                      SentinelLeg(), SentinelLeg(), SentinelLeg()}});
    return files;
}
} // namespace voxgen
