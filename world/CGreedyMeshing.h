#pragma once
// Rebuilds a chunk's collider as merged rectangles: wherever a solid cell meets a non-solid cell
// or the chunk border, coplanar faces merge greedily, widest run first, then equal rows.
#include "blocks/CMeshData.h"

#include <array>
#include <bitset>
#include <cstdint>

class CChunk;

class CGreedyMeshing
{
public:
    static constexpr int SIZE = 10;

    /// Solid flags of a chunk's cells, index x * 100 + y * 10 + z.
    using SolidCells = std::bitset<SIZE * SIZE * SIZE>;
    static constexpr int Index(int pX, int pY, int pZ) { return pX * SIZE * SIZE + pY * SIZE + pZ; }

    /// The solid cells as bit rows, one set per sweep axis d: rows[d][s][j] holds bit i for the cell
    /// whose d coordinate is s, (d + 2) % 3 coordinate j and (d + 1) % 3 coordinate i.
    using SolidRows = std::array<std::array<std::array<std::uint16_t, SIZE>, SIZE>, 3>;

    /// Empties the collider lists of pMeshData and appends the reduced quads; other lists stay.
    static void ReduceMesh(const SolidCells& pSolid, CMeshData& pMeshData);
    /// The same over a chunk's cells: solid where the cell holds a block whose description has a mesh
    /// collider. Cells outside the chunk count as empty.
    static void ReduceMesh(const CChunk& pChunk, CMeshData& pMeshData);
    /// The same over bit rows.
    static void ReduceMesh(const SolidRows& pRows, CMeshData& pMeshData);
    /// The solid flags of a chunk's cells.
    static SolidCells SolidCellsOf(const CChunk& pChunk);
    static SolidRows RowsOf(const SolidCells& pSolid);
    static SolidRows RowsOf(const CChunk& pChunk);
};
