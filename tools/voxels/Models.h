#pragma once
// The sandbox's voxel models: buildings, City buildings and the bosses' parts.
#include "VoxelCanvas.h"

#include <string>
#include <vector>

namespace voxgen
{
/// One .vox file: its path below the streaming-assets folder and its canvases, one model each.
struct ModelFile
{
    std::string path;
    std::vector<VoxelCanvas> models;
};

std::vector<ModelFile> Buildings();
std::vector<ModelFile> CityBuildings();
std::vector<ModelFile> Bosses();
} // namespace voxgen
