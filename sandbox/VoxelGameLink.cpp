/*
 * Forwards a few requests to the voxel game's root object, which is fetched anew on each call and
 * kept nowhere here. A null root, or a null part of it, turns the request into a no-op.
 */
#include "sandbox/VoxelGameLink.h"

#include "game_flow/CGameSettings.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CVennmoor.h"

namespace VoxelGameLink
{
void StopMusic()
{
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    if (root && root->soundManager) root->soundManager->StopMusic();
}

void SetMasterVolume(float pVolume)
{
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    if (!root) return;
    // Checked separately, so without a settings object the sound manager still gets the volume,
    // and the other way round.
    if (root->settings) root->settings->MasterVolume(pVolume);
    if (root->soundManager) root->soundManager->MasterVolume(pVolume);
}

void SetNewGame(bool pCreative, const std::string& pWorldName, CTexturePackManager::ETexturePack pPack)
{
    if (engine::Ref<CVennmoor> root = CVennmoor::Instance())
        root->SetNewGame(pCreative ? EGameMode::CreativeMode : EGameMode::SurvivalMode, pWorldName, pPack);
}

void MarkInGame()
{
    if (engine::Ref<CVennmoor> root = CVennmoor::Instance())
        root->actualScene = CVennmoor::EGameScene::InGame;
}
} // namespace VoxelGameLink
