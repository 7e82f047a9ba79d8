#pragma once
// Connects the voxel objects to the sandbox: toasts on the bus, the destruction score, the pool, and the
// units that ride on voxel objects.
namespace SandboxVoxelHost
{
/// Fills the voxel objects' host hooks (again harmless).
void Install();
} // namespace SandboxVoxelHost
