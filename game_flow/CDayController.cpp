/*
 * Advances a clock held in cycleSeconds and derives from it day or night, timed actions, light,
 * music and the clock text. Awake sets the lengths, Start the boundaries and the first state, and
 * StartTimer lets the clock run. Each Update passes its frame time to Step, which moves the clock
 * first, then runs due actions, the weather blend, the dawn or dusk light and last the text. Light
 * is one number, 0 for full day and 1 for full night, applied by SetEnvironmentValues.
 */
#include "game_flow/CDayController.h"

#include <algorithm>
#include <cmath>

#include "creatures/CNpcManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "framework/translation/CTranslation.h"
#include "framework/utils/CStringBuilder.h"
#include "game_flow/CAudioHandle.h"
#include "game_flow/CGameController.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CSun.h"
#include "game_flow/CVennmoor.h"
#include "world/CConfigDebug.h"

namespace
{
// True when the debug settings hold the sky at day or night: StartTimer then does nothing, and
// Step skips the dawn and dusk light.
bool ClockHeld()
{
    const CConfigDebug::DayNight& debug = CConfigDebug::Get().dayNight;
    return debug.enabled && (debug.nonstopDay || debug.nonstopNight);
}

const char* TwoDigits(int pValue)
{
    static const char* const texts[] = {
        "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14",
        "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29",
        "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40", "41", "42", "43", "44",
        "45", "46", "47", "48", "49", "50", "51", "52", "53", "54", "55", "56", "57", "58", "59"};
    // The clamp keeps the index inside the table; 75 would give "59".
    return texts[std::clamp(pValue, 0, 59)];
}
} // namespace

void CDayController::Awake()
{
    CSceneComponent::Awake();
    actions.clear();
    blendDeltaTarget = 0.1f;
    actualWeather = EWeatherType::Nothing;
    nextWeather = EWeatherType::Nothing;
    OnLanguageChange();
    const CConfigDebug::DayNight& debug = CConfigDebug::Get().dayNight;
    // Day covers 14 hours and night 10. With 600 seconds of day, night lasts about 428.6 and the
    // cycle about 1028.6; quickDay gives about 10, 7.1 and 17.1.
    dayRealSecondsDuration = debug.enabled && debug.quickDay ? 10.0f : 600.0f;
    nightRealSecondsDuration = dayRealSecondsDuration * 10.0f / 14.0f;
    totalSeconds = dayRealSecondsDuration + nightRealSecondsDuration;
    midnightPassed = 0;
}

void CDayController::Start()
{
    // 7:00 and 21:00 as shares of the cycle, seconds 300 and 900 at the normal length. Awake must
    // have set totalSeconds before.
    dayStartSeconds = 7.0f * totalSeconds / 24.0f;
    nightStartSeconds = 21.0f * totalSeconds / 24.0f;
    const CConfigDebug::DayNight& debug = CConfigDebug::Get().dayNight;
    if (debug.enabled)
    {
        // Halfway between the boundaries, second 600 or 14:00 at the normal length. This setting
        // wins when both nonstop flags are on.
        if (debug.nonstopDay)
            Init((dayStartSeconds + nightStartSeconds) * 0.5f, true, debug.dayCount, nullptr);
        else if (debug.nonstopNight)
            Init(0.0f, false, debug.dayCount, nullptr);
        else
            Init(dayStartSeconds, true, debug.dayCount, nullptr);
    }
    else
        Init(dayStartSeconds, true, 1, nullptr);
    SetEnabled(false);
}

void CDayController::OnDestroy()
{
    // The materials are shared with the templates: a scene left at night would start the next one dark.
    for (const auto& material : {chunkMaterial, chunkTransparentMaterial})
        if (material) material->SetTextureOffset(C_LIGHT_MAP, GetLightMapOffset(0.0f));
    if (skybox) skybox->SetFloat(C_SKY_BLEND, 0.0f);
    CSceneComponent::OnDestroy();
}

void CDayController::OnLanguageChange()
{
    engine::Ref<TolvarEngine::CTranslation> translation = TolvarEngine::CTranslation::Instance();
    dayCache = translation ? translation->GetText("DayController.Day") : std::string();
    nightCache = translation ? translation->GetText("DayController.Night") : std::string();
}

// Sets the clock before the actions, because planning reads the current time. A null pActions
// plans the default ones. On day 3 in daylight, two midnights count as passed.
void CDayController::Init(float pSeconds, bool pIsDay, int pDayCount, const std::vector<SDayAction>* pActions)
{
    cycleSeconds = pSeconds;
    day = pIsDay;
    days = pDayCount;
    // Known before planning: the actions are timed in total game time, which counts the midnights.
    midnightPassed = day ? days - 1 : days;
    if (pActions)
    {
        actions = *pActions;
        engine::Ref<CGameController> game =
            CGameController::IsNull() ? engine::Ref<CGameController>() : CGameController::Instance();
        // The callbacks are looked up again from the action type. Without a game controller they
        // stay empty, and Step then only moves their times on.
        for (SDayAction& action : actions)
            action.OnTimeAction =
                game ? game->GetDayAction(static_cast<CGameController::EDayAction>(action.Actiontype))
                     : std::function<void()>();
    }
    else
        PlanDefaultActions();
    // The light must be set here at once, since Step changes it only during dawn, dusk or a
    // weather blend.
    if (day)
    {
        SetEnvironmentValues(0.0f, Transition::Unknown);
        PlayMusic(GetMusic(actualBiome));
    }
    else
    {
        SetEnvironmentValues(1.0f, Transition::Unknown);
        PlayMusic(EMusic::Night);
    }
}

void CDayController::PlanDefaultActions()
{
    // Planned afresh, never appended: a world record without actions restores the clock after the start
    // step has planned them once already.
    actions.clear();
    if (CVennmoor::IsNull()) return;
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    // Outside survival mode the list stays empty.
    if (!root || root->gameMode != EGameMode::SurvivalMode) return;
    engine::Ref<CGameController> game =
        CGameController::IsNull() ? engine::Ref<CGameController>() : CGameController::Instance();
    auto bound = [&](CGameController::EDayAction pType)
    { return game ? game->GetDayAction(pType) : std::function<void()>(); };
    // Due from the current time, hunger and regeneration first run as soon as the clock moves on,
    // then once per period; the help pack waits for its own fixed time.
    const float now = timeSpanAll();
    using EDayAction = CGameController::EDayAction;
    actions.push_back({C_HELP_PACK_TIME, C_HELP_PACK_PERIOD, static_cast<int>(EDayAction::ShowHelpPack),
                       bound(EDayAction::ShowHelpPack)});
    actions.push_back({now, C_HUNGER_PERIOD, static_cast<int>(EDayAction::DecreaseFoodHealth),
                       bound(EDayAction::DecreaseFoodHealth)});
    actions.push_back({now, C_REGENERATION_PERIOD, static_cast<int>(EDayAction::RegenerationHealth),
                       bound(EDayAction::RegenerationHealth)});
}

void CDayController::StartTimer()
{
    if (ClockHeld()) return;
    SetEnabled(true);
    if (sun) sun->gameObject()->SetActive(true);
}

void CDayController::StopTimer()
{
    SetEnabled(false);
    if (sun) sun->gameObject()->SetActive(false);
}

void CDayController::Update()
{
    Step(engine::Time::deltaTime());
}

void CDayController::Step(float pDeltaTime)
{
    engine::Ref<CGameController> game =
        CGameController::IsNull() ? engine::Ref<CGameController>() : CGameController::Instance();
    // A pause holds back everything below, including due actions and the blend.
    if (game && game->paused()) return;

    cycleSeconds += pDeltaTime;
    if (day)
    {
        if (cycleSeconds > nightStartSeconds)
        {
            day = false;
            OnNightStart();
        }
    }
    else
    {
        // Subtracting the length instead of setting zero keeps the overrun: 1028.7 becomes about
        // 0.1. The midnight is counted here, but the day number only grows at dayStartSeconds.
        if (cycleSeconds > totalSeconds)
        {
            cycleSeconds -= totalSeconds;
            ++midnightPassed;
        }
        // The upper bound matters: the evening, seconds 900 to 1028.6, also lies after
        // dayStartSeconds but is still night.
        if (dayStartSeconds < cycleSeconds && cycleSeconds < nightStartSeconds)
        {
            day = true;
            ++days;
            OnDayStart();
        }
    }

    const float now = timeSpanAll();
    // An action runs at most once per step, and its time advances from when it was due, not from
    // now. Due at 100 with period 30 and now at 170, it runs on three steps in a row and is next
    // due at 190. Callbacks must not add to or replace the list while this loop walks it.
    for (SDayAction& action : actions)
        if (now > action.ActionTimeTotalSeconds)
        {
            if (action.OnTimeAction) action.OnTimeAction();
            action.ActionTimeTotalSeconds += action.NextTimeSeconds;
        }

    // By day only, the light moves one fixed step per call towards the weather's target, whatever
    // pDeltaTime is. Once within C_BLEND_EPSILON the weather counts as reached, which ends the
    // blend.
    if (day && actualWeather != nextWeather)
    {
        if (std::fabs(blendDeltaTarget - blendDeltaActual) > C_BLEND_EPSILON)
        {
            blendDeltaActual += blendDeltaTarget > blendDeltaActual ? C_BLEND_STEP : -C_BLEND_STEP;
            SetEnvironmentValues(blendDeltaActual, Transition::Unknown);
        }
        else
            actualWeather = nextWeather;
    }

    if (!ClockHeld())
    {
        const int minutes = MinuteOfDay(timeSpan());
        float value = -1.0f;
        Transition transition = Transition::Unknown;
        if (minutes >= dayStartAnimStartMins && minutes <= dayStartAnimEndMins)
        {
            // Falls towards 0 as dawn ends: 60 minutes before the end gives 0.5.
            value = static_cast<float>(dayStartAnimEndMins - minutes) / 120.0f;
            transition = Transition::NightToDay;
        }
        else if (minutes >= nightStartAnimStartMins && minutes <= nightStartAnimEndMins)
        {
            // Rises from 0 as dusk goes on: 30 minutes in gives 0.25.
            value = static_cast<float>(minutes - nightStartAnimStartMins) / 120.0f;
            transition = Transition::DayToNight;
        }
        // The larger value wins, so with a rain blend of 0.4 dawn brightens no further than 0.4,
        // and dusk darkens only after passing it.
        if (transition != Transition::Unknown) SetEnvironmentValues(std::max(value, blendDeltaActual), transition);
    }

    const float time = timeSpan();
    // The text is rebuilt only when the minute changes, not on each frame.
    if (MinuteOfDay(time) % 60 != lastUiMinute % 60)
    {
        if (uiText) uiText->SetText(ClockText());
        lastUiMinute = MinuteOfDay(time);
    }
}

int CDayController::MinuteOfDay(float pGameSeconds)
{
    // Minutes since midnight, 0 to 1439 for times that are not negative: 90000 game seconds are
    // 1500 minutes, which gives 60, or 01:00.
    return static_cast<int>(std::floor(pGameSeconds / 60.0f)) % 1440;
}

std::string CDayController::ClockText() const
{
    const int minutes = MinuteOfDay(timeSpan());
    // Five past seven on day 3 reads "07:05 第3天".
    return TolvarEngine::CStringBuilder::Instance().ToString(TwoDigits(minutes / 60), ":", TwoDigits(minutes % 60),
                                                             " ", "第", days, "天");
}

float CDayController::dayStagePercentage() const
{
    if (day) return (cycleSeconds - dayStartSeconds) / (nightStartSeconds - dayStartSeconds);
    // Night runs across the cycle's wrap, so a time after midnight gets one cycle added: second
    // 100 gives 100 + 1028.6 - 900 = 228.6, about 0.53 of the night.
    const float sinceEvening =
        cycleSeconds >= nightStartSeconds ? cycleSeconds - nightStartSeconds : cycleSeconds + totalSeconds - nightStartSeconds;
    return sinceEvening / nightRealSecondsDuration;
}

void CDayController::SetEnvironmentValues(float pDelta, Transition pTransition)
{
    // Fog and ambient light use the clamped value; the light map, skybox and sun receive pDelta as
    // it came.
    const float t = std::clamp(pDelta, 0.0f, 1.0f);
    engine::RenderSettings::fogColor = FogColorDay + (FogColorNight - FogColorDay) * t;
    const float intensity = ambientDayIntensity + t * (ambientNightIntensity - ambientDayIntensity);
    engine::Color ambient(intensity, intensity, intensity, 1.0f);
    // The transition only tints the grey ambient. At intensity 0.5 dawn lifts blue to 0.65, while
    // dusk lowers green and blue to about 0.38, which leaves red strongest.
    if (pTransition == Transition::NightToDay)
        ambient.b = std::min(1.3f * intensity, 0.8f);
    else if (pTransition == Transition::DayToNight)
    {
        const float g = std::max(intensity / 1.3f, 0.1f);
        ambient.g = g;
        ambient.b = g;
    }
    engine::RenderSettings::ambientSkyColor = ambient;
    // The renderer lights from the ambient colour; both name the same sky light here.
    engine::RenderSettings::ambientLight = ambient;
    for (const auto& material : {chunkMaterial, chunkTransparentMaterial})
        if (material) material->SetTextureOffset(C_LIGHT_MAP, GetLightMapOffset(pDelta));
    if (skybox) skybox->SetFloat(C_SKY_BLEND, pDelta);
    if (sun) sun->SetIntensity(pDelta);
}

void CDayController::SetWeather(EWeatherType pWeather)
{
    // Only the goal is set here; Step carries out the change over the following daytime steps.
    nextWeather = pWeather;
    switch (pWeather)
    {
    case EWeatherType::Rain: blendDeltaTarget = 0.4f; break;
    case EWeatherType::Snow: blendDeltaTarget = 0.0f; break;
    default: blendDeltaTarget = 0.1f; break;
    }
}

// Also stores its answer in actualMusic, which SetBiome compares against.
EMusic CDayController::GetMusic(EBiomeType pBiome)
{
    switch (pBiome)
    {
    case EBiomeType::Desert: actualMusic = EMusic::Desert; break;
    case EBiomeType::Tundra: actualMusic = EMusic::None; break;
    case EBiomeType::Field:
        // Reads nextWeather, so rain counts from the moment it is set, before the blend has
        // finished.
        actualMusic = nextWeather == EWeatherType::Rain ? EMusic::Rain : EMusic::Forest;
        break;
    default: actualMusic = EMusic::Forest; break;
    }
    return actualMusic;
}

void CDayController::SetBiome(EBiomeType pBiome)
{
    // Must be read before GetMusic overwrites it.
    const EMusic before = actualMusic;
    const EMusic music = GetMusic(pBiome);
    if (music == before && pBiome == actualBiome) return;
    PlayMusic(music);
    actualBiome = pBiome;
}

namespace
{
// The running game's creatures; none outside the game scene.
CNpcManager* Npcs()
{
    IGameController* game = IGameController::Current();
    // A manager of another type gives null, just as a missing game does.
    return game ? dynamic_cast<CNpcManager*>(game->npcManager()) : nullptr;
}
} // namespace

void CDayController::OnNightStart()
{
    engine::log::Info("Night started");
    PlayMusic(EMusic::Night);
    PlayAmbient(EAmbientSound::NightStart);
    if (CNpcManager* npcs = Npcs()) npcs->OnNightStart();
}

void CDayController::OnDayStart()
{
    engine::log::Info("Day started");
    // Chosen afresh, because the weather may have changed during the night.
    PlayMusic(GetMusic(actualBiome));
    PlayAmbient(EAmbientSound::DayStart);
    if (CNpcManager* npcs = Npcs()) npcs->OnDayStart();
}

void CDayController::PlayMusic(EMusic pMusic)
{
    // Never makes the root: a clock outside the game (tools, tests) plays nothing.
    if (CVennmoor::IsNull()) return;
    CSoundManager* sounds = CVennmoor::Instance()->soundManager.Get();
    if (!sounds) return;
    // None is a request for silence, as GetMusic answers for Tundra, so the running music has to
    // be stopped.
    if (pMusic == EMusic::None)
        sounds->StopMusic();
    else
        sounds->PlayMusic(pMusic);
}

void CDayController::PlayAmbient(EAmbientSound pSound)
{
    if (CGameController::IsNull()) return;
    // Played once, not as 2D, from the player's emitter; without one the sound is skipped.
    if (CAudioHandle* audio = CGameController::Instance()->playerAudio()) audio->PlaySound(pSound, false, false);
}
