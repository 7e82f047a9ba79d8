#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gamecore/CPosition3.h"
#include "world/storage/JsonSerializableBase.h"
#include "world/storage/SBlockInfo.h"

/// A prepared structure: entry 0 the smallest corner, entry 1 the largest (both with an all-zero
/// cell), then the cells at their block positions. Stored only in the binary form, 21 bytes an entry.
class CSerializedPoi : public JsonSerializableBase
{
public:
    static constexpr int BLOCK_SIZE = 21;
    /// The packaged structures live under this resource folder.
    static constexpr const char* RESOURCE_FOLDER = "POIData/";

    std::vector<CPosition3> _k;
    std::vector<SBlockInfo> _v;

    /// One chunk's cells keyed by their position inside the chunk.
    using CellTable = std::vector<std::pair<CPosition3, SBlockInfo>>;

    CSerializedPoi() { binnary = true; }
    /// A structure from the editor's chunks (cells at world y 0 or below and empty cells are left out).
    CSerializedPoi(const std::vector<CellTable>& pCells, const std::vector<CPosition3>& pChunkCorners);

    std::vector<std::uint8_t> Encode() const;
    /// Whole entries only; a shorter rest is ignored.
    static std::unique_ptr<CSerializedPoi> FromBytes(std::span<const std::uint8_t> pBytes);

    /// Writes the binary form; throws CStorageError.
    void Save(const std::string& pFilePath) const override;
    /// The packaged structure "POIData/" + name; throws CStorageError when there is none.
    static std::unique_ptr<CSerializedPoi> Load(const std::string& pResourcePath);
};
