#pragma once
// The launcher's painted pictures: backgrounds, game entries, maps, modes and texture packs.
#include "tools/launcher_art/Picture.h"

namespace art
{
Picture BackgroundMeadow(int pW, int pH);
Picture BackgroundCity(int pW, int pH);
Picture BackgroundDesert(int pW, int pH);
/// The voxel game's entry: a block world with a tree, a house and the sun.
Picture EntryVoxel(int pW, int pH);
/// The sandbox's entry: a voxel tower breaking apart in a blast.
Picture EntrySandbox(int pW, int pH);
Picture MapMaya(int pW, int pH);
Picture MapModern(int pW, int pH);
Picture MapPyramid(int pW, int pH);
Picture ModeCity(int pW, int pH);
Picture ModeBurst(int pW, int pH);
/// A block cluster in each texture pack's colours: 0 Normal, 1 Realistic, 2 Savanna.
Picture PackPicture(int pPack, int pW, int pH);
} // namespace art
