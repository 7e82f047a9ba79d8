#pragma once
// The per-process manager of the voxel objects: quick set-up defaults, the fragments' parent and the cache
// of parsed models.
#include "voxel_objects/CachedVoxelData.h"
#include "voxel_objects/VoxelData.h"
#include "voxel_objects/VoxelSettings.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine
{
class Material;
class Transform;
} // namespace engine

namespace Shardwork
{
class VoxelManager : public engine::Behaviour
{
public:
    /// The manager; logs "There is no Voxel Manager in the scene!" and gives null while there is none.
    static engine::Ref<VoxelManager> Instance();
    /// The manager without the error line (for code that has its own).
    static engine::Ref<VoxelManager> InstanceOrNull() { return sInstance; }

    // Quick set-up values given to new voxel objects.
    std::shared_ptr<engine::Material> standardMaterial;
    ColliderType standardCollider = ColliderType::Standard;
    std::shared_ptr<MeshSettingsObj> standardMeshSettings;
    std::shared_ptr<IsoSettings> standardIsolationSettings;
    std::shared_ptr<DynSettings> standardDynamicSettings;
    /// Parent of the fragments of objects set up quickly.
    engine::Ref<engine::Transform> fragmentParent;

    /// Parsed models by (model path without ".vox", model index); never trimmed.
    std::map<std::pair<std::string, int>, CachedVoxelData, std::less<>> voxelCache;
    /// The streaming-asset reader has been initialised.
    bool archiveReady = false;

    void Awake() override;
    void OnDestroy() override;

    void InitArchive();
    /// A fresh grid of the model, parsed on the first load of a key and copied from the cache later; null
    /// when it cannot be parsed (nothing is cached then).
    std::unique_ptr<VoxelData> LoadAndCacheVoxFile(const std::string& pModelPath, int pModelIndex);

private:
    static inline engine::Ref<VoxelManager> sInstance;
};
} // namespace Shardwork
