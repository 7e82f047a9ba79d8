#pragma once

#include <memory>

#include "framework/audio/CSoundManagerBase.h"
#include "game_flow/EMusic.h"

class CAudioHandle;

/// The voxel game's sound manager, on the root object next to the worker controller. The mixer's
/// "MasterVolume" is kept in decibels.
class CSoundManager : public TolvarEngine::Audio::CSoundManagerBase
{
public:
    static constexpr const char* C_MASTER_VOLUME = "MasterVolume";

    CSoundManager();
    ~CSoundManager() override;

    /// Sound logging: each played sound and music writes "Play " and its name to the log.
    bool Debug = false;

    /// The manager's own emitter (interface clicks), made on its object on the first request.
    CAudioHandle& AudioHandle();
    /// The endless loop of that music; None or a music without clips is logged and changes nothing.
    void PlayMusic(EMusic pMusic);

    /// The mixer's master volume, linear (10^(dB/20)); 1 when the mixer has no such parameter.
    float MasterVolume() const;
    /// Stored as 20 log10(v) dB (-80 for 0) one frame later, when the mixer has settled after a scene
    /// load (at once while the manager is not running); a read in the same frame answers the old value.
    void MasterVolume(float pValue);

private:
    engine::Routine ApplyVolumeNextFrame(float pValue);

    std::unique_ptr<CAudioHandle> audioHandle;
};
