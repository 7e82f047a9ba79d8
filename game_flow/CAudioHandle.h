#pragma once

#include "framework/audio/CAudioHandleBase.h"
#include "world/services/EPlayerSound.h"

/// The sound emitter of one scene object, playing through the root's sound manager.
class CAudioHandle : public TolvarEngine::Audio::CAudioHandleBase
{
public:
    /// Sound category of the player's sounds.
    static constexpr int C_PLAYER_SOUNDS = 1;

    explicit CAudioHandle(const engine::Ref<engine::GameObject>& pObject);

    engine::Ref<TolvarEngine::Audio::CSoundManagerBase> GetManager() const override;
    /// A player sound; with sound logging on also "Play " and its name in the log.
    void PlaySound(EPlayerSound pSound, bool pLoop, bool pIs2D);
};
