#pragma once

/// The voxel game's root template "Singletons/#CVennmoor": the root component with the worker
/// controller and the game's sound manager (on the games' standard mixer) on one object.
class CRootTemplates
{
public:
    static void Register();
};
