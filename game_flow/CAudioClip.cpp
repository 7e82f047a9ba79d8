/*
 * Connects sound assets, observers, button clicks and widget sounds to the sound manager held by
 * the root. The three manager getters share one lookup, which gives an empty Ref when the root or
 * its manager is absent. PlayButtonSound makes the same checks itself and plays through the
 * manager's own handle.
 */
#include "game_flow/CAudioClip.h"

#include "game_flow/CAudioHandle.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CVennmoor.h"

namespace
{
engine::Ref<TolvarEngine::Audio::CSoundManagerBase> RootSounds()
{
    if (CVennmoor::IsNull()) return {};
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    if (!root || !root->soundManager) return {};
    return engine::Ref<TolvarEngine::Audio::CSoundManagerBase>(root->soundManager.Get());
}
} // namespace

engine::Ref<TolvarEngine::Audio::CSoundManagerBase> CAudioClip::GetManager() const
{
    return RootSounds();
}

engine::Ref<TolvarEngine::Audio::CSoundManagerBase> CAudioObserver::GetManager() const
{
    return RootSounds();
}

void CPlayClickSound::PlayButtonSound()
{
    if (CVennmoor::IsNull()) return;
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    if (root && root->soundManager) root->soundManager->AudioHandle().PlaySound(EOthersSound::ButtonClick, false, true);
}

engine::Ref<TolvarEngine::Audio::CSoundManagerBase> CUISound::GetSoundManager()
{
    return RootSounds();
}
