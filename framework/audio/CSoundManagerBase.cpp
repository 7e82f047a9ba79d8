/*
 * Keeps sound assets in a table by category and id and plays them on a caller's source, on a
 * shared pool or at a point in the world. Init empties the tables first, so assets registered
 * before it are dropped. Music runs as a routine on the persistent holder: it plays one clip,
 * waits out its length and starts a new routine for the same id. Volumes come in linear and reach
 * the mixer as decibels.
 */
#include "framework/audio/CSoundManagerBase.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace TolvarEngine::Audio
{
namespace
{
constexpr const char* kLogContext = "CSoundManagerBase";
}

void CSoundManagerBase::Init(const engine::Ref<engine::Behaviour>& pPersistentHolder)
{
    clipsDb.clear();
    customCurvesDb.clear();
    InitMusicSource(pPersistentHolder);
    InitCustomCurveTemplates();
    sourcesHolder = engine::GameObject::Create("Persistent sound folder", transform());
}

void CSoundManagerBase::InitMusicSource(const engine::Ref<engine::Behaviour>& pHolder)
{
    // Stored even when null; PlayMusic then logs and refuses to start.
    music.persistentHolder = pHolder;
    if (pHolder)
    {
        // An existing source on the holder is reused, so running Init again does not add a second
        // one.
        engine::Ref<engine::AudioSource> source = pHolder->GetComponent<engine::AudioSource>();
        if (!source)
            source = pHolder->gameObject()->AddComponent<engine::AudioSource>();
        source->spatialBlend = 0.0f;
        source->ignoreListenerPause = true;
        source->bypassReverbZones = true;
        source->bypassEffects = true;
        source->bypassListenerEffects = true;
        source->outputAudioMixerGroup = musicGroup;
        music.musicSource = source;
    }
    for (const auto& clip : musicClips)
    {
        // A later clip with the same music id replaces the earlier one, unlike RegisterClip, where
        // the first stays.
        if (clip)
            music.db[clip->GetMusicId()] = clip;
        else
            engine::log::Error("V prefabu BaseGame chybí reference na music clipy!", kLogContext);
    }
}

void CSoundManagerBase::InitCustomCurveTemplates()
{
    for (const auto& marker : customCurves)
    {
        if (!marker)
            continue;
        // Only the custom roll-off curve is taken from the marker's source; for a repeated curve
        // id the last marker wins.
        if (const engine::Ref<engine::AudioSource> source = marker->GetComponent<engine::AudioSource>())
            customCurvesDb[marker->GetCurveId()] = source->GetCustomCurve(engine::AudioSourceCurveType::CustomRolloff);
        else
            engine::log::Error(engine::Format("Na objektu {0} neneí audiosource ze kterého by se dala načerpat custom kurva",
                                              marker->gameObject()->name()),
                               kLogContext);
    }
}

void CSoundManagerBase::RegisterClip(const std::shared_ptr<CAudioClipBase>& pClip)
{
    if (!pClip)
        return;
    const int key = pClip->GetId();
    const int category = pClip->GetCategory();
    auto& ids = clipsDb[category];
    // A duplicate returns before it is recorded or preloaded, so only the asset that is kept has
    // its clips loaded here.
    if (ids.count(key) != 0)
        return;
    ids.emplace(key, pClip);
    // OnLoadComplete spares the assets in this list when it unloads sample data.
    if (firstLoaded)
        loadedClips.push_back(pClip);
    pClip->PreloadData();
}

std::shared_ptr<CAudioClipBase> CSoundManagerBase::GetClip(int pCategory, int pId) const
{
    const auto category = clipsDb.find(pCategory);
    if (category == clipsDb.end())
    {
        engine::log::Error(engine::Format("Požadovaná kategorie {0} nebyla nalezena", pCategory), kLogContext);
        return nullptr;
    }
    const auto clip = category->second.find(pId);
    if (clip == category->second.end())
    {
        engine::log::Error(engine::Format("Požadované id clipu {0} nebylo nalezeno", pId), kLogContext);
        return nullptr;
    }
    return clip->second;
}

void CSoundManagerBase::PlaySound(const engine::Ref<engine::AudioSource>& pSource, int pCategory, int pId, bool pIs2D,
                                  bool pLoop, std::optional<float> pOverridePitch)
{
    if (const auto clip = GetClip(pCategory, pId))
        clip->Play(pSource, pIs2D, pLoop, pOverridePitch);
}

void CSoundManagerBase::PlaySound(const std::shared_ptr<CAudioClipBase>& pClip, bool pIs2D, bool pLoop,
                                  std::optional<float> pOverridePitch)
{
    if (!pClip)
        return;
    // The pool is shared by all assets, and it grows only when every source in it is playing.
    for (const auto& source : sources)
        if (source && !source->isPlaying())
        {
            pClip->Play(source, pIs2D, pLoop, pOverridePitch);
            return;
        }
    // Covers a call made before Init has created the folder.
    if (!sourcesHolder)
        sourcesHolder = engine::GameObject::Create("Persistent sound folder", transform());
    engine::Ref<engine::AudioSource> source = sourcesHolder->AddComponent<engine::AudioSource>();
    sources.push_back(source);
    pClip->Play(source, pIs2D, pLoop, pOverridePitch);
}

void CSoundManagerBase::PlaySoundAtPoint(int pCategory, int pId, engine::Vector3 pPosition)
{
    if (const auto asset = GetClip(pCategory, pId))
        engine::AudioSource::PlayClipAtPoint(asset->GetClip(), pPosition, 1.0f);
}

void CSoundManagerBase::PlayMusic(int pMusicId)
{
    if (pMusicId == 0 || music.db.count(pMusicId) == 0 || !music.persistentHolder)
    {
        engine::log::Error("Pokoušíš se přehrát muziku, která nemá nareferencovaný klip, nebo je neplatný!", kLogContext);
        return;
    }
    // The running routine is stopped first; otherwise two routines would take turns setting clips
    // on the one music source.
    music.persistentHolder->StopRoutine(music.musicHandler);
    music.musicHandler = music.persistentHolder->StartRoutine(MusicRoutine(engine::Ref<CSoundManagerBase>(this), pMusicId));
}

void CSoundManagerBase::StopMusic()
{
    if (music.persistentHolder)
        music.persistentHolder->StopRoutine(music.musicHandler);
    if (music.musicSource)
        music.musicSource->Stop();
}

// The reference is taken by value, so the coroutine holds its own copy across each wait and can
// test whether the manager still exists.
engine::Routine CSoundManagerBase::MusicRoutine(engine::Ref<CSoundManagerBase> pSelf, int pMusicId)
{
    if (!pSelf)
        co_return;
    CMusicInfo& info = pSelf->music;
    const auto asset = info.db.find(pMusicId);
    if (asset == info.db.end() || !asset->second)
        co_return;
    const std::shared_ptr<engine::AudioClip> clip = asset->second->GetClip();
    // Without a clip there is nothing to wait for: restarting at once would never yield.
    if (!clip || !info.musicSource)
        co_return;
    info.musicSource->clip = clip;
    info.musicSource->Play();
    // Unscaled time keeps the wait in step with the clip when game time is slowed or stopped: a
    // 180 second clip started at 20 ends at 200.
    const float endTime = engine::Time::unscaledTime() + clip->length();
    // The body runs before the test, so even a clip of length zero yields one frame before the
    // next routine starts.
    do
        co_await engine::NextFrame{};
    while (pSelf && engine::Time::unscaledTime() < endTime);
    // The manager or the holder may have gone during the wait, so both are checked again before
    // use.
    if (!pSelf || !pSelf->music.persistentHolder)
        co_return;
    // The new handle replaces the finished routine's, so StopMusic and PlayMusic stop the routine
    // that is actually running.
    pSelf->music.musicHandler = pSelf->music.persistentHolder->StartRoutine(MusicRoutine(pSelf, pMusicId));
}

bool CSoundManagerBase::GetVolume(std::string_view pName, float& pValue) const
{
    return mixer && mixer->GetFloat(pName, pValue);
}

void CSoundManagerBase::SetVolume(std::string_view pName, float pLinear)
{
    if (mixer)
        mixer->SetFloat(pName, LinearToDecibels(pLinear));
}

float CSoundManagerBase::LinearToDecibels(float pLinear)
{
    // Negative or NaN input would give NaN, which silences the bus for good: treat it as silence.
    if (!(pLinear > 0.0f))
        return -80.0f;
    // For example 0.5 gives about -6 dB and 0.0001 gives -80 dB, while 2 would give about +6 dB
    // and is held at 0.
    return std::clamp(20.0f * std::log10(pLinear), -80.0f, 0.0f);
}

// Undoes LinearToDecibels for values its clamp left alone; -80 dB comes back as 0.0001, not as 0.
float CSoundManagerBase::DecibelsToLinear(float pDecibels) { return std::pow(10.0f, pDecibels / 20.0f); }

void CSoundManagerBase::PauseAllSounds() { engine::AudioListener::pause = true; }
void CSoundManagerBase::ResumeAllSounds() { engine::AudioListener::pause = false; }

void CSoundManagerBase::OnLoadComplete()
{
    if (!firstLoaded)
    {
        firstLoaded = true;
        return;
    }
    // Sample data is unloaded before the table is cleared, because the table is how the assets are
    // reached here. Assets are compared by pointer, not by category and id.
    for (const auto& [category, ids] : clipsDb)
        for (const auto& [id, asset] : ids)
        {
            if (!asset || std::find(loadedClips.begin(), loadedClips.end(), asset) != loadedClips.end())
                continue;
            for (const auto& clip : asset->clips)
                if (clip)
                    clip->UnloadAudioData();
        }
    // From here GetClip logs and returns null for every sound until it is registered again, which
    // also preloads its clips.
    clipsDb.clear();
}
} // namespace TolvarEngine::Audio
