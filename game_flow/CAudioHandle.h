#pragma once

#include <string>

#include "framework/audio/CAudioHandleBase.h"
#include "game_flow/ESoundCat.h"
#include "world/services/ENpcType.h"
#include "world/services/EPlayerSound.h"
#include "world/services/EWeaponType.h"

namespace engine
{
class AudioSource;
}

/// The sound emitter of one scene object, playing through the root's sound manager: one PlaySound per
/// sound category. Two plays of one sound while the first still sounds use two sources; a finished one is
/// reused.
class CAudioHandle : public TolvarEngine::Audio::CAudioHandleBase
{
public:
    explicit CAudioHandle(const engine::Ref<engine::GameObject>& pObject);

    engine::Ref<TolvarEngine::Audio::CSoundManagerBase> GetManager() const override;
    /// The manager's sound logging.
    bool Debug() const;

    engine::Ref<engine::AudioSource> PlaySound(EPlayerSound pSound, bool pLoop, bool pIs2D);
    engine::Ref<engine::AudioSource> PlaySound(ENpcType pSound, bool pLoop, bool pIs2D);
    engine::Ref<engine::AudioSource> PlaySound(EAmbientSound pSound, bool pLoop, bool pIs2D);
    engine::Ref<engine::AudioSource> PlaySound(EWeaponType pSound, bool pLoop, bool pIs2D);
    engine::Ref<engine::AudioSource> PlaySound(EOthersSound pSound, bool pLoop, bool pIs2D);

private:
    engine::Ref<engine::AudioSource> Play(ESoundCat pCategory, int pId, const std::string& pName, bool pLoop,
                                          bool pIs2D);
};
