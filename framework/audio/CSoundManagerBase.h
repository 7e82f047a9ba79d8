#pragma once
// The sound registry and player: sound assets by category and id, the endless music, a shared pool of
// sources for interface sounds, roll-off curve templates, and mixer volumes given as linear values.
#include "framework/audio/CAudioClipBase.h"
#include "framework/audio/CAudioMusicClipBase.h"
#include "framework/audio/CCustomAudioCurveIdBase.h"
#include "framework/base/CExtendedComponent.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vector.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
} // namespace engine

namespace TolvarEngine::Audio
{
class CSoundManagerBase : public CExtendedComponent
{
public:
    /// The music player's state.
    struct CMusicInfo
    {
        std::unordered_map<int, std::shared_ptr<CAudioMusicClipBase>> db;
        engine::Ref<engine::AudioSource> musicSource;
        engine::RoutineHandle musicHandler;
        engine::Ref<engine::Behaviour> persistentHolder;
    };

    // Set on the component by the scene.
    std::vector<std::shared_ptr<CAudioMusicClipBase>> musicClips;
    std::vector<engine::Ref<CCustomAudioCurveIdBase>> customCurves;
    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> musicGroup;

    /// Roll-off curve templates by curve id.
    const std::unordered_map<int, engine::AnimationCurve>& CustomCurvesDb() const { return customCurvesDb; }

    /// Builds the tables, the music source on the holder, the curve templates and "Persistent sound folder".
    void Init(const engine::Ref<engine::Behaviour>& pPersistentHolder);
    void InitMusicSource(const engine::Ref<engine::Behaviour>& pHolder);
    void InitCustomCurveTemplates();

    /// Files the asset under its category and id (the first one stays) and loads its clips.
    void RegisterClip(const std::shared_ptr<CAudioClipBase>& pClip);
    /// The registered asset; null (logged) when the category or the id is unknown.
    std::shared_ptr<CAudioClipBase> GetClip(int pCategory, int pId) const;
    /// Plays (category, id) on the given source.
    void PlaySound(const engine::Ref<engine::AudioSource>& pSource, int pCategory, int pId, bool pIs2D, bool pLoop,
                   std::optional<float> pOverridePitch = std::nullopt);
    /// Plays the asset on the first idle shared source (a new one when all are busy).
    void PlaySound(const std::shared_ptr<CAudioClipBase>& pClip, bool pIs2D, bool pLoop,
                   std::optional<float> pOverridePitch = std::nullopt);
    /// One clip of (category, id) once at a world position, at volume 1.
    void PlaySoundAtPoint(int pCategory, int pId, engine::Vector3 pPosition);
    /// Starts the endless music of that id (0 or an unknown id is logged and changes nothing).
    void PlayMusic(int pMusicId);
    void StopMusic();

    /// Reads an exposed mixer parameter in decibels; false when there is none of that name.
    bool GetVolume(std::string_view pName, float& pValue) const;
    /// Sets an exposed mixer parameter from a linear volume.
    void SetVolume(std::string_view pName, float pLinear);
    /// 20 log10(v) clamped to [-80, 0] dB; 0, negative and NaN give -80.
    static float LinearToDecibels(float pLinear);
    /// 10^(dB / 20).
    static float DecibelsToLinear(float pDecibels);

    /// Pauses every source that does not ignore the listener's pause (the music does).
    void PauseAllSounds();
    void ResumeAllSounds();
    /// First call: from now on registrations are recorded. Later calls unload the clips of assets not
    /// recorded and empty the registry.
    void OnLoadComplete();

    const std::vector<engine::Ref<engine::AudioSource>>& sharedSources() const { return sources; }
    const CMusicInfo& musicInfo() const { return music; }
    const engine::Ref<engine::GameObject>& sourcesFolder() const { return sourcesHolder; }

private:
    static engine::Routine MusicRoutine(engine::Ref<CSoundManagerBase> pSelf, int pMusicId);

    std::unordered_map<int, engine::AnimationCurve> customCurvesDb;
    CMusicInfo music;
    std::unordered_map<int, std::unordered_map<int, std::shared_ptr<CAudioClipBase>>> clipsDb;
    std::vector<engine::Ref<engine::AudioSource>> sources;
    engine::Ref<engine::GameObject> sourcesHolder;
    bool firstLoaded = false;
    std::vector<std::shared_ptr<CAudioClipBase>> loadedClips;
};
} // namespace TolvarEngine::Audio
