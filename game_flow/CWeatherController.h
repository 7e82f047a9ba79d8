#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Behaviour.h"
#include "game_flow/EWeatherType.h"
#include "world/EBiomeType.h"

namespace engine
{
class ParticleSystem;
}

class CDayController;

/// Rain in fields and snow in the tundra, on and off by periods of the wall clock (pausing stops
/// nothing); the day clock blends its light to the weather.
class CWeatherController : public engine::Behaviour
{
public:
    using EWeatherType = ::EWeatherType;

    // Set by the scene.
    /// Seconds without weather after a weather ends.
    int timeBetweenWeather = 0;
    /// Seconds of a weather, the minimum included and the maximum not.
    int weatherDurationMin = 0;
    int weatherDurationMax = 0;
    engine::Ref<engine::ParticleSystem> rainParticles;
    engine::Ref<engine::ParticleSystem> snowParticles;

    EWeatherType actualWeatherType = EWeatherType::Nothing;
    engine::Ref<engine::ParticleSystem> actualWeather;
    /// Unix seconds.
    std::int64_t weatherStarted = 0;
    std::int64_t weatherDuration = 0;
    EBiomeType lastBiomeType = EBiomeType::None;
    bool isWeatherOn = false;
    engine::Ref<CDayController> dayController;
    /// The wall clock in Unix seconds; tests script it.
    std::function<std::int64_t()> clock;

    CWeatherController();

    void Awake() override;
    /// The biome under the player, once a second: starts, switches or ends the weather.
    void CheckWeatherParticles(EBiomeType pBiome);
    /// Ends the weather at once; the next one waits timeBetweenWeather seconds.
    void HideWeather();

private:
    std::int64_t Now() const;
    void SetWeather(EWeatherType pWeather);
    void StopParticles();
};
