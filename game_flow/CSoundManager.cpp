/*
 * Adds music by enum, an audio handle made on demand and a linear master volume to the base sound
 * manager. Writes normally go through a routine that waits a frame before it calls the base's
 * SetVolume.
 */
#include "game_flow/CSoundManager.h"

#include "engine/core/Log.h"
#include "game_flow/CAudioHandle.h"
#include "game_flow/CSoundNames.h"

CSoundManager::CSoundManager() = default;

// Defined here, where CAudioHandle is a complete type, because the unique_ptr member has to delete
// it.
CSoundManager::~CSoundManager() = default;

CAudioHandle& CSoundManager::AudioHandle()
{
    if (!audioHandle) audioHandle = std::make_unique<CAudioHandle>(gameObject());
    return *audioHandle;
}

void CSoundManager::PlayMusic(EMusic pMusic)
{
    if (Debug) engine::log::Info("Play " + CSoundNames::Of(pMusic), "CSoundManager");
    CSoundManagerBase::PlayMusic(static_cast<int>(pMusic));
}

float CSoundManager::MasterVolume() const
{
    float decibels = 0.0f;
    if (!GetVolume(C_MASTER_VOLUME, decibels)) return 1.0f;
    // 0 dB reads as 1, -20 dB as 0.1.
    return DecibelsToLinear(decibels);
}

void CSoundManager::MasterVolume(float pValue)
{
    if (!isActiveAndEnabled())
    {
        SetVolume(C_MASTER_VOLUME, pValue);
        return;
    }
    StartRoutine(ApplyVolumeNextFrame(pValue));
}

engine::Routine CSoundManager::ApplyVolumeNextFrame(float pValue)
{
    co_await engine::NextFrame{};
    SetVolume(C_MASTER_VOLUME, pValue);
}
