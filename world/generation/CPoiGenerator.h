#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "gamecore/CPosition3.h"
#include "world/generation/SPoiPosInfo.h"

class CSerializedPoi;
class CWorld;

/// Places prepared structures (towers, ruins, wells, lakes, small rock and wood piles) from their
/// packaged records and reports the footprint so the chunk generator can level the ground under it.
/// Main thread only.
class CPoiGenerator
{
public:
    CWorld* world = nullptr;
    /// The structure records by name; null for a name whose record could not be read.
    std::unordered_map<std::string, std::shared_ptr<const CSerializedPoi>> poiCache;

    /// Reads every structure of the terrain table once.
    explicit CPoiGenerator(CWorld* pWorld);

    /// The packaged record "POIData/" + name, or null when there is none or it cannot be read.
    static std::shared_ptr<const CSerializedPoi> ReadPoi(const std::string& pName);

    bool GeneratePoi(CWorld& pWorld, const CPosition3& pBlockPosition, const std::string& pPoiName,
                     bool isUnderGround);
    /// Places the structure with its entry positions relative to pBlockPosition (lowered by its depth
    /// underground) and reports its footprint; false without a record.
    bool GeneratePoi(CWorld& pWorld, const CPosition3& pBlockPosition, const std::string& pPoiName,
                     SPoiPosInfo& pPoiInfo, bool isUnderGround);
    /// Placement in this generator's world; true only for a footprint wider than one column.
    bool SetPoi(const CPosition3& pPosition, const std::string& pPoi, SPoiPosInfo& pLimits,
                bool isUnderGround);

    /// Map editor: every chunk back to the pool, the map's world record, its columns from their files
    /// (plain ground where a column has none) and the editor helpers.
    void LoadMap(const std::string& pName);
    /// Structure editor: the world emptied down to a grass floor at height 0, then the structure at
    /// the origin.
    void LoadPoi(const std::string& pName);

    /// Whether generated content may go into the cell: chunks not generated yet belong to the
    /// generator; in a generated chunk (which the player may have changed) only empty loaded cells do.
    static bool MayPlaceInto(CWorld& pWorld, const CPosition3& pCell);
};
