#pragma once
// Rebuilds a chunk's collider as merged rectangles: wherever a solid cell meets a non-solid cell
// or the chunk border, coplanar faces merge greedily, widest run first, then equal rows.
#include "blocks/CMeshData.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

class CChunk;

class CGreedyMeshing
{
public:
    static constexpr int SIZE = 10;

    static constexpr int Index(int pX, int pY, int pZ) { return pX * SIZE * SIZE + pY * SIZE + pZ; }

    /// Solid flags of a chunk's cells, index x * 100 + y * 10 + z, 64 to a word.
    class SolidCells
    {
    public:
        static constexpr std::size_t kCells = SIZE * SIZE * SIZE;

        void set(std::size_t pCell) { mWords[pCell >> 6] |= std::uint64_t{1} << (pCell & 63u); }
        /// Every cell solid.
        void set()
        {
            mWords.fill(~std::uint64_t{0});
            mWords.back() = (std::uint64_t{1} << (kCells % 64)) - 1u;
        }
        bool operator[](std::size_t pCell) const { return (mWords[pCell >> 6] >> (pCell & 63u)) & 1u; }
        std::size_t count() const
        {
            std::size_t n = 0;
            for (std::uint64_t word : mWords)
                n += static_cast<std::size_t>(std::popcount(word));
            return n;
        }
        /// The flags of cells pFirst to pFirst + 9 as bits 0 to 9 (pFirst + 9 < kCells).
        unsigned Row(std::size_t pFirst) const
        {
            const std::size_t word = pFirst >> 6, shift = pFirst & 63u;
            std::uint64_t bits = mWords[word] >> shift;
            if (shift > 64 - SIZE) bits |= mWords[word + 1] << (64 - shift);
            return static_cast<unsigned>(bits) & ((1u << SIZE) - 1u);
        }

    private:
        std::array<std::uint64_t, (kCells + 63) / 64> mWords{};
    };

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
