#pragma once

#include "framework/audio/CSoundManagerBase.h"

/// The voxel game's sound manager, on the root object next to the worker controller.
class CSoundManager : public TolvarEngine::Audio::CSoundManagerBase
{
public:
    static constexpr const char* C_MASTER_VOLUME = "MasterVolume";

    /// Sound logging: each played sound writes "Play " and its name to the log.
    bool Debug = false;

    /// The mixer's master volume, linear; 1 when the mixer has no such parameter.
    float MasterVolume() const;
    /// Applied one frame later, when the mixer has settled after a scene load (at once while the manager
    /// is not running).
    void MasterVolume(float pValue);

private:
    engine::Routine ApplyVolumeNextFrame(float pValue);
};
