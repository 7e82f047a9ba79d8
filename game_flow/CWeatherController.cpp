/*
 * Decides from the biome and the wall clock when rain or snow plays, and passes each change on to
 * the day controller. One pair of fields, weatherStarted and weatherDuration, times both a running
 * weather and the dry wait after it; isWeatherOn tells the two apart. CheckWeatherParticles drives
 * everything by being called repeatedly, and HideWeather turns a weather period into a wait.
 */
#include "game_flow/CWeatherController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "framework/utils/CTolvarEngine.h"
#include "game_flow/CDayController.h"
#include "game_flow/CGameController.h"

CWeatherController::CWeatherController() : clock([] { return TolvarEngine::CTolvarEngine::UnixTimeNow64(); }) {}

void CWeatherController::Awake()
{
    if (!rainParticles || !snowParticles) engine::log::Error("CWeatherController: weather particles are not set");
    if (!CGameController::IsNull()) dayController = CGameController::Instance()->dayControllerRef;
    actualWeather = {};
    actualWeatherType = EWeatherType::Nothing;
    weatherStarted = Now();
    lastBiomeType = EBiomeType::None;
    isWeatherOn = false;
}

std::int64_t CWeatherController::Now() const
{
    // An emptied clock falls back to the system time, so the period arithmetic still has a time to
    // work with.
    return clock ? clock() : TolvarEngine::CTolvarEngine::UnixTimeNow64();
}

void CWeatherController::SetWeather(EWeatherType pWeather)
{
    if (dayController) dayController->SetWeather(pWeather);
}

void CWeatherController::StopParticles()
{
    if (actualWeather) actualWeather->Stop();
    actualWeather = {};
}

void CWeatherController::CheckWeatherParticles(EBiomeType pBiome)
{
    const std::int64_t now = Now();
    // The last second is included: started at 100 with a duration of 30, a period still runs at
    // 130 and is over at 131.
    const bool running = now <= weatherStarted + weatherDuration;
    if (pBiome == lastBiomeType)
    {
        if (running) return;
        // The period ran out in an unchanged biome: a playing weather ends here, while a finished
        // wait falls through and starts the next weather.
        if (actualWeather)
        {
            HideWeather();
            return;
        }
    }
    lastBiomeType = pBiome;
    if (pBiome == EBiomeType::None || pBiome == EBiomeType::Desert)
    {
        // The period and isWeatherOn are kept, so walking back into a field brings the rain back
        // at once instead of after a new wait.
        StopParticles();
        actualWeatherType = EWeatherType::Nothing;
        SetWeather(EWeatherType::Nothing);
        return;
    }
    EWeatherType weather = EWeatherType::Nothing;
    engine::Ref<engine::ParticleSystem> particles = rainParticles;
    if (pBiome == EBiomeType::Field)
        weather = EWeatherType::Rain;
    else if (pBiome == EBiomeType::Tundra)
    {
        weather = EWeatherType::Snow;
        particles = snowParticles;
    }
    // A biome change during a weather swaps the particles but not the timing; the new kind
    // inherits what is left of the period.
    if (weather != actualWeatherType && isWeatherOn)
    {
        StopParticles();
        actualWeather = particles;
        if (actualWeather) actualWeather->Play();
        actualWeatherType = weather;
        SetWeather(weather);
        return;
    }
    if (running) return;
    actualWeather = particles;
    if (actualWeather) actualWeather->Play();
    weatherStarted = now;
    actualWeatherType = weather;
    weatherDuration = engine::Random::Range(weatherDurationMin, weatherDurationMax);
    SetWeather(weather);
    isWeatherOn = true;
}

void CWeatherController::HideWeather()
{
    // Moved even when nothing plays, so a wait already under way counts anew from now.
    weatherStarted = Now();
    if (!actualWeather) return;
    StopParticles();
    SetWeather(EWeatherType::Nothing);
    actualWeatherType = EWeatherType::Nothing;
    isWeatherOn = false;
    weatherDuration = timeBetweenWeather;
}
