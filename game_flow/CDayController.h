#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "gamecore/CSceneComponent.h"
#include "game_flow/EMusic.h"
#include "game_flow/ESoundCat.h"
#include "game_flow/EWeatherType.h"
#include "world/EBiomeType.h"
#include "world/services/IDayController.h"

namespace engine
{
class Material;
class Text;
} // namespace engine

class CSun;

/// The world clock: day or night, the day count, the seconds of the current cycle, and the actions run
/// at planned game times (hunger, regeneration). A cycle of totalSeconds real seconds is 86400 game
/// seconds. It blends fog, ambient light, the chunk light map, the sky and the sun between day and night
/// and under weather, picks the music by biome and weather, and writes the clock on the HUD.
class CDayController : public CSceneComponent, public IDayController
{
public:
    using SDayAction = IDayController::SDayAction;

    enum class Transition : std::int32_t
    {
        Unknown = 0,
        NightToDay = 1,
        DayToNight = 2,
    };

    static constexpr float C_GAME_SECONDS_PER_DAY = 86400.0f;
    /// Hunger every 40 game minutes, regeneration every 10, the help pack at 09:00 of day 1.
    static constexpr float C_HUNGER_PERIOD = 2400.0f;
    static constexpr float C_REGENERATION_PERIOD = 600.0f;
    static constexpr float C_HELP_PACK_TIME = 32400.0f;
    static constexpr float C_HELP_PACK_PERIOD = 86400.0f;
    /// Minutes of the day where dawn and dusk begin and end.
    static constexpr int dayStartAnimStartMins = 300;
    static constexpr int dayStartAnimEndMins = 420;
    static constexpr int nightStartAnimStartMins = 1140;
    static constexpr int nightStartAnimEndMins = 1260;
    /// Weather light blend moved per frame, whatever the frame time, and how close counts as there.
    static constexpr float C_BLEND_STEP = 0.001f;
    static constexpr float C_BLEND_EPSILON = 0.01f;
    static constexpr const char* C_LIGHT_MAP = "_LightMap";
    static constexpr const char* C_SKY_BLEND = "_Blend";

    std::vector<SDayAction> actions;
    bool day = true;
    /// Real seconds of one cycle (day 600 + night 600 x 10 / 14).
    float totalSeconds = 0.0f;
    /// Real seconds since midnight of the current cycle.
    float cycleSeconds = 0.0f;
    int days = 1;
    float dayRealSecondsDuration = 600.0f;
    float nightRealSecondsDuration = 0.0f;
    float dayStartSeconds = 0.0f;
    float nightStartSeconds = 0.0f;
    int midnightPassed = 0;

    EWeatherType actualWeather = EWeatherType::Nothing;
    EWeatherType nextWeather = EWeatherType::Nothing;
    /// Weather light blend: 0 full day light .. 1 full night.
    float blendDeltaActual = 0.0f;
    float blendDeltaTarget = 0.1f;
    EBiomeType actualBiome = EBiomeType::None;
    EMusic actualMusic = EMusic::None;

    // Set by the scene.
    std::shared_ptr<engine::Material> skybox;
    std::shared_ptr<engine::Material> chunkMaterial;
    std::shared_ptr<engine::Material> chunkTransparentMaterial;
    engine::Ref<engine::Text> uiText;
    engine::Ref<CSun> sun;
    /// Fog by day and by night (0..1 colour channels).
    engine::Color FogColorDay{178.0f / 255.0f, 205.0f / 255.0f, 215.0f / 255.0f, 1.0f};
    engine::Color FogColorNight{9.0f / 255.0f, 7.0f / 255.0f, 17.0f / 255.0f, 1.0f};
    float ambientDayIntensity = 1.0f;
    float ambientNightIntensity = 0.2f;

    void Awake() override;
    void Start() override;
    /// Advances time, runs the planned actions, blends light and writes the clock (only while switched on
    /// and not paused).
    void Update() override;
    /// Leaves the shared materials in full day, so every game scene starts from day.
    void OnDestroy() override;
    /// One step of pDeltaTime real seconds.
    void Step(float pDeltaTime);

    void Init(float pSeconds, bool pIsDay, int pDayCount, const std::vector<SDayAction>* pActions) override;
    void StartTimer();
    void StopTimer();

    /// Fog, ambient, light map, sky and sun for a darkness of pDelta (0 full day .. 1 full night).
    void SetEnvironmentValues(float pDelta, Transition pTransition);
    /// The weather the light blends to: a little darker for none, darker for rain, full day for snow.
    void SetWeather(EWeatherType pWeather);
    /// The biome under the player, every frame: changes the music when the biome or its music changed.
    void SetBiome(EBiomeType pBiome) override;
    /// The music of a biome under the coming weather; remembered as actualMusic.
    EMusic GetMusic(EBiomeType pBiome);
    EMusic GetActualMusic() { return GetMusic(actualBiome); }
    engine::Vector2 GetCurrentLightMapOffset() const { return day ? engine::Vector2(-0.5f, 0.0f) : engine::Vector2(); }
    static engine::Vector2 GetLightMapOffset(float pDelta) { return {(pDelta - 1.0f) * 0.5f, 0.0f}; }
    void OnLanguageChange();

    float seconds() const override { return cycleSeconds; }
    bool isDay() const override { return day; }
    bool isNight() const { return !day; }
    int dayCount() const override { return days; }
    const std::vector<SDayAction>& plannedActions() const override { return actions; }

    /// Time of day in game seconds.
    float timeSpan() const { return cycleSeconds * C_GAME_SECONDS_PER_DAY / totalSeconds; }
    /// Game seconds since day 1's midnight: the scale the planned actions are timed in.
    float timeSpanAll() const
    {
        return (cycleSeconds + totalSeconds * static_cast<float>(midnightPassed)) * C_GAME_SECONDS_PER_DAY /
               totalSeconds;
    }
    /// The day or night text.
    const std::string& dayStage() const { return day ? dayCache : nightCache; }
    /// Share of the current day or night that has passed (a night after midnight counts from the evening).
    float dayStagePercentage() const;
    /// "07:01 第1天": the clock as the HUD shows it.
    std::string ClockText() const;

private:
    void PlanDefaultActions();
    void OnNightStart();
    void OnDayStart();
    /// Plays the music, or stops it for None.
    void PlayMusic(EMusic pMusic);
    void PlayAmbient(EAmbientSound pSound);
    /// Game minutes since midnight of a time of day in game seconds.
    static int MinuteOfDay(float pGameSeconds);

    std::string dayCache;
    std::string nightCache;
    /// Game minute of the day of the last clock text; a zero time span before the first, so 07:00 of a
    /// new world keeps the label until 07:01.
    int lastUiMinute = 0;
};
