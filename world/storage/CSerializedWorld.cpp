#include "world/storage/CSerializedWorld.h"

#include "world/CWorld.h"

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

CSerializedWorld& CSerializedWorld::Set(const CWorld& pWorld, const IDayController* pDayController)
{
    gameMode = static_cast<int>(pWorld.GameMode());
    seed = pWorld.Seed();
    chunkSize = pWorld.chunkSize;
    mapSize = pWorld.EditorMapSize;
    minWorldSize = pWorld.MinWorldSizeChunks;
    maxWorldSize = pWorld.MaxWorldSizeChunks;
    chunk_version = pWorld.chunkVersion;
    generatorLimits = pWorld.generatorLimits;
    map2D.clear();
    map2D_statuses.clear();
    map2D.reserve(pWorld.allChunks2D.size());
    map2D_statuses.reserve(pWorld.allChunks2D.size());
    for (const auto& [column, statuses] : pWorld.allChunks2D)
    {
        map2D.push_back(column);
        map2D_statuses.push_back(CSerializedList{statuses});
    }
    doors_k.clear();
    doors_v.clear();
    for (const auto& [position, open] : pWorld.doorStateMap)
    {
        doors_k.push_back(position);
        doors_v.push_back(open);
    }
    texturePack = pWorld.texturePack;
    bedPositions = pWorld.bedPositions;
    flagPositions = pWorld.flagPositions;
    if (pDayController) SetDayClock(*pDayController);
    return *this;
}
