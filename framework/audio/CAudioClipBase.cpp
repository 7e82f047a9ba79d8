/*
 * Applies a sound asset's settings to an audio source and starts it, and requests sample data
 * ahead of time. Play takes the roll-off curve from the manager by id, then overwrites the
 * per-play settings, so a reused source drops the group, volume, pitch and flags of the sound it
 * played before.
 */
#include "framework/audio/CAudioClipBase.h"

#include "framework/audio/CSoundManagerBase.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace TolvarEngine::Audio
{
void CAudioClipBase::Play(const engine::Ref<engine::AudioSource>& pSource, bool pPlay2D, bool pLoop,
                          std::optional<float> pOverridePitch)
{
    if (clips.empty() || !pSource)
        return;
    CopyAudioSource(GetCustomCurveId(), pSource);
    // CAudioCleanup may have disabled this source while it was idle, so it is enabled before Play
    // is called on it.
    pSource->SetEnabled(true);
    pSource->outputAudioMixerGroup = group;
    pSource->spatialBlend = pPlay2D ? 0.0f : 1.0f;
    pSource->loop = pLoop;
    pSource->clip = GetClip();
    pSource->playOnAwake = false;
    pSource->volume = volume.Draw();
    // A given pitch replaces the asset's range entirely; it is not multiplied with a drawn value.
    pSource->pitch = pOverridePitch ? *pOverridePitch : pitch.Draw();
    pSource->bypassReverbZones = !useReverb;
    pSource->ignoreListenerPause = ignorePause;
    pSource->Play();
}

void CAudioClipBase::CopyAudioSource(int pCurveId, const engine::Ref<engine::AudioSource>& pSource) const
{
    if (pCurveId == 0 || !pSource)
        return;
    const engine::Ref<CSoundManagerBase> manager = GetManager();
    if (manager)
        if (const auto it = manager->CustomCurvesDb().find(pCurveId); it != manager->CustomCurvesDb().end())
        {
            pSource->rolloffMode = engine::AudioRolloffMode::Custom;
            pSource->SetCustomCurve(engine::AudioSourceCurveType::CustomRolloff, it->second);
            return;
        }
    // Reached both without a manager and with an unknown id. The source keeps its roll-off, and
    // Play still goes on to start the sound.
    engine::log::Error(engine::Format("Nepodařilo se načíst custom kurvu s id {0}", pCurveId), "CAudioClipBase");
}

void CAudioClipBase::PreloadData()
{
    for (const auto& clip : clips)
        if (clip && clip->loadState() != engine::AudioDataLoadState::Loaded)
            clip->LoadAudioData();
}
} // namespace TolvarEngine::Audio
