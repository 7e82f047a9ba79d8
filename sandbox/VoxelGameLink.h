#pragma once
// The few calls the launcher and the sandbox make into the voxel game's root object CVennmoor (made on
// first use), in one place.
#include "blocks/CTexturePackManager.h"

#include <string>

namespace VoxelGameLink
{
/// Makes the voxel game's root when it does not exist yet and stops its music.
void StopMusic();
/// Sets the voxel game's master volume (its stored setting and its sound manager), linear 0..1.
void SetMasterVolume(float pVolume);
/// A new world for the next "MainGame": creative or survival, its name and texture pack.
void SetNewGame(bool pCreative, const std::string& pWorldName, CTexturePackManager::ETexturePack pPack);
/// Marks the root's current scene as in-game, before the world scene loads.
void MarkInGame();
} // namespace VoxelGameLink
