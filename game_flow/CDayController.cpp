#include "game_flow/CDayController.h"

#include "engine/core/Time.h"
#include "game_flow/CGameController.h"
#include "game_flow/CVennmoor.h"
#include "world/CConfigDebug.h"

void CDayController::Awake()
{
    CSceneComponent::Awake();
    actions.clear();
    const CConfigDebug::DayNight& debug = CConfigDebug::Get().dayNight;
    dayRealSecondsDuration = debug.enabled && debug.quickDay ? 10.0f : 600.0f;
    nightRealSecondsDuration = dayRealSecondsDuration * 10.0f / 14.0f;
    totalSeconds = dayRealSecondsDuration + nightRealSecondsDuration;
    midnightPassed = 0;
}

void CDayController::Start()
{
    dayStartSeconds = 7.0f * totalSeconds / 24.0f;
    nightStartSeconds = 21.0f * totalSeconds / 24.0f;
    const CConfigDebug::DayNight& debug = CConfigDebug::Get().dayNight;
    if (debug.enabled)
    {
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
        engine::Ref<CGameController> game = CGameController::Instance();
        for (SDayAction& action : actions)
            action.OnTimeAction =
                game ? game->GetDayAction(static_cast<CGameController::EDayAction>(action.Actiontype))
                     : std::function<void()>();
    }
    else
        PlanDefaultActions();
}

void CDayController::PlanDefaultActions()
{
    // Planned afresh, never appended: a world record without actions restores the clock after the start
    // step has planned them once already.
    actions.clear();
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    if (!root || root->gameMode != EGameMode::SurvivalMode) return;
    engine::Ref<CGameController> game = CGameController::Instance();
    auto bound = [&](CGameController::EDayAction pType)
    { return game ? game->GetDayAction(pType) : std::function<void()>(); };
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
    const CConfigDebug::DayNight& debug = CConfigDebug::Get().dayNight;
    if (debug.enabled && (debug.nonstopDay || debug.nonstopNight)) return;
    SetEnabled(true);
}

void CDayController::StopTimer()
{
    SetEnabled(false);
}

void CDayController::Update()
{
    Step(engine::Time::deltaTime());
}

void CDayController::Step(float pDeltaTime)
{
    engine::Ref<CGameController> game =
        CGameController::IsNull() ? engine::Ref<CGameController>() : CGameController::Instance();
    if (game && game->paused()) return;

    cycleSeconds += pDeltaTime;
    if (day)
    {
        if (cycleSeconds > nightStartSeconds) day = false;
    }
    else
    {
        if (cycleSeconds > totalSeconds)
        {
            cycleSeconds -= totalSeconds;
            ++midnightPassed;
        }
        if (dayStartSeconds < cycleSeconds && cycleSeconds < nightStartSeconds)
        {
            day = true;
            ++days;
        }
    }

    const float now = timeSpanAll();
    for (SDayAction& action : actions)
        if (now > action.ActionTimeTotalSeconds)
        {
            if (action.OnTimeAction) action.OnTimeAction();
            action.ActionTimeTotalSeconds += action.NextTimeSeconds;
        }
}
