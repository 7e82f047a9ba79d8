#pragma once
// A sound asset of one category and id: its clips with volume and pitch ranges, mixer group and flags, and
// how it configures a source to play.
#include "framework/audio/CAudioClipRoot.h"
#include "framework/audio/RangedFloat.h"

#include "engine/scene/Ref.h"

#include <memory>
#include <optional>

namespace engine
{
class AudioMixerGroup;
class AudioSource;
} // namespace engine

namespace TolvarEngine::Audio
{
class CSoundManagerBase;

class CAudioClipBase : public CAudioClipRoot
{
public:
    RangedFloat volume{1.0f, 1.0f};
    /// Pitch of each play (0..2) unless the caller gives one.
    RangedFloat pitch{1.0f, 1.0f};
    /// False makes the source bypass reverb zones.
    bool useReverb = true;
    /// Keeps playing while the listener is paused.
    bool ignorePause = false;
    std::shared_ptr<engine::AudioMixerGroup> group;

    virtual int GetId() const = 0;
    virtual int GetCategory() const = 0;
    virtual engine::Ref<CSoundManagerBase> GetManager() const = 0;
    /// The roll-off curve template used when it plays; 0 for none.
    virtual int GetCustomCurveId() const = 0;

    /// Configures the source from the asset (curve, group, 2D or 3D, loop, a random clip, volume and pitch,
    /// flags) and starts it. Nothing happens without clips.
    void Play(const engine::Ref<engine::AudioSource>& pSource, bool pPlay2D, bool pLoop,
              std::optional<float> pOverridePitch = std::nullopt);
    /// Gives the source the manager's roll-off template of that id (nothing for 0; logged when unknown).
    void CopyAudioSource(int pCurveId, const engine::Ref<engine::AudioSource>& pSource) const;
    /// Loads the sample data of every clip not loaded yet.
    void PreloadData();
};
} // namespace TolvarEngine::Audio
