#pragma once
// Providers load a grid into the voxel object on their own scene object: a solid cube, a .vox model file
// from the streaming assets, or a .vox model packaged as a resource.
#include "voxel_objects/IVoxelDataTarget.h"

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Shardwork
{
class VoxDataProvider : public engine::Behaviour
{
public:
    /// The voxel object of the same scene object, looked up again by every operation.
    engine::Ref<IVoxelDataTarget> targetObj;

    void Start() override;

    /// Looks up the target and, in editor mode, clears it first; subclasses then hand it their grid.
    virtual void Load(bool pEditorMode);
    virtual void Clear();
    virtual void ResetVoxelObject();

protected:
    void FindTarget();
    /// Hands the grid over when there is a target (a grid without one is released).
    void Assign(std::unique_ptr<VoxelData> pData, bool pEditorMode);
};

class VoxCubeDataProvider : public VoxDataProvider
{
public:
    int cubeSize = 30;
    engine::Color cubeColor{0.5f, 0.5f, 0.5f, 1.0f};

    void Load(bool pEditorMode) override;
};

class VoxFileDataProvider : public VoxDataProvider
{
public:
    /// Path below the streaming-assets folder, without ".vox".
    std::string modelPath;
    int modelIndex = 0;
    bool useModelCaching = true;

    void Load(bool pEditorMode) override;
};

/// A model packaged as the resource "Voxels/" + modelName.
class VoxelObject : public VoxDataProvider
{
public:
    std::string modelName;
    int modelIndex = 0;

    void Load(bool pEditorMode) override;
};
} // namespace Shardwork
