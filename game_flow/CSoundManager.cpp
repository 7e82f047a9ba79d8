#include "game_flow/CSoundManager.h"

float CSoundManager::MasterVolume() const
{
    float decibels = 0.0f;
    if (!GetVolume(C_MASTER_VOLUME, decibels)) return 1.0f;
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
