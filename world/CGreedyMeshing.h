#pragma once
// Rebuilds a chunk's collider as merged rectangles: wherever a solid cell meets a non-solid cell
// or the chunk border, coplanar faces merge greedily, widest run first, then equal rows.
#include "blocks/CMeshData.h"

#include <bitset>

class CChunk;

class CGreedyMeshing
{
public:
    static constexpr int SIZE = 10;

    /// Solid flags of a chunk's cells, index x * 100 + y * 10 + z.
    using SolidCells = std::bitset<SIZE * SIZE * SIZE>;
    static constexpr int Index(int pX, int pY, int pZ) { return pX * SIZE * SIZE + pY * SIZE + pZ; }

    /// Empties the collider lists of pMeshData and appends the reduced quads; other lists stay.
    static void ReduceMesh(const SolidCells& pSolid, CMeshData& pMeshData);
    /// The same over a chunk's cells: solid where the cell holds a block whose description has a mesh
    /// collider. Cells outside the chunk count as empty.
    static void ReduceMesh(const CChunk& pChunk, CMeshData& pMeshData);
    /// The solid flags of a chunk's cells.
    static SolidCells SolidCellsOf(const CChunk& pChunk);
};
