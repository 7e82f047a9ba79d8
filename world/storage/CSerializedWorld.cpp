/*
 * Fills the world record from the live world and its day clock. Set replaces the settings and
 * rebuilds the column, door and chest lists from the world's tables; SetDayClock, also usable
 * alone, takes the time of day. The record holds its own copies throughout, so it can be stored
 * while the game goes on.
 */
#include "world/storage/CSerializedWorld.h"

#include <algorithm>
#include <tuple>

#include "world/CObjectChest.h"
#include "world/CWorld.h"

// Settings, beds, flags and the clock keep their values.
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
    // The same record may be filled again and again; without clearing, each fill would append to
    // the last one.
    map2D.clear();
    map2D_statuses.clear();
    map2D.reserve(pWorld.allChunks2D.size());
    map2D_statuses.reserve(pWorld.allChunks2D.size());
    for (const auto& [column, statuses] : pWorld.allChunks2D)
    {
        // Both lists grow together: entry i of map2D_statuses belongs to column i of map2D.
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
    // By cell, so that saving the same chests writes the same record whatever order the table holds them in.
    std::vector<std::pair<CPosition3, const CObjectChest*>> chests;
    chests.reserve(pWorld.chestMap.size());
    // Cells without a chest object are left out.
    for (const auto& [cell, chest] : pWorld.chestMap)
        if (chest) chests.emplace_back(cell, chest.get());
    // Orders by x, then y, then z: (1, 5, 0) comes before (2, 0, 0).
    std::sort(chests.begin(), chests.end(),
              [](const auto& a, const auto& b)
              { return std::tie(a.first.x, a.first.y, a.first.z) < std::tie(b.first.x, b.first.y, b.first.z); });
    serializedChests.chests.clear();
    for (const auto& entry : chests)
        serializedChests.chests.push_back(entry.second->Save());
    // Without a controller the clock fields keep what the record held before.
    if (pDayController) SetDayClock(*pDayController);
    return *this;
}
