#include "world/CGreedyMeshing.h"

#include <bit>

#include "blocks/CBlockDataBase.h"
#include "world/CBlock.h"
#include "world/CChunk.h"

namespace
{
constexpr unsigned kRowMask = (1u << CGreedyMeshing::SIZE) - 1u;

// Sets the cell's bit in the rows of all three sweep axes.
inline void SetCell(CGreedyMeshing::SolidRows& pRows, int pX, int pY, int pZ, unsigned pSolid)
{
    pRows[0][static_cast<std::size_t>(pX)][static_cast<std::size_t>(pZ)] |= static_cast<std::uint16_t>(pSolid << pY);
    pRows[1][static_cast<std::size_t>(pY)][static_cast<std::size_t>(pX)] |= static_cast<std::uint16_t>(pSolid << pZ);
    pRows[2][static_cast<std::size_t>(pZ)][static_cast<std::size_t>(pY)] |= static_cast<std::uint16_t>(pSolid << pX);
}
} // namespace

void CGreedyMeshing::ReduceMesh(const SolidRows& pRows, CMeshData& pMeshData)
{
    pMeshData.colVertices.clear();
    pMeshData.colTriangles.clear();

    for (int d = 0; d < 3; ++d)
    {
        const int u = (d + 1) % 3;
        const int v = (d + 2) % 3;
        const auto& rows = pRows[static_cast<std::size_t>(d)];
        // Slice s lies between cells s - 1 and s along d; faces of the low cell point up the axis.
        for (int s = 0; s <= SIZE; ++s)
        {
            std::array<unsigned, SIZE> up{}, down{};
            unsigned any = 0;
            for (int j = 0; j < SIZE; ++j)
            {
                const unsigned low = s > 0 ? rows[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(j)] : 0u;
                const unsigned high = s < SIZE ? rows[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)] : 0u;
                up[static_cast<std::size_t>(j)] = low & ~high & kRowMask;
                down[static_cast<std::size_t>(j)] = high & ~low & kRowMask;
                any |= low ^ high;
            }
            if (!any) continue;
            for (int j = 0; j < SIZE; ++j)
            {
                // Lowest face first, whichever way it points, so quads come in row order.
                while (const unsigned both = up[static_cast<std::size_t>(j)] | down[static_cast<std::size_t>(j)])
                {
                    const int i = std::countr_zero(both);
                    const bool facesUp = (up[static_cast<std::size_t>(j)] >> i) & 1u;
                    std::array<unsigned, SIZE>& faces = facesUp ? up : down;
                    const int w = std::countr_one(faces[static_cast<std::size_t>(j)] >> i);
                    const unsigned run = ((1u << w) - 1u) << i;
                    int h = 1;
                    while (j + h < SIZE && (faces[static_cast<std::size_t>(j + h)] & run) == run) ++h;
                    for (int l = 0; l < h; ++l) faces[static_cast<std::size_t>(j + l)] &= ~run;

                    int x[3];
                    x[d] = s;
                    x[u] = i;
                    x[v] = j;
                    engine::Vector3 du, dv;
                    du[u] = static_cast<float>(w);
                    dv[v] = static_cast<float>(h);
                    const engine::Vector3 a(static_cast<float>(x[0]) - 0.5f, static_cast<float>(x[1]) - 0.5f,
                                            static_cast<float>(x[2]) - 0.5f);
                    const engine::Vector3 b = a + du, c = a + du + dv, e = a + dv;
                    if (facesUp) pMeshData.AddColliderFace(a, b, c, e);
                    else pMeshData.AddColliderFace(e, c, b, a);
                }
            }
        }
    }
}

CGreedyMeshing::SolidRows CGreedyMeshing::RowsOf(const SolidCells& pSolid)
{
    SolidRows rows{};
    for (int x = 0; x < SIZE; ++x)
        for (int y = 0; y < SIZE; ++y)
            for (int z = 0; z < SIZE; ++z)
                SetCell(rows, x, y, z, pSolid[static_cast<std::size_t>(Index(x, y, z))] ? 1u : 0u);
    return rows;
}

CGreedyMeshing::SolidRows CGreedyMeshing::RowsOf(const CChunk& pChunk)
{
    SolidRows rows{};
    if (!pChunk.hasCells()) return rows;
    for (int x = 0; x < SIZE; ++x)
        for (int y = 0; y < SIZE; ++y)
            for (int z = 0; z < SIZE; ++z)
            {
                const CBlock& cell = pChunk.blocks(x, y, z);
                const bool solid = cell.type != EBlockType::None && cell.blockData && cell.blockData->hasMeshCollider;
                SetCell(rows, x, y, z, solid ? 1u : 0u);
            }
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
                if (cell.type != EBlockType::None && cell.blockData && cell.blockData->hasMeshCollider)
                    solid.set(static_cast<size_t>(Index(x, y, z)));
            }
    return solid;
}

void CGreedyMeshing::ReduceMesh(const SolidCells& pSolid, CMeshData& pMeshData) { ReduceMesh(RowsOf(pSolid), pMeshData); }

void CGreedyMeshing::ReduceMesh(const CChunk& pChunk, CMeshData& pMeshData) { ReduceMesh(RowsOf(pChunk), pMeshData); }
