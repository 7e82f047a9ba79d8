#include "world/storage/CSerializedWorld.h"

CSerializedWorld& CSerializedWorld::Init()
{
    map2D.clear();
    map2D_statuses.clear();
    doors_k.clear();
    doors_v.clear();
    serializedChests = CSerializedChests();
    serializedChests.Init();
    return *this;
}

CSerializedWorld& CSerializedWorld::SetDayClock(const IDayController& pDayController)
{
    seconds = pDayController.seconds();
    isDay = pDayController.isDay();
    dayCount = pDayController.dayCount();
    plannedActions = pDayController.plannedActions();
    for (IDayController::SDayAction& action : plannedActions)
        action.OnTimeAction = nullptr; // the record never runs them; a copy must not keep the clock alive
    return *this;
}
