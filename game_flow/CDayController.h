#pragma once

#include <vector>

#include "gamecore/CSceneComponent.h"
#include "world/services/IDayController.h"

/// The world clock: day or night, the day count, the seconds of the current cycle, and the actions run
/// at planned game times (hunger, regeneration). A cycle of totalSeconds real seconds is 86400 game
/// seconds. Light, sky, weather and music follow the clock with their own parts.
class CDayController : public CSceneComponent, public IDayController
{
public:
    using SDayAction = IDayController::SDayAction;

    static constexpr float C_GAME_SECONDS_PER_DAY = 86400.0f;
    /// Hunger every 40 game minutes, regeneration every 10, the help pack at 09:00 of day 1.
    static constexpr float C_HUNGER_PERIOD = 2400.0f;
    static constexpr float C_REGENERATION_PERIOD = 600.0f;
    static constexpr float C_HELP_PACK_TIME = 32400.0f;
    static constexpr float C_HELP_PACK_PERIOD = 86400.0f;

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

    void Awake() override;
    void Start() override;
    /// Advances time and runs the planned actions (only while switched on and not paused).
    void Update() override;
    /// One step of pDeltaTime real seconds.
    void Step(float pDeltaTime);

    void Init(float pSeconds, bool pIsDay, int pDayCount, const std::vector<SDayAction>* pActions) override;
    void StartTimer();
    void StopTimer();

    float seconds() const override { return cycleSeconds; }
    bool isDay() const override { return day; }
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

private:
    void PlanDefaultActions();
};
