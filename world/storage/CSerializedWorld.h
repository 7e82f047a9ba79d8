#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blocks/CTexturePackManager.h"
#include "world/CConfigGame.h"
#include "gamecore/CPosition2.h"
#include "gamecore/CPosition3.h"
#include "world/GeneratorStatus.h"
#include "world/SMinMax.h"
#include "world/services/IDayController.h"
#include "world/storage/CSerializedChests.h"
#include "world/storage/JsonSerializableBase.h"
#include "world/storage/RecordJson.h"

class CWorld;

/// The generation states of one column, bottom level first.
struct CSerializedList
{
    std::vector<GeneratorStatus> s;

    friend bool operator==(const CSerializedList&, const CSerializedList&) = default;
    VM_JSON_FIELDS(CSerializedList, s)
};

/// The "world" file: the world's own settings, its column table, doors, chests, beds, flags and the
/// day clock. The world fills it on the main thread at each save (CWorld::Save); storage hands the
/// worker a copy, so later fills never change a write that is still queued.
class CSerializedWorld : public JsonSerializableBase
{
public:
    int version = CConfigGame::C_WORLD_VERSION;
    int chunk_version = CConfigGame::C_CHUNK_VERSION;
    std::vector<CPosition2> map2D;
    /// Only worlds of versions 6 to 10 filled it: bit i set when level i was generated.
    std::vector<std::uint64_t> map2D_chunkBitArray;
    std::vector<CSerializedList> map2D_statuses;
    int gameMode = 0;
    CTexturePackManager::ETexturePack texturePack = CTexturePackManager::ETexturePack::Normal;
    int seed = 0;
    int chunkSize = 10;
    CPosition3 minWorldSize;
    CPosition3 maxWorldSize;
    CPosition3 mapSize;
    SMinMax<int> generatorLimits{5, 64};
    std::vector<CPosition3> doors_k;
    std::vector<bool> doors_v;
    float seconds = 0.0f;
    CSerializedChests serializedChests;
    std::vector<CPosition3> bedPositions;
    std::vector<CPosition3> flagPositions;
    bool isDay = false;
    int dayCount = 0;
    std::vector<IDayController::SDayAction> plannedActions;

    VM_JSON_FIELDS(CSerializedWorld, version, chunk_version, map2D, map2D_chunkBitArray, map2D_statuses, gameMode,
                   texturePack, seed, chunkSize, minWorldSize, maxWorldSize, mapSize, generatorLimits, doors_k,
                   doors_v, seconds, serializedChests, bedPositions, flagPositions, isDay, dayCount,
                   plannedActions)

    /// Empties the column table, the doors and the chests.
    CSerializedWorld& Init();
    /// Takes the world's settings, column table, doors, chests, beds and flags (copies: later changes of the
    /// world never reach a queued write) and, when given, the day clock.
    CSerializedWorld& Set(const CWorld& pWorld, const IDayController* pDayController);
    /// Takes the clock's seconds, day flag, day count and a copy of its planned actions.
    CSerializedWorld& SetDayClock(const IDayController& pDayController);

    /// The seed to use: 0 was written by worlds that had none and means 512.
    int effectiveSeed() const { return seed == 0 ? 512 : seed; }
    /// The chunk size to use: 0 means 10.
    int effectiveChunkSize() const { return chunkSize <= 0 ? 10 : chunkSize; }

    void Save(const std::string& pFilePath) const override { SaveToJson(*this, pFilePath); }
    static std::unique_ptr<CSerializedWorld> Load(const std::string& pFilePath)
    {
        return LoadFromJson<CSerializedWorld>(pFilePath);
    }
};
