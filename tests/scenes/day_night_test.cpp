// Day, night, weather and game sound: the clock's light and music through the "MainGame" scene, and the
// clock, sun, torch, weather and sound classes on small fixtures.
#include <gtest/gtest.h>

#include "MainGameFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "blocks/CConfigBlocks.h"
#include "blocks/CSpriteCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game_flow/CAudioClip.h"
#include "game_flow/CAudioHandle.h"
#include "game_flow/CDayController.h"
#include "game_flow/CGameController.h"
#include "game_flow/CGameSettings.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CSun.h"
#include "game_flow/CVennmoor.h"
#include "game_flow/CWeatherController.h"
#include "gamecore/Layer.h"
#include "player/CPlayerManager.h"
#include "scenes/SceneRegistry.h"
#include "scenes/game/MainGameScene.h"
#include "world/CTorchLight.h"

using engine::Color;
using engine::Ref;

namespace
{
using Transition = CDayController::Transition;

// A clock on its own object, started as the scene starts it: 07:00 of day 1, switched off.
struct SClock
{
    // Declared first, so it is built before the objects below are created and destroyed after the
    // references to them.
    engine::TestRunner runner;
    Ref<CDayController> day;
    // Blank materials that stand for the chunks and the sky; the tests read the clock's output
    // back from them as the _LightMap offset and the _Blend value.
    std::shared_ptr<engine::Material> chunk = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> sky = std::make_shared<engine::Material>();
    Ref<engine::Text> label;

    // RenderSettings is global and would carry light over from an earlier test, so it is reset
    // first. Start is called by hand once the fields are filled, and the tests then move the clock
    // with Step instead of running frames.
    SClock()
    {
        engine::RenderSettings::Reset();
        day = engine::GameObject::Create("Day")->AddComponent<CDayController>();
        day->chunkMaterial = chunk;
        day->skybox = sky;
        day->ambientDayIntensity = 0.8f;
        day->ambientNightIntensity = 0.2f;
        label = engine::GameObject::Create("Clock")->AddComponent<engine::Text>();
        day->uiText = label;
        day->Start();
    }

    /// Real seconds of a time of day, plus half a game minute so rounding never drops a minute.
    float At(int pHour, int pMinute) const
    {
        // With a cycle of about 1028.6 real seconds, 07:01 is 421.5 game minutes, or 25290 game
        // seconds, which gives about 301.1 real seconds. One game minute lasts about 0.71 real
        // seconds.
        return (static_cast<float>(pHour * 60 + pMinute) + 0.5f) * 60.0f * day->totalSeconds / 86400.0f;
    }

    // 0 is full day and 1 is full night.
    float Blend() const { return sky->GetFloat("_Blend"); }
};
} // namespace

TEST(DayClock, DawnAndDuskBlendTheLightBetweenDayAndNight)
{
    struct SCase
    {
        int hour, minute;
        bool isDay;
        float blend;
        Transition transition;
    };
    // Dawn runs from 05:00 to 07:00 and dusk from 19:00 to 21:00, 120 minutes each: at 06:30 a
    // quarter of the night is left, at 20:59 119 minutes have passed. The day flag does not change
    // until a transition is over. The half minute added by At would shift the blend by 0.004, far
    // beyond the tolerance, so the blend has to go by whole minutes.
    const SCase cases[] = {
        {5, 0, false, 1.0f, Transition::NightToDay},  {6, 0, false, 0.5f, Transition::NightToDay},
        {6, 30, false, 0.25f, Transition::NightToDay}, {19, 0, true, 0.0f, Transition::DayToNight},
        {20, 0, true, 0.5f, Transition::DayToNight},   {20, 59, true, 119.0f / 120.0f, Transition::DayToNight},
    };
    for (const SCase& c : cases)
    {
        SClock clock;
        clock.day->Init(clock.At(c.hour, c.minute), c.isDay, 1, nullptr);
        // A step of no length applies the light without moving the time.
        clock.day->Step(0.0f);
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        EXPECT_NEAR(clock.Blend(), c.blend, 1e-4f);
        // The offset runs from -0.5 by day to 0 at night; a blend of 0.25 gives -0.375.
        EXPECT_NEAR(clock.chunk->GetTextureOffset("_LightMap").x, (c.blend - 1.0f) * 0.5f, 1e-4f);
        // The ambient level falls from 0.8 by day to 0.2 at night, so a blend of 0.25 gives 0.65.
        const float i = 0.8f + c.blend * (0.2f - 0.8f);
        const Color ambient = engine::RenderSettings::ambientSkyColor;
        EXPECT_NEAR(ambient.r, i, 1e-4f);
        // Dawn lifts the blue and dusk lowers the green. At 06:30 the blue would be 1.3 x 0.65 =
        // 0.845 and is capped at 0.8; at 20:00 the green is 0.5 / 1.3, about 0.385, still above
        // its floor of 0.1.
        if (c.transition == Transition::NightToDay)
            EXPECT_NEAR(ambient.b, std::min(1.3f * i, 0.8f), 1e-4f);
        else
            EXPECT_NEAR(ambient.g, std::max(i / 1.3f, 0.1f), 1e-4f);
        const Color fog = engine::RenderSettings::fogColor;
        EXPECT_NEAR(fog.r, clock.day->FogColorDay.r + (clock.day->FogColorNight.r - clock.day->FogColorDay.r) * c.blend,
                    1e-4f);
    }
}

TEST(DayClock, MiddayLeavesTheLightToTheWeatherBlend)
{
    SClock clock;
    clock.day->Init(clock.At(12, 0), true, 1, nullptr);
    // A value the clock would not produce by itself here, so finding it unchanged shows that a
    // midday step without new weather leaves the material alone.
    clock.sky->SetFloat("_Blend", 0.33f);
    clock.day->Step(0.0f);
    EXPECT_FLOAT_EQ(clock.Blend(), 0.33f);

    // Rain darkens the day toward 0.4 one step of 0.001 a frame, whatever the frame time.
    clock.day->SetWeather(EWeatherType::Rain);
    // The long step of 5 seconds must move the blend no further than a short one. The result is
    // 0.001 and not 0.331, so the blend continues from the controller's own value, not from what
    // the material holds.
    clock.day->Step(5.0f);
    EXPECT_NEAR(clock.Blend(), 0.001f, 1e-6f);
    int frames = 1;
    // The count starts at 1 for the step already taken, and the limit of 1000 ends the loop if the
    // weather never settles. Steps of no length keep the clock at midday.
    while (clock.day->actualWeather != EWeatherType::Rain && frames < 1000)
    {
        clock.day->Step(0.0f);
        ++frames;
    }
    // 0.001 a frame until within 0.01 of 0.4, then one frame to settle.
    EXPECT_NEAR(frames, 391, 2);
    // The blend stops where it came within 0.01 of the target, at about 0.39, and is not snapped
    // to 0.4.
    EXPECT_NEAR(clock.day->blendDeltaActual, 0.39f, 2e-3f);
    EXPECT_FLOAT_EQ(clock.Blend(), clock.day->blendDeltaActual);
    // Snow blends back to full day light.
    clock.day->SetWeather(EWeatherType::Snow);
    // The target changes as soon as the weather is set, without a step; only the visible blend
    // takes its time.
    EXPECT_FLOAT_EQ(clock.day->blendDeltaTarget, 0.0f);
    clock.day->SetWeather(EWeatherType::Nothing);
    EXPECT_FLOAT_EQ(clock.day->blendDeltaTarget, 0.1f);
}

TEST(DayClock, TheClockTextChangesWithTheGameMinute)
{
    SClock clock;
    // A new world's 07:00: the last text had minute 00, so nothing is written until 07:01.
    clock.day->Step(0.0f);
    EXPECT_EQ(clock.label->text(), "");
    clock.day->cycleSeconds = clock.At(7, 1);
    clock.day->Step(0.0f);
    EXPECT_EQ(clock.label->text(), "07:01 第1天");
    // The marker would be overwritten if the text were set again within the same minute.
    clock.label->SetText("kept");
    clock.day->Step(0.0f);
    EXPECT_EQ(clock.label->text(), "kept");
    clock.day->cycleSeconds = clock.At(23, 59);
    clock.day->Step(0.0f);
    EXPECT_EQ(clock.label->text(), "23:59 第1天");
}

TEST(DayClock, TheNightBeginsAfterNineAndTheNextDayAfterSeven)
{
    SClock clock;
    // The 14 hours from 07:00 to 21:00 take 600 real seconds; at the same rate the ten night hours
    // take 600 x 10 / 14, about 428.6.
    EXPECT_NEAR(clock.day->totalSeconds, 600.0f + 6000.0f / 14.0f, 1e-3f);
    clock.day->Init(clock.At(20, 59), true, 1, nullptr);
    // Stepping by the difference of two At values moves exactly one game minute and keeps the half
    // minute of margin, so the clock stands at 21:00:30.
    clock.day->Step(clock.At(21, 0) - clock.At(20, 59));
    EXPECT_TRUE(clock.day->isNight());
    EXPECT_NEAR(clock.Blend(), 1.0f, 1e-4f);
    // Past midnight the seconds wrap and count a midnight; the day comes back after 07:00 as day 2.
    clock.day->Step(clock.day->totalSeconds - clock.At(21, 0) + clock.At(6, 59));
    // The step ends at a full cycle plus 06:59, so the wrap has to keep the remainder: restarting
    // at zero would leave the one-minute step below far from 07:00.
    EXPECT_TRUE(clock.day->isNight());
    EXPECT_EQ(clock.day->midnightPassed, 1);
    clock.day->Step(clock.At(7, 0) - clock.At(6, 59));
    EXPECT_TRUE(clock.day->isDay());
    // Midnight has its own counter; the day number shown to the player is checked once the morning
    // has come.
    EXPECT_EQ(clock.day->dayCount(), 2);
    EXPECT_NEAR(clock.Blend(), 0.0f, 1e-4f);
}

TEST(DayClock, MusicFollowsTheBiomeAndTheComingRain)
{
    SClock clock;
    struct SCase
    {
        EBiomeType biome;
        EWeatherType weather;
        EMusic music;
    };
    // Desert and Tundra keep their own choice whatever falls there, Tundra being silent. Only
    // Field turns to the rain music; None and All stay with Forest even in rain.
    const SCase cases[] = {
        {EBiomeType::Desert, EWeatherType::Nothing, EMusic::Desert}, {EBiomeType::Desert, EWeatherType::Rain, EMusic::Desert},
        {EBiomeType::Tundra, EWeatherType::Snow, EMusic::None},      {EBiomeType::Field, EWeatherType::Nothing, EMusic::Forest},
        {EBiomeType::Field, EWeatherType::Rain, EMusic::Rain},       {EBiomeType::Field, EWeatherType::Snow, EMusic::Forest},
        {EBiomeType::None, EWeatherType::Rain, EMusic::Forest},      {EBiomeType::All, EWeatherType::Nothing, EMusic::Forest},
    };
    for (const SCase& c : cases)
    {
        // No step runs after this, so the music follows the weather that was announced and not the
        // light that is still blending toward it.
        clock.day->SetWeather(c.weather);
        // Called before SetBiome to show that the answer depends on the biome passed in. It is
        // more than a query: it also stores the result in actualMusic.
        EXPECT_EQ(clock.day->GetMusic(c.biome), c.music) << static_cast<int>(c.biome);
        EXPECT_EQ(clock.day->actualMusic, c.music);
        clock.day->SetBiome(c.biome);
        EXPECT_EQ(clock.day->actualBiome, c.biome);
        EXPECT_EQ(clock.day->GetActualMusic(), c.music);
    }
}

TEST(DayClock, TheSunDimsWithTheNightAndGoesOutInIt)
{
    engine::TestRunner runner;
    Ref<engine::GameObject> object = engine::GameObject::Create("Sun");
    Ref<engine::Light> light = object->AddComponent<engine::Light>();
    Ref<CSun> sun = object->AddComponent<CSun>();
    sun->sunLight = light;
    sun->intensity = 1.2f;
    // The intensity is 1.2 x (1 - delta), so half the night leaves 0.6. At zero the light is
    // switched off as well, not just left dark.
    for (const auto& [delta, intensity, on] :
         {std::tuple{0.0f, 1.2f, true}, std::tuple{0.5f, 0.6f, true}, std::tuple{1.0f, 0.0f, false}})
    {
        sun->SetIntensity(delta);
        EXPECT_NEAR(sun->Intensity(), intensity, 1e-5f);
        EXPECT_EQ(light->enabled(), on) << delta;
    }
    // A quarter of a cycle turns the sun a quarter round the orbit's centre.
    sun->height = 10.0f;
    object->transform()->SetPosition({100.0f, 10.0f, 0.0f});
    sun->relativeDistance = {100.0f, 0.0f, 0.0f};
    // At 0.36 degrees a second, 250 seconds make 90 degrees. The sun starts 100 to the side of the
    // centre (0, 10, 0) and so ends 100 above it, at y 110.
    sun->speed = 360.0f / 1000.0f;
    sun->Move(250.0f);
    EXPECT_NEAR(object->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(object->transform()->position().y, 110.0f, 1e-3f);
}

TEST(TorchLight, ATorchDimsAsTheSkyBrightensEveryHalfSecond)
{
    // Four frames make half a second, and 0.125 is exact in binary, so no rounding builds up to
    // move a refresh to another frame.
    engine::TestRunner runner(0.125f);
    engine::RenderSettings::Reset();
    Ref<engine::GameObject> object = engine::GameObject::Create("Torch");
    Ref<engine::Light> light = object->AddComponent<engine::Light>();
    Ref<CTorchLight> torch = object->AddComponent<CTorchLight>();
    torch->pointLight = light;
    torch->SetIntensity(2.0f);
    // The torch has full intensity up to a sky red of 0.1 and none at 0.8, linear in between: 2 x
    // (0.8 - 0.45) / 0.7 = 1 and 2 x (0.8 - 0.24) / 0.7 = 1.6.
    const std::pair<float, float> cases[] = {{0.1f, 2.0f}, {0.8f, 0.0f}, {0.45f, 1.0f}, {0.24f, 1.6f}};
    for (const auto& [red, intensity] : cases) EXPECT_NEAR(torch->IntensityUnderSky(red), intensity, 1e-4f) << red;

    // Lit at once under the sky it was enabled under, then every half second.
    EXPECT_NEAR(light->intensity, torch->IntensityUnderSky(engine::RenderSettings::ambientSkyColor.r), 1e-4f);
    engine::RenderSettings::ambientSkyColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
    // Five frames, 0.625 seconds, take in one refresh. The single frame below ends at 0.75, before
    // the next one, and four more reach 1.25, past it.
    runner.RunFrames(5);
    EXPECT_NEAR(light->intensity, 2.0f, 1e-4f);
    engine::RenderSettings::ambientSkyColor = Color(0.45f, 0.45f, 0.45f, 1.0f);
    runner.RunFrames(1);
    EXPECT_NEAR(light->intensity, 2.0f, 1e-4f) << "not before the next half second";
    runner.RunFrames(4);
    EXPECT_NEAR(light->intensity, 1.0f, 1e-4f);
}

namespace
{
// A weather controller with its particles and a clock it reads, on a scripted wall clock.
struct SWeather
{
    engine::TestRunner runner;
    SClock clock;
    Ref<CWeatherController> weather;
    // The lambda given to the controller reads this field on each call, so a test moves the wall
    // clock by changing it.
    std::int64_t now = 1'000'000;

    SWeather()
    {
        Ref<engine::GameObject> object = engine::GameObject::Create("Weather");
        // Switched off while it is being filled in, so that the controller wakes with its
        // particles, periods and scripted clock already set.
        object->SetActive(false);
        weather = object->AddComponent<CWeatherController>();
        weather->rainParticles = engine::GameObject::Create("Rain")->AddComponent<engine::ParticleSystem>();
        weather->snowParticles = engine::GameObject::Create("Snow")->AddComponent<engine::ParticleSystem>();
        for (const auto& particles : {weather->rainParticles, weather->snowParticles})
        {
            // Stopped and kept from starting by themselves, so a playing system later on can only
            // be the controller's doing.
            particles->main.playOnAwake = false;
            particles->Stop();
        }
        weather->timeBetweenWeather = 100;
        // The random length comes out as exactly 30, because the upper bound is not part of the
        // range.
        weather->weatherDurationMin = 30;
        weather->weatherDurationMax = 31;
        weather->clock = [this] { return now; };
        object->SetActive(true);
        weather->dayController = clock.day;
    }
};
} // namespace

TEST(Weather, PeriodsOnTheWallClockStartAndEndTheWeatherByBiome)
{
    SWeather w;
    Ref<CWeatherController> weather = w.weather;
    // The first check only starts a period: the wake-up counts as the end of a dry spell of no length.
    w.now += 1;
    // One second is enough, since the dry spell has length 0 and a period ends only when more time
    // than its length has passed.
    weather->CheckWeatherParticles(EBiomeType::Field);
    EXPECT_EQ(weather->actualWeatherType, EWeatherType::Rain);
    EXPECT_TRUE(weather->rainParticles->isPlaying());
    EXPECT_EQ(weather->weatherDuration, 30);
    EXPECT_EQ(w.clock.day->nextWeather, EWeatherType::Rain);

    // Into the tundra while it rains: snow at once, the period goes on.
    w.now += 10;
    weather->CheckWeatherParticles(EBiomeType::Tundra);
    EXPECT_EQ(weather->actualWeatherType, EWeatherType::Snow);
    EXPECT_FALSE(weather->rainParticles->isPlaying());
    EXPECT_TRUE(weather->snowParticles->isPlaying());
    // The start is still that of the rain, so changing biome swaps the kind of weather without
    // lengthening the period.
    EXPECT_EQ(weather->weatherStarted, 1'000'001);

    // The period ends: dry for timeBetweenWeather.
    w.now = 1'000'001 + 31;
    weather->CheckWeatherParticles(EBiomeType::Tundra);
    EXPECT_EQ(weather->actualWeatherType, EWeatherType::Nothing);
    EXPECT_FALSE(weather->snowParticles->isPlaying());
    EXPECT_FALSE(weather->isWeatherOn);
    EXPECT_EQ(w.clock.day->nextWeather, EWeatherType::Nothing);
    w.now += 100;
    weather->CheckWeatherParticles(EBiomeType::Tundra);
    EXPECT_EQ(weather->actualWeatherType, EWeatherType::Nothing);
    w.now += 1;
    weather->CheckWeatherParticles(EBiomeType::Tundra);
    EXPECT_EQ(weather->actualWeatherType, EWeatherType::Snow);
    EXPECT_TRUE(weather->snowParticles->isPlaying());

    // A desert clears the weather at once.
    w.now += 1;
    // Only one second into the new snow, so it is the biome and not the end of the period that
    // clears the sky.
    weather->CheckWeatherParticles(EBiomeType::Desert);
    EXPECT_EQ(weather->actualWeatherType, EWeatherType::Nothing);
    EXPECT_FALSE(weather->snowParticles->isPlaying());
    EXPECT_EQ(w.clock.day->nextWeather, EWeatherType::Nothing);
}

TEST(Weather, HidingTheWeatherStartsTheDrySpell)
{
    SWeather w;
    // With nothing falling the length stays 0, so the check one second later can start rain at
    // once. Hidden during rain, the weather instead gets a full dry spell of 100 seconds from now.
    w.weather->HideWeather();
    EXPECT_EQ(w.weather->weatherDuration, 0) << "no weather: only the start moves";
    w.now += 1;
    w.weather->CheckWeatherParticles(EBiomeType::Field);
    w.now += 5;
    w.weather->HideWeather();
    EXPECT_EQ(w.weather->weatherStarted, w.now);
    EXPECT_EQ(w.weather->weatherDuration, 100);
    EXPECT_FALSE(w.weather->rainParticles->isPlaying());
    EXPECT_EQ(w.weather->actualWeatherType, EWeatherType::Nothing);
}

TEST(LightMap, ChunksDarkenAtNightExceptNearTorches)
{
    const auto map = MakeDayNightLightMap();
    const engine::Vector2 scale = DayNightLightMapScale();
    // The renderer reads the map at uv2 x scale + offset, uv2 being (torch light, 0.5).
    auto brightness = [&](float pDarkness, float pTorch)
    {
        // Torch light moves the lookup to the right and the darkness sets where it begins. By day
        // the offset is -0.5, so the lookup has to wrap around: clamped to the edge, it would read
        // the same pixel as a dark night at 0.
        const float u = pTorch * scale.x + CDayController::GetLightMapOffset(pDarkness).x;
        const Color c = map->GetPixelBilinear(u, 0.5f);
        return (c.r + c.g + c.b) / 3.0f;
    };
    EXPECT_GT(brightness(0.0f, 0.0f), 0.9f);
    EXPECT_LT(brightness(1.0f, 0.0f), 0.3f);
    EXPECT_GT(brightness(1.0f, 0.9f), 0.85f) << "a torch lights the night";
    // Darkness deepens smoothly with the clock and torch light always helps.
    float previous = brightness(0.0f, 0.0f);
    // Each hundredth of darkness may dim the ground by less than 0.05, so the player sees no jump;
    // the 1e-4 only absorbs rounding.
    for (int step = 1; step <= 100; ++step)
    {
        const float d = static_cast<float>(step) / 100.0f;
        const float b = brightness(d, 0.0f);
        EXPECT_LE(b, previous + 1e-4f) << d;
        EXPECT_LT(previous - b, 0.05f) << d;
        for (float torch : {0.2f, 0.5f, 0.9f}) EXPECT_GE(brightness(d, torch) + 1e-4f, b) << d << " " << torch;
        previous = b;
    }
}

TEST(GameSound, MasterVolumeIsKeptInDecibelsAndWrittenAFrameLate)
{
    engine::TestRunner runner;
    Ref<CSoundManager> sounds = engine::GameObject::Create("Sounds")->AddComponent<CSoundManager>();
    sounds->mixer = engine::AudioMixer::CreateStandard("Main");
    // Lets the manager start before the first volume is read or set.
    runner.Step();
    struct SCase
    {
        float linear, decibels, readBack;
    };
    // Half volume is 20 x log10(0.5), about -6.02 decibels. Zero has no logarithm, so silence is
    // stored as -80, which reads back as 10^(-80 / 20) = 0.0001 and not as 0.
    for (const SCase& c : {SCase{0.0f, -80.0f, 1e-4f}, SCase{0.5f, 20.0f * std::log10(0.5f), 0.5f},
                           SCase{1.0f, 0.0f, 1.0f}})
    {
        const float before = sounds->MasterVolume();
        sounds->MasterVolume(c.linear);
        // The setter only notes the value; the next frame writes it to the mixer, and the getter
        // reads the mixer.
        EXPECT_FLOAT_EQ(sounds->MasterVolume(), before) << "the same frame reads the old value";
        runner.Step();
        float stored = 1.0f;
        ASSERT_TRUE(sounds->mixer->GetFloat(CSoundManager::C_MASTER_VOLUME, stored));
        EXPECT_NEAR(stored, c.decibels, 1e-4f) << c.linear;
        EXPECT_NEAR(sounds->MasterVolume(), c.readBack, 1e-6f) << c.linear;
    }
}

namespace
{
// Adds to the loaded main scene a way to ask which music is playing, by looking at the audio
// source and not at what the clock intends.
class DayNightScene : public MainGameFixture
{
protected:
    // Returns null when there is no music source or it is not playing, so a stopped track does not
    // count as music.
    static std::shared_ptr<engine::AudioClip> MusicClip()
    {
        Ref<CSoundManager> sounds = CVennmoor::Instance()->soundManager;
        const auto& source = sounds->musicInfo().musicSource;
        return source && source->isPlaying() ? source->clip : nullptr;
    }

    // A piece of music can have several clips, so any clip of its entry is accepted, compared by
    // identity. Silence or an id without an entry gives false.
    static bool IsMusic(EMusic pMusic)
    {
        const auto clip = MusicClip();
        const auto& db = CVennmoor::Instance()->soundManager->musicInfo().db;
        const auto it = db.find(static_cast<int>(pMusic));
        if (!clip || it == db.end()) return false;
        for (const auto& c : it->second->clips)
            if (c == clip) return true;
        return false;
    }

};
} // namespace

TEST_F(DayNightScene, TheDayTurnsToNightWithLightFogAndMusic)
{
    Ref<CGameController> game = Load("Dusk");
    Ref<CDayController> day = game->dayControllerRef;
    ASSERT_TRUE(day);
    EXPECT_TRUE(day->enabled());
    ASSERT_TRUE(day->sun);
    EXPECT_TRUE(day->sun->gameObject()->activeSelf());
    EXPECT_TRUE(day->isDay());
    EXPECT_EQ(day->dayCount(), 1);
    EXPECT_TRUE(IsMusic(EMusic::Forest));
    // Fog and sky are noted while it is day, since the same global settings are read again at
    // night for comparison.
    const Color dayFog = engine::RenderSettings::fogColor;
    EXPECT_NEAR(dayFog.r, day->FogColorDay.r, 1e-4f);
    ASSERT_TRUE(engine::RenderSettings::skybox);
    const Color daySky = engine::RenderSettings::SkyColor(Color::black());

    // A new survival world plans hunger and regeneration for the first frame of play, then every 40 and
    // 10 game minutes.
    runner.Step();
    ASSERT_EQ(day->plannedActions().size(), 3u);
    const float start = 7.0f * 3600.0f;
    // Planned times are in game seconds, with 07:00 at 25200. The tolerance of 30 game seconds,
    // about 0.36 real seconds, covers the frames that ran before the planning.
    EXPECT_NEAR(day->plannedActions()[1].ActionTimeTotalSeconds, start + CDayController::C_HUNGER_PERIOD, 30.0f);
    EXPECT_NEAR(day->plannedActions()[2].ActionTimeTotalSeconds, start + CDayController::C_REGENERATION_PERIOD, 30.0f);

    // Set just short of nightfall so that the running frames cross it, and the change to night
    // goes through the scene's own update.
    day->cycleSeconds = day->nightStartSeconds - 0.2f;
    runner.RunFrames(30);
    EXPECT_TRUE(day->isNight());
    EXPECT_TRUE(IsMusic(EMusic::Night));
    EXPECT_NEAR(engine::RenderSettings::fogColor.r, day->FogColorNight.r, 1e-4f);
    EXPECT_LT(engine::RenderSettings::ambientSkyColor.r, 0.3f);
    const Color nightSky = engine::RenderSettings::SkyColor(Color::black());
    EXPECT_LT(nightSky.b, daySky.b * 0.5f);
    EXPECT_FALSE(day->sun->sunLight->enabled());
    EXPECT_NEAR(game->spriteCacheRef->chunkMaterialNonTransparent->GetTextureOffset("_LightMap").x, 0.0f, 1e-4f);
    EXPECT_NE(day->uiText->text().find("第1天"), std::string::npos);

    // Leaving puts the shared materials back into day for the next scene.
    auto chunk = game->spriteCacheRef->chunkMaterialNonTransparent;
    game->GoToMainMenu();
    runner.RunFrames(2);
    EXPECT_NEAR(chunk->GetTextureOffset("_LightMap").x, -0.5f, 1e-4f);
}

TEST_F(DayNightScene, TwoPlaysOfOneSoundUseTwoSourcesAndAFinishedOneIsReused)
{
    Ref<CGameController> game = Load("Sources");
    CAudioHandle handle(engine::GameObject::Create("Emitter"));
    Ref<engine::AudioSource> first = handle.PlaySound(EPlayerSound::BuildBlock, false, false);
    // Asked for while the first is still playing, so it needs a source of its own or it would cut
    // the first one off.
    Ref<engine::AudioSource> second = handle.PlaySound(EPlayerSound::BuildBlock, false, false);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_TRUE(first->isPlaying());
    // Another sound on the same object has its own sources.
    Ref<engine::AudioSource> other = handle.PlaySound(EOthersSound::Doors, false, false);
    EXPECT_NE(other.Get(), first.Get());
    EXPECT_NE(other.Get(), second.Get());
    // Both are free again, and the third play must take the earlier one. The list for this sound
    // therefore stays at two and grows only with plays that overlap.
    first->Stop();
    second->Stop();
    Ref<engine::AudioSource> third = handle.PlaySound(EPlayerSound::BuildBlock, false, false);
    EXPECT_EQ(third.Get(), first.Get());
    // Sources are grouped by sound category and then by id; player sounds are category 1.
    EXPECT_EQ(handle.Sources().at(1).at(static_cast<int>(EPlayerSound::BuildBlock)).size(), 2u);
}

TEST_F(DayNightScene, EverySoundIdOfTheGameHasAnAssetWithClips)
{
    Load("Assets");
    Ref<CSoundManager> sounds = CVennmoor::Instance()->soundManager;
    // Pairs of category and id, written out by hand, so a new sound has to be added here to be
    // covered. Category 5 is a list and not a range because it starts at 0 and has no 5.
    std::vector<std::pair<int, int>> ids;
    for (int i = 1; i <= 10; ++i) ids.push_back({1, i});
    for (int i = 1; i <= 15; ++i) ids.push_back({2, i});
    ids.push_back({3, 1});
    ids.push_back({3, 2});
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) ids.push_back({5, i});
    for (int i = 1; i <= 4; ++i) ids.push_back({6, i});
    for (const auto& [category, id] : ids)
    {
        const auto asset = sounds->GetClip(category, id);
        // Stops at the first missing asset, because the next line reads its clips.
        ASSERT_TRUE(asset) << category << "/" << id;
        EXPECT_FALSE(asset->clips.empty()) << category << "/" << id;
    }
    for (int music = 1; music <= 4; ++music)
    {
        const auto it = sounds->musicInfo().db.find(music);
        ASSERT_NE(it, sounds->musicInfo().db.end()) << music;
        EXPECT_EQ(it->second->clips.size(), 2u) << music;
    }
}
