#pragma once
// Keeps the navigation obstacle of a voxel building's mesh object the size of its current mesh, so the
// units walk around what is left of the building.
#include "voxel_objects/objects/VoxelObjectHost.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class MeshFilter;
class NavMeshObstacle;
} // namespace engine

class DynamicObstacle : public engine::Behaviour, public Shardwork::IVoxelObstacle
{
public:
    /// Both on the same scene object, looked up when it wakes.
    engine::Ref<engine::NavMeshObstacle> obstacle;
    engine::Ref<engine::MeshFilter> filter;

    void Awake() override;
    /// Fits the obstacle to the bounds of the holder's mesh; nothing without obstacle, holder or mesh.
    void ResetObstacle() override;
};
