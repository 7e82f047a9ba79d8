#include "game_flow/CAudioHandle.h"

#include <string>

#include "engine/core/Log.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CVennmoor.h"

CAudioHandle::CAudioHandle(const engine::Ref<engine::GameObject>& pObject) : CAudioHandleBase(pObject) {}

engine::Ref<TolvarEngine::Audio::CSoundManagerBase> CAudioHandle::GetManager() const
{
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    if (!root || !root->soundManager) return {};
    return engine::Ref<TolvarEngine::Audio::CSoundManagerBase>(root->soundManager.Get());
}

void CAudioHandle::PlaySound(EPlayerSound pSound, bool pLoop, bool pIs2D)
{
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    if (root && root->soundManager && root->soundManager->Debug)
        engine::log::Info("Play " + std::to_string(static_cast<int>(pSound)));
    if (!GetManager()) return;
    CAudioHandleBase::PlaySound(C_PLAYER_SOUNDS, static_cast<int>(pSound), pLoop, pIs2D);
}
