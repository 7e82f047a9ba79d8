#pragma once
// The configuration assets that parameterise a voxel object, and the enumerations they use.
#include "voxel_objects/FragmenterData.h"

#include "engine/core/Json.h"

#include <cstdint>
#include <string>

namespace Shardwork
{
/// What happens to carved voxels.
enum class DestructionMode : std::int32_t
{
    Remove = 0,
    SingleFragment = 1,
    SphereBasedFragments = 2,
    VoxelFragment = 3
};

/// What happens to parts no longer connected to the origin face.
enum class IsolationMode : std::int32_t
{
    None = 0,
    Remove = 1,
    Fragment = 2
};

/// The face that anchors an object.
enum class IsolationOrigin : std::int32_t
{
    XPos = 0,
    XNeg = 1,
    YPos = 2,
    YNeg = 3,
    ZPos = 4,
    ZNeg = 5,
    None = 6
};

/// What happens to an object destroyed as a whole that carries no sandbox unit.
enum class EmptyAction : std::int32_t
{
    Destroy = 0,
    Deactive = 1,
    None = 2
};

/// One greedy job for all axes, or one per axis and a joining job.
enum class MeshCalculationType : std::int32_t
{
    Simple = 0,
    Parallel3 = 1
};

/// Collider that quick set-up gives a voxel object.
enum class ColliderType : std::int32_t
{
    None = 0,
    Standard = 1,
    Convex = 2
};

struct DynSettings
{
    DestructionMode destructionMode = DestructionMode::SphereBasedFragments;
    /// Template path of the pooled fragment object carrying a voxel object.
    std::string fragmentTemplate;
    /// Template path of the one-voxel fragment object.
    std::string voxelTemplate;
    SphereFragmenterData defaultSphereSettings;
    VoxelFragmenterData defaultVoxelSettings;
    VM_JSON_FIELDS(DynSettings, destructionMode, fragmentTemplate, voxelTemplate, defaultSphereSettings,
                   defaultVoxelSettings)
};

struct IsoSettings
{
    IsolationMode isolationMode = IsolationMode::Fragment;
    bool runIsolationOnStart = true;
    /// Template path of the object made for each detached part.
    std::string isolationFragmentTemplate;
    /// A detached part needs more than this many voxels to become an object (0: every part).
    int minVoxelCount = 0;
    VM_JSON_FIELDS(IsoSettings, isolationMode, runIsolationOnStart, isolationFragmentTemplate, minVoxelCount)
};

struct MeshSettingsObj
{
    EmptyAction emptyAction = EmptyAction::Destroy;
    /// Bake mesh colliders on a worker.
    bool useThreadedCollisionBaking = true;
    /// Cooking flags handed to worker bakes; the engine's bake has no tunable steps, so they travel unused.
    std::uint32_t cookingOptions = 0;
    /// Keep the object's body kinematic until its first collider bake ends.
    bool freezeRbWhileBaking = true;
    MeshCalculationType mesherType = MeshCalculationType::Simple;
    /// Build the mesh buffers in a job rather than at once.
    bool meshConstructionJob = true;
    VM_JSON_FIELDS(MeshSettingsObj, emptyAction, useThreadedCollisionBaking, cookingOptions,
                   freezeRbWhileBaking, mesherType, meshConstructionJob)
};
} // namespace Shardwork
