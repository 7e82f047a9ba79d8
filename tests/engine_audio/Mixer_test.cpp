/*
 * Plays clips through AudioSource, pulls the mixed sound out of AudioSystem and compares it with
 * levels worked out by hand. Most checks use a clip that is 1 everywhere, so an output sample is
 * the sum of the gains of the sources being heard. Tests either call Mix themselves to advance by
 * an exact number of frames, or step a TestRunner and let game time drive the sound. Each test
 * creates its TestRunner before any object or source.
 */
#include "AudioTestClips.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace
{
// Largest absolute value from index pFrom on. The index counts single samples, not stereo frames,
// and an empty range gives 0.
float Peak(const std::vector<float>& pSamples, std::size_t pFrom = 0)
{
    float peak = 0.0f;
    for (std::size_t i = pFrom; i < pSamples.size(); ++i)
        peak = std::max(peak, std::fabs(pSamples[i]));
    return peak;
}

// The output is interleaved stereo, two floats per frame, so the left channel sits at even
// indices. Mixing also moves the playing sources forward: each call continues where the last one
// ended, which the tests rely on.
std::vector<float> MixFrames(int pFrames)
{
    std::vector<float> out(static_cast<std::size_t>(pFrames) * 2);
    AudioSystem::Mix(out);
    return out;
}

// Gives back a source that stays silent until the test calls Play, because playOnAwake is cleared.
// Volume, pitch and the rest keep their defaults, so a test sets only what it checks.
Ref<AudioSource> NewSource(std::shared_ptr<AudioClip> pClip, Vector3 pPosition = Vector3::zero())
{
    Ref<GameObject> go = GameObject::Create("speaker");
    go->transform()->SetPosition(pPosition);
    Ref<AudioSource> source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = std::move(pClip);
    return source;
}
} // namespace

TEST(AudioMixer, SineAtHalfVolumePeaksAtHalfOnBothChannels)
{
    TestRunner runner;
    Ref<AudioSource> source = NewSource(audiotest::Sine(0.5f));
    source->volume = 0.5f;
    source->Play();
    // 4800 frames are 0.1 s, or 44 full waves at 440 Hz, enough for samples to land very near the
    // crest.
    const std::vector<float> out = MixFrames(4800);
    EXPECT_NEAR(Peak(out), 0.5f, 0.01f);
    // Mono goes to both sides equally.
    for (std::size_t i = 0; i < out.size(); i += 2)
        ASSERT_FLOAT_EQ(out[i], out[i + 1]);
}

TEST(AudioMixer, PitchTwoHalvesThePlayingTime)
{
    struct Case
    {
        float pitch;
        float secondsUntilSilent;
    };
    // The 1 s clip should last 1 / pitch seconds: 0.5 s at pitch 2 and 2 s at pitch 0.5.
    for (const Case c : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 2.0f}})
    {
        TestRunner runner(0.01f);
        Ref<AudioSource> source = NewSource(audiotest::Sine(1.0f));
        source->pitch = c.pitch;
        source->Play();
        int frames = 0;
        // The cap of 1000 steps, 10 s of game time, ends the loop if the source never stops.
        while (source->isPlaying() && frames < 1000)
        {
            runner.Step();
            ++frames;
        }
        // Time is counted in whole 10 ms steps, so the result may be off by one step plus
        // rounding.
        EXPECT_NEAR(frames * 0.01f, c.secondsUntilSilent, 0.011f) << "pitch " << c.pitch;
    }
}

TEST(AudioMixer, NullDeviceMixesTheFramesRealTimeAsks)
{
    TestRunner runner(0.02f);
    NullAudioDevice* device = AudioSystem::nullDevice();
    ASSERT_NE(device, nullptr);
    device->capture = true;
    Ref<AudioSource> source = NewSource(audiotest::Dc(0.1f));
    source->volume = 0.25f;
    source->Play();
    runner.RunFrames(10);
    // 10 frames of 20 ms at 48 kHz, stereo.
    ASSERT_EQ(device->captured().size(), 9600u * 2u);
    EXPECT_NEAR(device->captured()[0], 0.25f, 1e-6f);
    // The 0.1 s clip is 4800 frames long, so frame 4799 is its last one. Index 2 * 4800 + 10 below
    // is the left sample five frames after the end.
    EXPECT_NEAR(device->captured()[2 * 4799], 0.25f, 1e-6f) << "inside the 0.1 s clip";
    EXPECT_FLOAT_EQ(device->captured()[2 * 4800 + 10], 0.0f) << "after the clip ended";
}

TEST(AudioMixer, LoopingClipWrapsAndStopEndsIt)
{
    TestRunner runner;
    Ref<AudioSource> source = NewSource(audiotest::Dc(0.01f));
    source->loop = true;
    source->Play();
    const std::vector<float> out = MixFrames(4800); // ten lengths of the clip
    // size - 2 is the left sample of the last frame. The clip has only 480 frames, so sound there
    // proves that it wrapped.
    EXPECT_NEAR(out[out.size() - 2], 1.0f, 1e-5f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Peak(MixFrames(100)), 0.0f);
}

TEST(AudioMixer, ListenerPauseHoldsAllButSourcesThatIgnoreIt)
{
    TestRunner runner;
    Ref<AudioSource> held = NewSource(audiotest::Dc(1.0f));
    // The two volumes differ so that the output tells who is heard: 0.5 is the music alone, 0.25
    // the held source alone and 0.75 both.
    Ref<AudioSource> music = NewSource(audiotest::Dc(1.0f));
    music->ignoreListenerPause = true;
    music->volume = 0.5f;
    held->volume = 0.25f;
    held->Play();
    music->Play();
    // The flag belongs to the listener class and not to one source, so it acts on both sources at
    // once. It is cleared again below, before the test ends.
    AudioListener::pause = true;
    const std::vector<float> paused = MixFrames(480);
    EXPECT_NEAR(paused[0], 0.5f, 1e-5f) << "only the music is heard";
    EXPECT_TRUE(held->isPlaying()) << "a paused-by-listener source still counts as playing";
    EXPECT_FLOAT_EQ(held->time(), 0.0f) << "and does not advance";
    AudioListener::pause = false;
    EXPECT_NEAR(MixFrames(10)[0], 0.75f, 1e-5f);
}

TEST(AudioMixer, PauseAndUnPauseKeepThePosition)
{
    TestRunner runner;
    Ref<AudioSource> source = NewSource(audiotest::Dc(1.0f));
    source->Play();
    MixFrames(4800);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    MixFrames(4800);
    // Two mixes of 0.1 s were made, but only the one before Pause counts towards the position.
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioMixer, ExposedGroupVolumeScalesInDecibels)
{
    TestRunner runner;
    auto mixer = AudioMixer::CreateStandard();
    const auto found = mixer->FindMatchingGroups("Master/Music");
    ASSERT_EQ(found.size(), 1u);
    auto music = found.front();
    Ref<AudioSource> source = NewSource(audiotest::Dc(1.0f));
    // The source is routed to the Music group, which sits below Master, so both volumes act on it.
    source->outputAudioMixerGroup = music;
    source->Play();

    struct Case
    {
        float masterDb, musicDb, expectedGain;
    };
    // Gain is 10^(dB / 20), so -6.0206 dB is 0.5 and -20 dB is 0.1. Levels of nested groups add in
    // decibels and their gains multiply: -6.0206 on both gives 0.5 * 0.5 = 0.25.
    for (const Case c : {Case{0, 0, 1.0f}, Case{-6.0206f, 0, 0.5f}, Case{-6.0206f, -6.0206f, 0.25f},
                         Case{0, -80, 0.0f}, Case{-20, 0, 0.1f}})
    {
        ASSERT_TRUE(mixer->SetFloat("MasterVolume", c.masterDb));
        ASSERT_TRUE(mixer->SetFloat("MusicVolume", c.musicDb));
        EXPECT_NEAR(MixFrames(1)[0], c.expectedGain, 1e-4f) << c.masterDb << " dB / " << c.musicDb << " dB";
    }
    // A marker value that shows a failed GetFloat leaves its output argument untouched.
    float value = 123.0f;
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", value));
    EXPECT_EQ(value, 123.0f);
    ASSERT_TRUE(mixer->GetFloat("MasterVolume", value));
    // -20 is the master level left by the last case of the loop.
    EXPECT_FLOAT_EQ(value, -20.0f);
}

TEST(AudioMixer, DistanceFadesThreeDimensionalSources)
{
    struct Case
    {
        const char* name;
        AudioRolloffMode mode;
        float distance;
        float blend;
        float expected;
    };
    // With min 1 and max 10, the logarithmic gain is min / distance, so 1 / 2 = 0.5. Past max the
    // distance is held at 10, giving 0.1. Linear runs from 1 at min to 0 at max: (10 - 5.5) / 9 =
    // 0.5. At half blend the 2D gain 1 and the 3D gain 0 average to 0.5.
    const Case cases[] = {
        {"log inside min distance", AudioRolloffMode::Logarithmic, 0.5f, 1, 1.0f},
        {"log at twice min distance", AudioRolloffMode::Logarithmic, 2.0f, 1, 0.5f},
        {"log past max distance stops fading", AudioRolloffMode::Logarithmic, 50.0f, 1, 0.1f},
        {"linear halfway", AudioRolloffMode::Linear, 5.5f, 1, 0.5f},
        {"linear beyond max", AudioRolloffMode::Linear, 12.0f, 1, 0.0f},
        {"custom curve at half of max distance", AudioRolloffMode::Custom, 5.0f, 1, 0.25f},
        {"half blend mixes 2D and 3D", AudioRolloffMode::Linear, 10.0f, 0.5f, 0.5f},
        {"2D ignores distance", AudioRolloffMode::Linear, 10.0f, 0, 1.0f},
    };
    for (const Case& c : cases)
    {
        TestRunner runner;
        // The listener stays at the origin and the source is moved along z only, so distance is
        // the only thing that varies and both channels must match.
        GameObject::Create("ears")->AddComponent<AudioListener>();
        Ref<AudioSource> source = NewSource(audiotest::Dc(1.0f), Vector3(0, 0, c.distance));
        source->spatialBlend = c.blend;
        source->minDistance = 1.0f;
        source->maxDistance = 10.0f;
        source->rolloffMode = c.mode;
        // The curve's time is distance / maxDistance. At 5 / 10 it is halfway between 0.75 and
        // -0.25, which is 0.25. It is set for every case, and the expected values of the other
        // modes show that they ignore it.
        source->SetCustomCurve(AudioSourceCurveType::CustomRolloff, AnimationCurve::Linear(0, 0.75f, 1, -0.25f));
        source->Play();
        const std::vector<float> out = MixFrames(1);
        EXPECT_NEAR(out[0], c.expected, 1e-4f) << c.name;
        EXPECT_NEAR(out[1], c.expected, 1e-4f) << c.name << " (straight ahead: no pan)";
    }
}

TEST(AudioMixer, DisabledSourceRefusesToPlayAndDisablingStops)
{
    TestRunner runner;
    Ref<AudioSource> source = NewSource(audiotest::Dc(1.0f));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Play on a disabled source has no effect, so the source has to be enabled and then played
    // again.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioMixer, OneShotsLayerOnTopAndPlayOnAwakeStartsTheClip)
{
    TestRunner runner;
    Ref<GameObject> go = GameObject::Create("auto");
    // The object is inactive while clip and volume are set, so that waking it finds them in place.
    // Activating it first would wake the source without a clip.
    go->SetActive(false);
    Ref<AudioSource> source = go->AddComponent<AudioSource>();
    source->clip = audiotest::Dc(1.0f);
    source->volume = 0.5f;
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "play on awake";
    source->PlayOneShot(audiotest::Dc(0.001f), 0.5f);
    // The one-shot's scale is multiplied by the source's volume: 0.5 from the clip plus 0.5 * 0.5
    // from the one-shot makes 0.75.
    EXPECT_NEAR(MixFrames(1)[0], 0.75f, 1e-5f);
    // The one-shot has 48 frames, so 100 more frames carry the mix past its end while the main
    // clip goes on.
    MixFrames(100);
    EXPECT_NEAR(MixFrames(1)[0], 0.5f, 1e-5f) << "the one-shot ended";
}

TEST(AudioMixer, ClipAtPointPlaysFromATemporaryObject)
{
    TestRunner runner(0.1f);
    AudioSource::PlayClipAtPoint(audiotest::Dc(0.3f), Vector3(1, 2, 3), 0.5f);
    Ref<GameObject> holder = GameObject::Find("One shot audio");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->transform()->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(holder->GetComponent<AudioSource>()->isPlaying());
    // Six frames of 0.1 s are well beyond the 0.3 s clip. The Ref held here then tests false,
    // because the object it refers to has been destroyed.
    runner.RunFrames(6);
    EXPECT_FALSE(holder) << "gone after the clip's length";
}
