/*
 * Turns a chunk's solid cells into merged collider quads by working on rows of bits instead of
 * single cells. Either RowsOf overload fills the rows of the y sweep, and TransposeFromY derives
 * the x and z sweeps from them. ReduceMesh then compares neighbouring slices along each axis and
 * merges the exposed faces. The overloads taking flags or a chunk just chain these two steps, and
 * nothing is kept between calls.
 */
#include "world/CGreedyMeshing.h"

#include <bit>

#include "blocks/CBlockDataBase.h"
#include "world/CBlock.h"
#include "world/CChunk.h"

namespace
{
// Ten one bits. It cuts off the high bits that ~ sets and the neighbouring rows that a shift
// leaves behind.
constexpr unsigned kRowMask = (1u << CGreedyMeshing::SIZE) - 1u;
using Row = std::uint16_t;
using Rows = CGreedyMeshing::SolidRows;

// Bit i of a row moved to bit 10 * i: a row's low six bits go to one word, its high four to another.
template <int Bits>
constexpr std::array<std::uint64_t, 1u << Bits> Spread()
{
    // With Bits = 6, the row 0b101 becomes bits 0 and 20. Six bits spaced ten apart end at bit 50,
    // which leaves room for a further shift by 0 to 9; a seventh would reach bit 69 and fall out
    // of the word.
    std::array<std::uint64_t, 1u << Bits> table{};
    for (unsigned r = 0; r < table.size(); ++r)
        for (int i = 0; i < Bits; ++i)
            if ((r >> i) & 1u) table[r] |= std::uint64_t{1} << (CGreedyMeshing::SIZE * i);
    return table;
}
constexpr auto kSpreadLow = Spread<6>();
constexpr auto kSpreadHigh = Spread<4>();

// Ten rows of ten bits transposed: bit i of in(k) becomes bit k of out(i).
template <class In, class Out>
inline void Transpose(In pIn, Out pOut)
{
    // Each word packs output rows ten bits apart: rows 0 to 5 in low, rows 6 to 9 in high. An
    // input row 0b1000001 at k = 3 sets bit 3 in both words, which lands in bit 3 of out(0) and
    // out(6).
    std::uint64_t low = 0, high = 0;
    for (int k = 0; k < CGreedyMeshing::SIZE; ++k)
    {
        // Must stay below 1024, or the index row >> 6 runs past the 16 entries of kSpreadHigh.
        const unsigned row = pIn(k);
        low |= kSpreadLow[row & 63u] << k;
        high |= kSpreadHigh[row >> 6] << k;
    }
    for (int i = 0; i < 6; ++i) pOut(i) = static_cast<Row>((low >> (CGreedyMeshing::SIZE * i)) & kRowMask);
    for (int i = 6; i < CGreedyMeshing::SIZE; ++i)
        pOut(i) = static_cast<Row>((high >> (CGreedyMeshing::SIZE * (i - 6))) & kRowMask);
}

// Fills the x and z sweeps from the y sweep, whose rows run along z: rows[1][y][x] bit z.
void TransposeFromY(Rows& pRows)
{
    // The y sweep is only read here and the results go to the other two sweeps, so no row is
    // overwritten before it is used.
    auto& ys = pRows[1];
    for (std::size_t x = 0; x < CGreedyMeshing::SIZE; ++x)
        Transpose([&](int y) -> unsigned { return ys[static_cast<std::size_t>(y)][x]; },
                  [&](int z) -> Row& { return pRows[0][x][static_cast<std::size_t>(z)]; });
    for (std::size_t y = 0; y < CGreedyMeshing::SIZE; ++y)
        Transpose([&](int x) -> unsigned { return ys[y][static_cast<std::size_t>(x)]; },
                  [&](int z) -> Row& { return pRows[2][static_cast<std::size_t>(z)][y]; });
}
} // namespace

void CGreedyMeshing::ReduceMesh(const SolidRows& pRows, CMeshData& pMeshData)
{
    pMeshData.colVertices.clear();
    pMeshData.colTriangles.clear();

    for (int d = 0; d < 3; ++d)
    {
        // Taking u and v in cyclic order makes the cross product of du and dv point up axis d on
        // all three axes, so one winding rule serves them all.
        const int u = (d + 1) % 3;
        const int v = (d + 2) % 3;
        const auto& rows = pRows[static_cast<std::size_t>(d)];
        // Slice s lies between cells s - 1 and s along d; faces of the low cell point up the axis.
        for (int s = 0; s <= SIZE; ++s)
        {
            // Equal neighbouring slices meet without a face: solid runs through, most of a full chunk.
            if (s > 0 && s < SIZE && rows[static_cast<std::size_t>(s - 1)] == rows[static_cast<std::size_t>(s)]) continue;
            std::array<unsigned, SIZE> up{}, down{};
            unsigned any = 0;
            for (int j = 0; j < SIZE; ++j)
            {
                // Beyond the chunk border everything counts as empty, so slice 0 yields only faces
                // pointing down and slice SIZE only faces pointing up.
                const unsigned low = s > 0 ? rows[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(j)] : 0u;
                const unsigned high = s < SIZE ? rows[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)] : 0u;
                // For low = 0b0111 and high = 0b0010, up becomes 0b0101 and down stays 0. The two
                // masks never share a bit, which lets facesUp decide the direction from up alone.
                up[static_cast<std::size_t>(j)] = low & ~high & kRowMask;
                down[static_cast<std::size_t>(j)] = high & ~low & kRowMask;
                any |= low ^ high;
            }
            // Catches the two border slices when no solid cell touches them; equal inner slices
            // were skipped above.
            if (!any) continue;
            for (int j = 0; j < SIZE; ++j)
            {
                // Lowest face first, whichever way it points, so quads come in row order.
                while (const unsigned both = up[static_cast<std::size_t>(j)] | down[static_cast<std::size_t>(j)])
                {
                    const int i = std::countr_zero(both);
                    const bool facesUp = (up[static_cast<std::size_t>(j)] >> i) & 1u;
                    std::array<unsigned, SIZE>& faces = facesUp ? up : down;
                    // For a row 0b1110110 and i = 1 this counts two set bits, so run is 0b110 and
                    // the upper three wait for a later pass.
                    const int w = std::countr_one(faces[static_cast<std::size_t>(j)] >> i);
                    const unsigned run = ((1u << w) - 1u) << i;
                    int h = 1;
                    while (j + h < SIZE && (faces[static_cast<std::size_t>(j + h)] & run) == run) ++h;
                    // Clearing the merged faces keeps them from being emitted again and lets the
                    // while loop end. Other bits of those rows stay for their own turn.
                    for (int l = 0; l < h; ++l) faces[static_cast<std::size_t>(j + l)] &= ~run;

                    int x[3];
                    x[d] = s;
                    x[u] = i;
                    x[v] = j;
                    // Just one component of each is set below; the corners come out right only
                    // because the others start at zero.
                    engine::Vector3 du, dv;
                    du[u] = static_cast<float>(w);
                    dv[v] = static_cast<float>(h);
                    // Cells are centred on whole coordinates, so the plane between cells s - 1 and
                    // s lies at s - 0.5.
                    const engine::Vector3 a(static_cast<float>(x[0]) - 0.5f, static_cast<float>(x[1]) - 0.5f,
                                            static_cast<float>(x[2]) - 0.5f);
                    const engine::Vector3 b = a + du, c = a + du + dv, e = a + dv;
                    // Reversing the corner order flips the face, so it points out of the solid
                    // cell on either side.
                    if (facesUp) pMeshData.AddColliderFace(a, b, c, e);
                    else pMeshData.AddColliderFace(e, c, b, a);
                }
            }
        }
    }
}

CGreedyMeshing::SolidRows CGreedyMeshing::RowsOf(const SolidCells& pSolid)
{
    // A cell's index is 10 * (10x + y) + z: the flags hold the y sweep's rows one after another.
    SolidRows rows{};
    // Here k is 10x + y: k = 37 reads the ten flags from cell 370 on into the row for y = 7, x =
    // 3.
    for (int k = 0; k < SIZE * SIZE; ++k)
        rows[1][static_cast<std::size_t>(k % SIZE)][static_cast<std::size_t>(k / SIZE)] =
            static_cast<Row>(pSolid.Row(static_cast<std::size_t>(SIZE * k)));
    TransposeFromY(rows);
    return rows;
}

CGreedyMeshing::SolidRows CGreedyMeshing::RowsOf(const CChunk& pChunk)
{
    SolidRows rows{};
    // Rows left at zero make ReduceMesh produce no quads.
    if (!pChunk.hasCells()) return rows;
    for (int x = 0; x < SIZE; ++x)
        for (int y = 0; y < SIZE; ++y)
        {
            unsigned row = 0;
            for (int z = 0; z < SIZE; ++z)
            {
                const CBlock& cell = pChunk.blocks(x, y, z);
                const bool solid = cell.type != EBlockType::None && cell.blockData && cell.blockData->hasMeshCollider;
                row |= static_cast<unsigned>(solid) << z;
            }
            rows[1][static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = static_cast<Row>(row);
        }
    TransposeFromY(rows);
    return rows;
}

CGreedyMeshing::SolidCells CGreedyMeshing::SolidCellsOf(const CChunk& pChunk)
{
    SolidCells solid;
    if (!pChunk.hasCells()) return solid;
    for (int x = 0; x < SIZE; ++x)
        for (int y = 0; y < SIZE; ++y)
            for (int z = 0; z < SIZE; ++z)
            {
                const CBlock& cell = pChunk.blocks(x, y, z);
                // The same test as in RowsOf for a chunk; if the two differ, the flags and the
                // chunk give different colliders.
                if (cell.type != EBlockType::None && cell.blockData && cell.blockData->hasMeshCollider)
                    solid.set(static_cast<size_t>(Index(x, y, z)));
            }
    return solid;
}

void CGreedyMeshing::ReduceMesh(const SolidCells& pSolid, CMeshData& pMeshData) { ReduceMesh(RowsOf(pSolid), pMeshData); }

void CGreedyMeshing::ReduceMesh(const CChunk& pChunk, CMeshData& pMeshData) { ReduceMesh(RowsOf(pChunk), pMeshData); }
