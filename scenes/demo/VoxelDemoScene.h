#pragma once
// The demonstration scene of the breakable voxel objects: a house on open ground; a charge at the foot of
// its chimney blows out a cube and sends the chimney's top down, a steel block dropped onto the roof cuts
// a line into it, and then the pointer carves a sphere into whatever it is held over.

inline constexpr const char* kVoxelDemoScene = "VoxelDemo";

void BuildVoxelDemo();
