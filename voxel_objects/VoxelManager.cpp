/*
 * Keeps one manager across scene loads and serves voxel models from a cache of parsed grids. The
 * first Awake claims the static reference that Instance and the parser's archive reader look up,
 * and OnDestroy gives it up.
 */
#include "voxel_objects/VoxelManager.h"

#include "voxel_objects/VoxelParser.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Shardwork
{
engine::Ref<VoxelManager> VoxelManager::Instance()
{
    if (!sInstance) engine::log::Error("There is no Voxel Manager in the scene!");
    return sInstance;
}

void VoxelManager::Awake()
{
    archiveReady = false;
    if (!sInstance)
    {
        sInstance = engine::Ref<VoxelManager>(this);
        engine::Object::DontDestroyOnLoad(gameObject());
        return;
    }
    // A later manager removes its whole scene object; the comparison spares the registered one if
    // Awake runs on it again.
    if (sInstance.GetUnchecked() != this) engine::Object::Destroy(gameObject());
}

void VoxelManager::OnDestroy()
{
    // Only the registered manager clears the reference, so the end of a duplicate leaves it
    // standing.
    if (sInstance && sInstance.GetUnchecked() == this) sInstance = nullptr;
}

void VoxelManager::InitArchive()
{
    // The streaming assets are plain files below the asset roots here; nothing needs opening.
    if (!archiveReady) archiveReady = true;
}

std::unique_ptr<VoxelData> VoxelManager::LoadAndCacheVoxFile(const std::string& pModelPath, int pModelIndex)
{
    const auto key = std::make_pair(pModelPath, pModelIndex);
    if (const auto hit = voxelCache.find(key); hit != voxelCache.end())
        return std::make_unique<VoxelData>(hit->second.GetCopy());
    // False selects the parser's archive reader, which needs a registered manager.
    std::unique_ptr<VoxelData> parsed = VoxelParser(pModelPath, pModelIndex, false).ParseToVoxelData();
    if (parsed) voxelCache.emplace(key, parsed->ToCachedVoxelData().GetCopy());
    return parsed;
}
} // namespace Shardwork
