/*
 * Plays clips by keeping voices, each a clip with a fractional position in clip frames, and adding
 * them to a stereo buffer. Play, Stop, Pause and PlayOneShot only change that state; MixInto does
 * the sound work and is what moves the positions on. The constructors and the destructor register
 * and unregister the source with AudioSystem. The main voice and the one-shots share the source's
 * gain and pitch, but only the main voice can loop or be paused by Pause.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{
AudioSource::AudioSource() { AudioSystem::RegisterSource(this); }

// Copies the settings but not the playback state: the new source has no voices, even when the
// other one is in the middle of a clip.
AudioSource::AudioSource(const AudioSource& pOther)
    : Behaviour(pOther), clip(pOther.clip), outputAudioMixerGroup(pOther.outputAudioMixerGroup),
      volume(pOther.volume), pitch(pOther.pitch), loop(pOther.loop), mute(pOther.mute),
      playOnAwake(pOther.playOnAwake), spatialBlend(pOther.spatialBlend), minDistance(pOther.minDistance),
      maxDistance(pOther.maxDistance), rolloffMode(pOther.rolloffMode),
      ignoreListenerPause(pOther.ignoreListenerPause), ignoreListenerVolume(pOther.ignoreListenerVolume),
      bypassReverbZones(pOther.bypassReverbZones), bypassEffects(pOther.bypassEffects),
      bypassListenerEffects(pOther.bypassListenerEffects), m_customRolloff(pOther.m_customRolloff)
{
    AudioSystem::RegisterSource(this);
}

AudioSource::~AudioSource() { AudioSystem::UnregisterSource(this); }

void AudioSource::OnEnable()
{
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play()
{
    if (!isActiveAndEnabled())
    {
        log::Warning("Can not play a disabled audio source", name());
        return;
    }
    if (!clip)
        return;
    // The voice keeps its own reference to the clip, so assigning another one to the source is not
    // heard until the next Play.
    m_main = Voice{clip, 0.0, 1.0f, false};
    m_playing = true;
    m_paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& pClip, float pVolumeScale)
{
    if (!pClip)
        return;
    if (!isActiveAndEnabled())
    {
        log::Warning("Can not play a disabled audio source", name());
        return;
    }
    m_oneShots.push_back(Voice{pClip, 0.0, pVolumeScale, true});
}

void AudioSource::Stop()
{
    m_playing = false;
    m_paused = false;
    m_main.position = 0.0;
    m_oneShots.clear();
}

void AudioSource::Pause()
{
    if (m_playing)
        m_paused = true;
}

void AudioSource::UnPause() { m_paused = false; }

// A paused clip does not count as playing, but a one-shot still does, since Pause does not hold
// one-shots.
bool AudioSource::isPlaying() const { return (m_playing && !m_paused) || !m_oneShots.empty(); }

float AudioSource::time() const
{
    return m_main.clip && m_main.clip->frequency() > 0 ? static_cast<float>(m_main.position / m_main.clip->frequency())
                                                       : 0.0f;
}

void AudioSource::SetTime(float pSeconds)
{
    // Seconds become clip frames: 1.5 s at 44100 Hz is position 66150. Before the first Play there
    // is no voice clip and the call does nothing.
    if (m_main.clip)
        m_main.position = std::clamp(static_cast<double>(pSeconds) * m_main.clip->frequency(), 0.0,
                                     static_cast<double>(m_main.clip->samples()));
}

void AudioSource::SetCustomCurve(AudioSourceCurveType, AnimationCurve pCurve) { m_customRolloff = std::move(pCurve); }

const AnimationCurve& AudioSource::GetCustomCurve(AudioSourceCurveType) const { return m_customRolloff; }

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& pClip, Vector3 pPosition, float pVolume)
{
    if (!pClip)
        return;
    Ref<GameObject> holder = GameObject::Create("One shot audio");
    holder->transform()->SetPosition(pPosition);
    Ref<AudioSource> source = holder->AddComponent<AudioSource>();
    source->clip = pClip;
    source->spatialBlend = 1.0f;
    source->volume = pVolume;
    // Play takes the clip from the source when called, so it has to follow the assignment above.
    source->Play();
    // A little longer than the clip so its tail is mixed before the holder goes.
    Object::Destroy(holder, pClip->length() + 0.1f);
}

float AudioSource::DistanceGain(float pDistance) const
{
    // The small floor and the ordering of the two distances keep the divisions below away from
    // zero.
    const float minD = std::max(minDistance, 1e-4f);
    const float maxD = std::max(maxDistance, minD);
    switch (rolloffMode)
    {
    case AudioRolloffMode::Linear:
        // With no room between the distances the fade becomes a step, as the formula below would
        // divide by zero.
        if (maxD <= minD)
            return pDistance <= minD ? 1.0f : 0.0f;
        // With distances 1 and 11, a source 6 away gets 1 - 5 / 10 = 0.5.
        return std::clamp(1.0f - (pDistance - minD) / (maxD - minD), 0.0f, 1.0f);
    case AudioRolloffMode::Custom:
        return std::clamp(m_customRolloff.Evaluate(pDistance / maxD), 0.0f, 1.0f);
    // With minDistance 1, a source 4 away gets 1 / 4 = 0.25.
    case AudioRolloffMode::Logarithmic:
    default:
        // Beyond maxDistance the sound stops fading.
        return std::min(1.0f, minD / std::clamp(pDistance, minD, maxD));
    }
}

// Adds to pOut instead of overwriting it, so several sources can share one buffer. Gain and pan
// are worked out once per call and hold for the whole block. The early returns leave the positions
// alone, so a source held by the listener's pause goes on where it was.
void AudioSource::MixInto(std::span<float> pOut, int pFrames, int pRate, const ListenerState& pListener)
{
    if (!isPlaying())
        return;
    if (pListener.paused && !ignoreListenerPause)
        return;
    if (!gameObject() || !gameObject()->activeInHierarchy())
        return;

    // Muting only zeroes the gain; the voices still advance, so unmuting joins the clip further
    // on.
    float gain = mute ? 0.0f : std::max(0.0f, volume);
    if (!ignoreListenerVolume)
        gain *= std::clamp(pListener.volume, 0.0f, 1.0f);
    if (outputAudioMixerGroup)
        gain *= outputAudioMixerGroup->EffectiveGain();
    float panL = 1.0f, panR = 1.0f;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // Without a listener a 3D source is heard centred and without distance fading.
    if (blend > 0.0f && pListener.present)
    {
        const Vector3 offset = transform()->position() - pListener.position;
        const float distance = offset.magnitude();
        // Blends between no fading and full fading: a distance gain of 0.25 at blend 0.5 gives 1 -
        // 0.75 x 0.5 = 0.625.
        gain *= 1.0f + (DistanceGain(distance) - 1.0f) * blend;
        // A source almost on top of the listener has no usable direction and stays centred.
        if (distance > 1e-4f)
        {
            // The far side is turned down and the near side is never raised above 1. A dot product
            // of 0.5 at full blend gives left 0.5 and right 1.
            const float pan = std::clamp(Vector3::Dot(offset / distance, pListener.right), -1.0f, 1.0f) * blend;
            panL = std::min(1.0f, 1.0f - pan);
            panR = std::min(1.0f, 1.0f + pan);
        }
    }
    // A negative pitch counts as 0, which holds a voice in place.
    const double speed = std::clamp(static_cast<double>(pitch), 0.0, 3.0);

    // Mixes one voice and returns false when it is finished, which tells the caller to drop it.
    auto render = [&](Voice& pVoice, bool pLoop) -> bool {
        const AudioClip& c = *pVoice.clip;
        const std::vector<float>& data = c.data();
        const int frames = c.samples();
        const int channels = c.channels();
        // An unloaded clip still reports its frames but has no samples. Ending the voice here
        // prevents reads past the data.
        if (frames <= 0 || data.size() < static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels))
            return false;
        // Clip frames to move per output frame: a 44100 Hz clip mixed at 48000 Hz moves 0.91875 at
        // pitch 1, and twice that at pitch 2.
        const double step = speed * c.frequency() / pRate;
        const float g = gain * pVoice.volumeScale;
        for (int i = 0; i < pFrames; ++i)
        {
            if (pVoice.position >= frames)
            {
                if (!pLoop || step <= 0.0)
                    return false;
                // Keeps the part that ran over the end, so loops stay in time: position 1000.5 in
                // a 1000-frame clip becomes 0.5.
                pVoice.position = std::fmod(pVoice.position, static_cast<double>(frames));
            }
            const int a = static_cast<int>(pVoice.position);
            // The last frame has no successor to interpolate towards. A loop uses frame 0 for a
            // smooth seam, otherwise the last frame is paired with itself.
            const int b = a + 1 < frames ? a + 1 : (pLoop ? 0 : a);
            const float t = static_cast<float>(pVoice.position - a);
            const float* fa = &data[static_cast<std::size_t>(a) * channels];
            const float* fb = &data[static_cast<std::size_t>(b) * channels];
            const float left = fa[0] + (fb[0] - fa[0]) * t;
            // Mono goes to both sides; channels past the second are not used.
            const float right = channels > 1 ? fa[1] + (fb[1] - fa[1]) * t : left;
            pOut[static_cast<std::size_t>(i) * 2] += left * g * panL;
            pOut[static_cast<std::size_t>(i) * 2 + 1] += right * g * panR;
            pVoice.position += step;
        }
        return true;
    };

    // The voice's own clip is tested, not the source's, since that is the one render dereferences.
    if (m_playing && !m_paused && m_main.clip)
        if (!render(m_main, loop))
        {
            m_playing = false;
            m_main.position = 0.0;
        }
    // Runs even when the main voice is paused or has just ended, and drops the one-shots that are
    // finished.
    std::erase_if(m_oneShots, [&](Voice& pVoice) { return !render(pVoice, false); });
}
} // namespace engine
