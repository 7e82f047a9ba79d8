#pragma once
// A sound emitter on a scene object: one clip played at a time plus any number of one-shots.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <span>
#include <vector>

namespace engine
{
class AudioClip;
class AudioMixerGroup;

/// How a 3D source fades with distance.
enum class AudioRolloffMode
{
    Logarithmic, ///< minDistance / distance, full volume inside minDistance.
    Linear,      ///< Straight fade from minDistance to silence at maxDistance.
    Custom       ///< The custom roll-off curve over distance / maxDistance.
};

/// Curves a source can carry.
enum class AudioSourceCurveType
{
    CustomRolloff
};

/// What the mixer knows of the listener while it mixes.
struct ListenerState
{
    bool present = false;
    Vector3 position;
    Vector3 right = Vector3(1, 0, 0);
    bool paused = false;
    float volume = 1.0f;
};
class AudioSource : public Behaviour
{
public:
    AudioSource();
    AudioSource(const AudioSource& pOther);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    /// Bus the output goes through; null sends straight to the output.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    /// Linear gain 0..1.
    float volume = 1.0f;
    /// Playback speed and pitch factor (0..3); 2 plays an octave up in half the time.
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    /// Play the clip whenever the source becomes enabled.
    bool playOnAwake = true;
    /// 0 is plain 2D, 1 is fully 3D (attenuated and panned from the listener).
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    /// Keeps playing while the listener is paused.
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    // Kept for scenes that set them; the mixer has no reverb zones or effects.
    bool bypassReverbZones = false;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;

    /// Starts the clip from the beginning (a warning and nothing else on a disabled source).
    void Play();
    /// Plays pClip once on top of whatever plays, at volume x pVolumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& pClip, float pVolumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    /// Holds the clip where it is; UnPause or Play goes on.
    void Pause();
    void UnPause();
    /// The clip or a one-shot is playing (also while only the listener's pause holds it).
    bool isPlaying() const;
    /// Playback position of the clip in seconds.
    float time() const;
    void SetTime(float pSeconds);

    void SetCustomCurve(AudioSourceCurveType pType, AnimationCurve pCurve);
    const AnimationCurve& GetCustomCurve(AudioSourceCurveType pType) const;

    /// Plays pClip once at a world position from a temporary object destroyed after the clip's length.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& pClip, Vector3 pPosition, float pVolume = 1.0f);

    /// Adds this source's output for pFrames stereo frames at pRate Hz into pOut; advances playback. Mixer
    /// internal.
    void MixInto(std::span<float> pOut, int pFrames, int pRate, const ListenerState& pListener);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice
    {
        std::shared_ptr<AudioClip> clip;
        double position = 0.0; // in clip frames
        float volumeScale = 1.0f;
        bool oneShot = false;
    };
    float DistanceGain(float pDistance) const;

    Voice m_main;
    bool m_playing = false;
    bool m_paused = false;
    std::vector<Voice> m_oneShots;
    AnimationCurve m_customRolloff = AnimationCurve({Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)});
};

} // namespace engine
