#include "sandbox/VoxelGameLink.h"

#include "engine/core/Log.h"

// The voxel game's root object is not part of this build yet: each call says what it would have done.
namespace VoxelGameLink
{
void StopMusic() {}

void SetMasterVolume(float pVolume)
{
    engine::log::Info("voxel game master volume " + std::to_string(pVolume));
}

void SetNewGame(bool pCreative, const std::string& pWorldName, CTexturePackManager::ETexturePack pPack)
{
    engine::log::Info(std::string("new voxel world '") + pWorldName + "', " +
                      (pCreative ? "creative" : "survival") + ", pack " + ToString(pPack));
}

void MarkInGame() {}
} // namespace VoxelGameLink
