#pragma once

#include <string>
#include <vector>

#include "gamecore/CPosition3.h"
#include "world/CWorld.h"
#include "world/GeneratorStatus.h"
#include "world/storage/CSerializedWorld.h"

class CStorage;

/// Rebuilds what worlds of old record versions did not store, from their chunk files.
class CWorldFixer
{
public:
    /// Reads the chunk files of the named saved world in its chunk-file form.
    CWorldFixer(CStorage& pStorage, std::string pWorldName, bool pBinnary, CompressionMethod pCompressionMethod);

    /// Column pIndex's statuses: from the bit list (versions 6 to 10; a column past its end has none),
    /// else from the column's chunk files (Generated when the file's flag is set, else NeedsToGenerate).
    std::vector<GeneratorStatus> FixGeneratorStatus(const CSerializedWorld& pSave, int pIndex) const;
    /// The record as the world loads it, with the fixes bound for old versions (they read the chunk
    /// files only when the world asks) and one chest object per saved chest, holding a copy of its stacks.
    CWorld::SWorldRecord ToWorldRecord(const CSerializedWorld& pSave) const;
    /// Every Bed cell of every chunk file, in file then cell order.
    std::vector<CPosition3> FixBeds() const;

private:
    CStorage& storage;
    std::string worldName;
    bool binnary;
    CompressionMethod compressionMethod;
};
