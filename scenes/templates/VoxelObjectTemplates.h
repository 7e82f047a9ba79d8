#pragma once
// The breakable voxel objects of the app: the buildings (one template per generated model, standing on
// their base at the object's place), the fragments a hit knocks out, the loose parts that break away and
// the dust of an object's end.
#include <string>
#include <vector>

class VoxelObjectTemplates
{
public:
    /// Pooled piece knocked out by a hit; back in the pool 1 to 2 s later.
    static constexpr const char* kFragment = "Voxels/Fragment";
    /// A part cut off from a building's base: it falls, can be carved further and raises dust at its end.
    static constexpr const char* kLoosePart = "Voxels/LoosePart";
    static constexpr const char* kDust = "Voxels/Dust";
    /// Edge of one voxel of the buildings and their pieces, in metres.
    static constexpr float kVoxelSize = 0.5f;

    /// "Voxels/Building/<model>" for the buildings and "Voxels/City/<model>" for the City mode's.
    static std::vector<std::string> BuildingTemplates();

    /// Registers every template (again after a test cleared them).
    static void Register();
};
