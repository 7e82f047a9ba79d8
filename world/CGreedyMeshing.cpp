#include "world/CGreedyMeshing.h"

#include <array>

#include "blocks/CBlockDataBase.h"
#include "world/CBlock.h"
#include "world/CChunk.h"

void CGreedyMeshing::ReduceMesh(const SolidCells& pSolid, CMeshData& pMeshData)
{
    pMeshData.colVertices.clear();
    pMeshData.colTriangles.clear();

    // Index steps of the three axes in the solid flags (x * 100 + y * 10 + z).
    constexpr int kStride[3] = {SIZE * SIZE, SIZE, 1};
    std::array<int, SIZE * SIZE> mask{};

    for (int d = 0; d < 3; ++d)
    {
        const int u = (d + 1) % 3;
        const int v = (d + 2) % 3;
        const int sd = kStride[d], su = kStride[u], sv = kStride[v];
        std::array<int, 3> x{0, 0, 0};
        x[d] = -1;
        mask.fill(0);

        while (x[d] < SIZE)
        {
            int n = 0;
            const bool hasLow = x[d] >= 0;
            const bool hasHigh = x[d] <= SIZE - 2;
            for (int j = 0; j < SIZE; ++j)
                for (int i = 0; i < SIZE; ++i)
                {
                    const int cell = x[d] * sd + j * sv + i * su;
                    const bool a = hasLow && pSolid[static_cast<size_t>(cell)];
                    const bool b = hasHigh && pSolid[static_cast<size_t>(cell + sd)];
                    mask[static_cast<size_t>(n++)] = a == b ? 0 : (a ? 1 : -1);
                }
            ++x[d];

            n = 0;
            for (int j = 0; j < SIZE; ++j)
            {
                for (int i = 0; i < SIZE;)
                {
                    const int c = mask[static_cast<size_t>(n)];
                    int w = 1;
                    while (i + w < SIZE && mask[static_cast<size_t>(n + w)] == c) ++w;
                    // A run of no faces emits nothing and leaves the mask as it is.
                    if (c == 0)
                    {
                        i += w;
                        n += w;
                        continue;
                    }
                    int h = 1;
                    if (j < SIZE - 1)
                    {
                        for (; j + h < SIZE; ++h)
                        {
                            bool rowMatches = true;
                            for (int k = 0; k < w; ++k)
                                if (mask[static_cast<size_t>(n + SIZE * h + k)] != c)
                                {
                                    rowMatches = false;
                                    break;
                                }
                            if (!rowMatches) break;
                        }
                    }
                    x[u] = i;
                    x[v] = j;
                    engine::Vector3 du, dv;
                    du[u] = static_cast<float>(w);
                    dv[v] = static_cast<float>(h);
                    engine::Vector3 a(static_cast<float>(x[0]) - 0.5f, static_cast<float>(x[1]) - 0.5f,
                                      static_cast<float>(x[2]) - 0.5f);
                    engine::Vector3 b = a + du, cc = a + du + dv, dd = a + dv;
                    if (c > 0) pMeshData.AddColliderFace(a, b, cc, dd);
                    else pMeshData.AddColliderFace(dd, cc, b, a);
                    for (int l = 0; l < h; ++l)
                        for (int k = 0; k < w; ++k) mask[static_cast<size_t>(n + k + l * SIZE)] = 0;
                    i += w;
                    n += w;
                }
            }
        }
    }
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

void CGreedyMeshing::ReduceMesh(const CChunk& pChunk, CMeshData& pMeshData)
{
    ReduceMesh(SolidCellsOf(pChunk), pMeshData);
}
