/*
 * Exercises the sound manager, the clip assets and the per-object sound handle on a simulated
 * clock with short synthetic clips. An asset holds several clips and picks one per play; the
 * manager finds assets by category and id, plays music and interface sounds itself, and converts
 * volumes to decibels. A handle keeps its own sources per category and id and reuses those that
 * have gone quiet. Mixer, music clips and curve markers are set on the manager before Init. Error
 * texts are matched literally, so rewording a log message breaks these checks.
 */
#include "support/TempDir.h"

#include "framework/audio/CAudioHandleBase.h"
#include "framework/audio/CAudioObserverBase.h"
#include "framework/audio/CSoundManagerBase.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace TolvarEngine;
using namespace TolvarEngine::Audio;

namespace
{
class TestManager : public CSoundManagerBase
{
};

// An asset whose category, id and curve id come from the constructor, so a test can build any
// combination; curve id 0 means no custom curve.
class TestClip : public CAudioClipBase
{
public:
    TestClip(int pCategory, int pId, engine::Ref<CSoundManagerBase> pManager, int pCurve = 0)
        : m_category(pCategory), m_id(pId), m_manager(std::move(pManager)), m_curve(pCurve)
    {
    }
    int GetId() const override { return m_id; }
    int GetCategory() const override { return m_category; }
    engine::Ref<CSoundManagerBase> GetManager() const override { return m_manager; }
    int GetCustomCurveId() const override { return m_curve; }

private:
    int m_category, m_id;
    engine::Ref<CSoundManagerBase> m_manager;
    int m_curve;
};

class TestMusic : public CAudioMusicClipBase
{
public:
    explicit TestMusic(int pId) : m_id(pId) {}
    int GetMusicId() const override { return m_id; }

private:
    int m_id;
};

class TestHandle : public CAudioHandleBase
{
public:
    TestHandle(const engine::Ref<engine::GameObject>& pObject, engine::Ref<CSoundManagerBase> pManager)
        : CAudioHandleBase(pObject), m_manager(std::move(pManager))
    {
    }
    engine::Ref<CSoundManagerBase> GetManager() const override { return m_manager; }

private:
    engine::Ref<CSoundManagerBase> m_manager;
};

// Reports a fixed curve id of 1, which an asset has to use to get the curve from this marker's
// object.
class TestCurveMarker : public CCustomAudioCurveIdBase
{
public:
    int GetCurveId() const override { return 1; }
};

// A clip of pSeconds at a low rate so long clips stay small.
std::shared_ptr<engine::AudioClip> Clip(const std::string& pName, float pSeconds)
{
    // One channel at 1000 samples per second, so 0.2 s is just 200 samples and a 30 s song 30000.
    auto clip = engine::AudioClip::Create(pName, static_cast<int>(pSeconds * 1000.0f), 1, 1000);
    std::vector<float> ones(static_cast<std::size_t>(clip->samples()), 0.5f);
    clip->SetData(ones, 0);
    return clip;
}

struct Rig
{
    // Members are built in the order they are declared: the runner comes before any object, and
    // root before the manager that is added to it. Each step is 0.05 s, which sets the time
    // tolerances used below.
    engine::TestRunner runner{0.05f};
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("root");
    engine::Ref<TestManager> manager = root->AddComponent<TestManager>();
    std::shared_ptr<engine::AudioMixer> mixer = engine::AudioMixer::Create("Main");

    Rig()
    {
        // SetVolume and GetVolume reach the mixer by this exposed name; a name that is not exposed
        // makes GetVolume return false.
        mixer->ExposeVolume("MasterVolume", mixer->master());
        manager->mixer = mixer;
    }
    std::shared_ptr<TestClip> Asset(int pCategory, int pId, int pClips, float pSeconds = 0.2f)
    {
        // The asset is only created here. A test that looks it up by category and id has to
        // register it first.
        auto asset = std::make_shared<TestClip>(pCategory, pId, engine::Ref<CSoundManagerBase>(manager));
        for (int i = 0; i < pClips; ++i)
            asset->clips.push_back(Clip("c" + std::to_string(i), pSeconds));
        return asset;
    }
};
} // namespace

TEST(CAudioClipRoot, ClipChoiceRules)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
    {
        // Seeding makes every run repeatable, and 40 seeds give the random choice many chances to
        // break a rule.
        engine::Random::InitState(static_cast<int>(seed));
        for (int count : {1, 2, 3, 5})
        {
            TestMusic asset(1);
            for (int i = 0; i < count; ++i)
                asset.clips.push_back(Clip("clip" + std::to_string(i), 1.0f));
            // Remembered before the first pick, so the comparison is with the configured front
            // clip even if picking changes the list.
            const auto front = asset.clips.front();
            std::vector<std::shared_ptr<engine::AudioClip>> picks;
            for (int i = 0; i < 12; ++i)
                picks.push_back(asset.GetClip());
            if (count == 1)
            {
                for (const auto& p : picks)
                    EXPECT_EQ(p, front);
                // A single clip has to repeat, so the rules about the first pick and about repeats
                // do not apply to it.
                continue;
            }
            EXPECT_NE(picks.front(), front) << "the configured front clip is never first (" << count << " clips)";
            for (std::size_t i = 1; i < picks.size(); ++i)
            {
                EXPECT_NE(picks[i], picks[i - 1]) << "twice in a row with " << count << " clips";
                if (count == 2)
                {
                    // Never repeating with two clips leaves only strict alternation, and as the
                    // front clip cannot be first the sequence is clip1, clip0, clip1 and so on.
                    EXPECT_EQ(picks[i], picks[i % 2]) << "two clips alternate";
                }
            }
        }
    }
    TestMusic empty(1);
    EXPECT_EQ(empty.GetClip(), nullptr);
}

TEST(CSoundManagerBase, VolumeMappingInDecibels)
{
    struct Case
    {
        float linear, decibels;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The mapping is 20 * log10(linear), held between -80 and 0: 0.5 gives -6.02, 1e-6 would give
    // -120 but stops at -80, and 2 would give +6.02 but stops at 0. Zero, negative numbers and NaN
    // have no usable logarithm and count as silence.
    for (const Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.1f, -20.0f}, Case{0.0f, -80.0f},
                         Case{-0.5f, -80.0f}, Case{nan, -80.0f}, Case{1e-6f, -80.0f}, Case{2.0f, 0.0f}})
    {
        const float db = CSoundManagerBase::LinearToDecibels(c.linear);
        EXPECT_FALSE(std::isnan(db)) << c.linear;
        EXPECT_NEAR(db, c.decibels, 1e-3f) << c.linear;
    }
    // 10^(-80/20) is 0.0001, so a volume of zero does not come back as exactly zero.
    EXPECT_NEAR(CSoundManagerBase::DecibelsToLinear(-80.0f), 0.0001f, 1e-9f) << "silence reads back as 0.0001";
    EXPECT_NEAR(CSoundManagerBase::DecibelsToLinear(-6.0206f), 0.5f, 1e-4f);

    Rig rig;
    float value = 1.0f;
    for (const Case c : {Case{0.0f, -80.0f}, Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}})
    {
        rig.manager->SetVolume("MasterVolume", c.linear);
        // SetVolume takes a linear value but GetVolume hands back decibels, so the two are not
        // symmetrical.
        ASSERT_TRUE(rig.manager->GetVolume("MasterVolume", value));
        EXPECT_NEAR(value, c.decibels, 1e-3f);
    }
    EXPECT_FALSE(rig.manager->GetVolume("Nothing", value));
}

TEST(CSoundManagerBase, RegistrationKeepsTheFirstAssetAndPreloadsIt)
{
    vmtest::TempDir dir;
    const std::vector<float> samples(100, 0.25f);
    ASSERT_TRUE(engine::wav::Write16(dir / "a.wav", samples, 1, 8000));
    Rig rig;
    auto first = rig.Asset(1, 7, 0);
    auto second = rig.Asset(1, 7, 0);
    first->clips.push_back(engine::AudioClip::LoadWav(dir / "a.wav"));
    second->clips.push_back(engine::AudioClip::LoadWav(dir / "a.wav"));
    // Both clips are unloaded by hand, so a Loaded state further down can only come from
    // registration.
    first->clips[0]->UnloadAudioData();
    second->clips[0]->UnloadAudioData();
    rig.manager->Init(rig.manager);
    rig.manager->RegisterClip(first);
    rig.manager->RegisterClip(second);
    EXPECT_EQ(rig.manager->GetClip(1, 7), first);
    EXPECT_EQ(first->clips[0]->loadState(), engine::AudioDataLoadState::Loaded);
    EXPECT_EQ(second->clips[0]->loadState(), engine::AudioDataLoadState::Unloaded) << "the second is not preloaded";

    engine::log::ScopedCapture log;
    // The category is looked up before the id, and each has its own message: category 2 does not
    // exist at all, while category 1 exists but has no id 8.
    EXPECT_EQ(rig.manager->GetClip(2, 7), nullptr);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Požadovaná kategorie 2 nebyla nalezena"));
    EXPECT_EQ(rig.manager->GetClip(1, 8), nullptr);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Požadované id clipu 8 nebylo nalezeno"));
}

TEST(CSoundManagerBase, ObserversRegisterTheirAssetsWhenTheyWake)
{
    struct Observer : CAudioObserverBase
    {
        engine::Ref<CSoundManagerBase> manager;
        engine::Ref<CSoundManagerBase> GetManager() const override { return manager; }
    };
    Rig rig;
    rig.manager->Init(rig.manager);
    auto go = engine::GameObject::Create("observer");
    // Deactivated before the component is added, because the observer registers when it wakes and
    // its manager and clips are not set yet. Switching the object on later is what triggers the
    // registration.
    go->SetActive(false);
    auto observer = go->AddComponent<Observer>();
    observer->manager = rig.manager;
    observer->clips = {rig.Asset(6, 3, 1), rig.Asset(6, 4, 1)};
    EXPECT_EQ(rig.manager->GetClip(6, 3), nullptr);
    go->SetActive(true);
    EXPECT_EQ(rig.manager->GetClip(6, 3), observer->clips[0]);
    EXPECT_EQ(rig.manager->GetClip(6, 4), observer->clips[1]);
}

TEST(CAudioHandleBase, ReusesIdleSourcesPerCategoryAndId)
{
    Rig rig;
    rig.manager->Init(rig.manager);
    rig.manager->RegisterClip(rig.Asset(1, 2, 1, 0.2f));
    rig.manager->RegisterClip(rig.Asset(1, 3, 1, 0.2f));
    auto object = engine::GameObject::Create("player");
    TestHandle handle(object, rig.manager);

    // The two flags are loop and then 2D: the third argument sets the source's loop, and a true
    // fourth argument gives a spatialBlend of 0.
    const auto a = handle.PlaySound(1, 2, false, false);
    const auto b = handle.PlaySound(1, 2, false, false);
    // No frame runs between the three plays, so the earlier sources are still busy and each call
    // has to add a new one.
    const auto c = handle.PlaySound(1, 2, false, false);
    EXPECT_TRUE(a && b && c);
    EXPECT_FALSE(a == b || b == c || a == c) << "overlapping plays need their own sources";
    const auto other = handle.PlaySound(1, 3, false, true);
    EXPECT_FALSE(other == a) << "another id has its own list";
    EXPECT_EQ(other->spatialBlend, 0.0f);
    EXPECT_EQ(a->spatialBlend, 1.0f);
    EXPECT_EQ(handle.Sources().at(1).at(2).size(), 3u);

    // The clips last 0.2 s, so all three sources are idle after 0.5 s and the first in the list is
    // taken again, leaving the count at 3.
    rig.runner.RunSeconds(0.5f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(handle.PlaySound(1, 2, true, false) == a) << "after all ended the first is reused";
    EXPECT_TRUE(a->loop);
    EXPECT_EQ(handle.Sources().at(1).at(2).size(), 3u);

    engine::log::ScopedCapture log;
    const auto silent = handle.PlaySound(4, 1, false, false);
    EXPECT_TRUE(silent) << "a missing asset still gets its source";
    EXPECT_FALSE(silent->isPlaying());
    // The lookup stops at the missing category, so there is one error and not a second one about
    // the id.
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
}

TEST(CSoundManagerBase, SharedPoolPlaysInterfaceSoundsOnIdleSources)
{
    Rig rig;
    rig.manager->Init(rig.manager);
    auto click = rig.Asset(6, 4, 1, 0.1f);
    // Both numbers of the pair are equal, so the pitch is known in advance whatever is chosen
    // between them.
    click->pitch = {1.5f, 1.5f};
    rig.manager->PlaySound(click, true, false);
    // The first play is still running, so the shared pool has to grow to two sources.
    rig.manager->PlaySound(click, true, false);
    ASSERT_EQ(rig.manager->sharedSources().size(), 2u);
    EXPECT_EQ(rig.manager->sharedSources()[0]->gameObject(), rig.manager->sourcesFolder());
    EXPECT_EQ(rig.manager->sourcesFolder()->name(), "Persistent sound folder");
    EXPECT_EQ(rig.manager->sharedSources()[0]->pitch, 1.5f) << "the asset's own pitch";
    rig.runner.RunSeconds(0.3f);
    // Both sounds have ended by now, so the first source is used again. The extra argument
    // replaces the asset's own pitch of 1.5.
    rig.manager->PlaySound(click, true, false, 0.5f);
    EXPECT_EQ(rig.manager->sharedSources().size(), 2u);
    EXPECT_EQ(rig.manager->sharedSources()[0]->pitch, 0.5f);
}

TEST(CSoundManagerBase, MusicSwitchesClipsAtTheirLengthWithoutEnd)
{
    Rig rig;
    auto music = std::make_shared<TestMusic>(1);
    music->clips = {Clip("ten", 10.0f), Clip("twenty", 20.0f)};
    // The empty entry makes Init log an error, but the valid asset beside it still has to be
    // usable.
    rig.manager->musicClips = {music, nullptr};
    engine::log::ScopedCapture log;
    rig.manager->Init(rig.manager);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "V prefabu BaseGame chybí reference na music clipy!"));

    const auto source = rig.manager->musicInfo().musicSource;
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->ignoreListenerPause);
    // With game time stopped, the switches can only happen if the music is timed by the unscaled
    // clock.
    engine::Time::SetTimeScale(0.0f); // music runs on real time
    rig.manager->PlayMusic(1);
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name(), "twenty") << "never the front clip first";
    struct Switch
    {
        std::string clip;
        float at;
    };
    std::vector<Switch> switches;
    std::string last = source->clip->name();
    const float start = engine::Time::unscaledTime();
    // The clips alternate at 20, 30, 50 and 60 s. The next switch would be at 80 s, after the 70 s
    // simulated here, so exactly four are seen.
    for (int frame = 0; frame < 1400; ++frame) // 70 s
    {
        rig.runner.Step();
        if (source->clip->name() != last)
        {
            last = source->clip->name();
            switches.push_back({last, engine::Time::unscaledTime() - start});
        }
    }
    ASSERT_EQ(switches.size(), 4u);
    EXPECT_EQ(switches[0].clip, "ten");
    // A switch is noticed on a frame boundary, so it may be one 0.05 s step late; the tolerance is
    // just above that.
    EXPECT_NEAR(switches[0].at, 20.0f, 0.051f);
    EXPECT_EQ(switches[1].clip, "twenty");
    EXPECT_NEAR(switches[1].at, 30.0f, 0.051f);
    EXPECT_EQ(switches[2].clip, "ten");
    EXPECT_NEAR(switches[2].at, 50.0f, 0.051f);
    EXPECT_EQ(switches[3].clip, "twenty");
    EXPECT_NEAR(switches[3].at, 60.0f, 0.051f);
    EXPECT_TRUE(source->isPlaying());

    // Cleared so that the count covers only the two invalid ids and not the error from Init.
    log.Clear();
    rig.manager->PlayMusic(0);
    rig.manager->PlayMusic(9);
    EXPECT_EQ(log.Count(engine::log::Level::Error), 2u);
    rig.runner.Step();
    EXPECT_TRUE(source->isPlaying()) << "an invalid id leaves the music playing";
    rig.manager->StopMusic();
    // Longer than the longest clip, 20 s, so a switch still pending after StopMusic would start
    // the music again within this time.
    rig.runner.RunSeconds(25.0f);
    EXPECT_FALSE(source->isPlaying());
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST(CSoundManagerBase, PauseSparesMusicAndAssetsThatIgnoreIt)
{
    Rig rig;
    auto music = std::make_shared<TestMusic>(1);
    music->clips = {Clip("song", 30.0f)};
    rig.manager->musicClips = {music};
    rig.manager->Init(rig.manager);
    // Five seconds outlast the two simulated below, so a time that stands still means paused and
    // not finished.
    auto plain = rig.Asset(1, 1, 1, 5.0f);
    auto spared = rig.Asset(1, 2, 1, 5.0f);
    spared->ignorePause = true;
    rig.manager->RegisterClip(plain);
    rig.manager->RegisterClip(spared);
    TestHandle handle(engine::GameObject::Create("emitter"), rig.manager);
    const auto a = handle.PlaySound(1, 1, false, true);
    const auto b = handle.PlaySound(1, 2, false, true);
    rig.manager->PlayMusic(1);
    // Called before any frame has run, so the ordinary sound is held at 0 while the spared one and
    // the music each move on by a second.
    rig.manager->PauseAllSounds();
    rig.runner.RunSeconds(1.0f);
    EXPECT_NEAR(a->time(), 0.0f, 1e-4f) << "paused";
    EXPECT_NEAR(b->time(), 1.0f, 0.06f);
    EXPECT_NEAR(rig.manager->musicInfo().musicSource->time(), 1.0f, 0.06f);
    rig.manager->ResumeAllSounds();
    rig.runner.RunSeconds(1.0f);
    // The source goes on from where it was paused: only the second after resuming counts, not the
    // two since it was started.
    EXPECT_NEAR(a->time(), 1.0f, 0.06f);
}

TEST(CAudioClipBase, PlayConfiguresTheSourceAndCopiesCurveTemplates)
{
    Rig rig;
    auto markerObject = engine::GameObject::Create("curve");
    auto templateSource = markerObject->AddComponent<engine::AudioSource>();
    const auto curve = engine::AnimationCurve::Linear(0, 1, 1, 0.25f);
    templateSource->SetCustomCurve(engine::AudioSourceCurveType::CustomRolloff, curve);
    auto marker = markerObject->AddComponent<TestCurveMarker>();
    // This marker has no AudioSource to copy a curve from, so Init logs an error for it. It shares
    // id 1 with the proper marker, whose curve must stay in use.
    auto bare = engine::GameObject::Create("bare")->AddComponent<TestCurveMarker>();
    rig.manager->customCurves = {marker, bare};
    engine::log::ScopedCapture log;
    rig.manager->Init(rig.manager);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Na objektu bare neneí audiosource"));

    auto group = rig.mixer->AddGroup("Effects");
    auto asset = std::make_shared<TestClip>(5, 6, engine::Ref<CSoundManagerBase>(rig.manager), 1);
    asset->clips = {Clip("hit", 1.0f)};
    asset->volume = {0.4f, 0.4f};
    asset->pitch = {1.2f, 1.2f};
    // The source has the opposite flag, so switching reverb off in the asset has to set
    // bypassReverbZones to true.
    asset->useReverb = false;
    asset->group = group;
    auto target = engine::GameObject::Create("target")->AddComponent<engine::AudioSource>();
    // Disabled on purpose: Play has to enable the source itself before it can sound.
    target->SetEnabled(false);
    // The flags here are 2D and then loop, the reverse of the handle's PlaySound: false gives a
    // spatialBlend of 1 and true makes the source loop.
    asset->Play(target, false, true);
    EXPECT_TRUE(target->enabled());
    EXPECT_TRUE(target->isPlaying());
    EXPECT_EQ(target->rolloffMode, engine::AudioRolloffMode::Custom);
    EXPECT_EQ(target->GetCustomCurve(engine::AudioSourceCurveType::CustomRolloff), curve);
    EXPECT_EQ(target->outputAudioMixerGroup, group);
    EXPECT_EQ(target->spatialBlend, 1.0f);
    EXPECT_TRUE(target->loop);
    EXPECT_FLOAT_EQ(target->volume, 0.4f);
    EXPECT_FLOAT_EQ(target->pitch, 1.2f);
    EXPECT_TRUE(target->bypassReverbZones);
    EXPECT_FALSE(target->playOnAwake);

    log.Clear();
    asset->CopyAudioSource(2, target);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Nepodařilo se načíst custom kurvu s id 2"));
    asset->CopyAudioSource(0, target);
    // The count is still 1 from the unknown id 2, so asking for curve 0 added no error.
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1u) << "curve id 0 is no curve";
}
