#include "voxel_objects/meshing/GreedyMesherJob.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace Shardwork
{
namespace
{
using engine::Vector3;
using Word = std::uint64_t;

/// Bit rows of one worker thread (an eighth of a byte per cell and axis), kept between runs so a re-mesh
/// allocates nothing once warm.
struct Scratch
{
    /// Per axis: activity bits of every row of cells along the axis's u direction, layer by layer.
    std::vector<Word> rows[3];
    /// Faces of the plane being merged that no quad has taken yet, one bit row per v.
    std::vector<Word> open;
};

thread_local Scratch tScratch;

struct Emitter
{
    GreedyMesherJob& job;
    const engine::Color* palette;
    int paletteLength;

    void AddToMesh(Vector3 pBottomLeft, Vector3 pTopLeft, Vector3 pTopRight, Vector3 pBottomRight,
                   Voxel pFace, Vector3 pAxis)
    {
        const int dir = pFace.normal == 2 ? -1 : 1;
        const int vi = job.vertIndex;
        const float scale = job.inputTargetSize;
        const int indices[] = {vi, vi - dir + 2, vi + dir + 2, vi + 3, vi + dir + 1, vi - dir + 1};
        const Vector3 corners[] = {pBottomLeft * scale, pBottomRight * scale, pTopLeft * scale,
                                   pTopRight * scale};
        job.triangles.AddRange(indices);
        job.vertices.AddRange(corners);
        job.vertIndex += 4;
        // Active cells always index the palette; a grid that breaks that shows white, never reads past it.
        const engine::Color color =
            pFace.color < paletteLength ? palette[pFace.color] : engine::Color::white();
        const Vector3 normal = pAxis * static_cast<float>(-dir);
        const engine::Color colors[] = {color, color, color, color};
        const Vector3 normals[] = {normal, normal, normal, normal};
        job.colors.AddRange(colors);
        job.normals.AddRange(normals);
    }
};

/// Transposes a 64 x 64 bit matrix held as rows (bit c of row r is element (r, c)).
void Transpose64(Word* pRows)
{
    Word mask = 0x00000000FFFFFFFFull;
    for (int j = 32; j != 0; j >>= 1, mask ^= mask << j)
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j)
        {
            const Word t = ((pRows[k] >> j) ^ pRows[k | j]) & mask;
            pRows[k] ^= t << j;
            pRows[k | j] ^= t;
        }
}

bool TestBit(const Word* pRow, int pBit)
{
    return (pRow[pBit >> 6] >> (pBit & 63)) & 1u;
}

void ClearBit(Word* pRow, int pBit)
{
    pRow[pBit >> 6] &= ~(Word{1} << (pBit & 63));
}
} // namespace

void GreedyMesherJob::Execute()
{
    Scratch& scratch = tScratch;
    vertices.Clear();
    triangles.Clear();
    normals.Clear();
    colors.Clear();
    vertIndex = 0;

    const Voxel* cells = inputVoxels.data();
    Voxel* faces = mask.data();
    Emitter emit{*this, inputPalette.data(), inputPalette.Length()};
    const int size[3] = {inputSize.x, inputSize.y, inputSize.z};
    const int stride[3] = {1, inputSize.x, inputSize.x * inputSize.y};

    // Activity as bit rows: for axis d the rows run along u = d + 1, one row per (layer along d, v = d + 2).
    // Activity as bit rows. Rows along x come straight from the cells; rows along y (axis x) and along z
    // (axis y) are the same bits transposed in 64 x 64 blocks.
    const int sizeX = size[0], sizeY = size[1], sizeZ = size[2];
    const int wordsX = (sizeX + 63) / 64, wordsY = (sizeY + 63) / 64, wordsZ = (sizeZ + 63) / 64;
    const int words[3] = {wordsY, wordsZ, wordsX};
    std::vector<Word>& alongX = scratch.rows[2];
    alongX.assign(static_cast<std::size_t>(sizeZ) * sizeY * wordsX, 0);
    for (int z = 0; z < sizeZ; ++z)
        for (int y = 0; y < sizeY; ++y)
        {
            const Voxel* row = cells + (static_cast<std::size_t>(z) * sizeY + y) * sizeX;
            Word* out = alongX.data() + (static_cast<std::size_t>(z) * sizeY + y) * wordsX;
            for (int w = 0; w < wordsX; ++w)
            {
                const int first = w * 64;
                const int count = std::min(64, sizeX - first);
                Word bits = 0;
                for (int b = 0; b < count; ++b)
                    bits |= static_cast<Word>(row[first + b].active != 0) << b;
                out[w] = bits;
            }
        }
    Word block[64];
    if (startD <= 0 && endD > 0)
    {
        // Per layer x and row z, bits over y: for each z the (y, x) matrix transposed.
        std::vector<Word>& alongY = scratch.rows[0];
        alongY.assign(static_cast<std::size_t>(sizeX) * sizeZ * wordsY, 0);
        for (int z = 0; z < sizeZ; ++z)
            for (int yb = 0; yb < wordsY; ++yb)
                for (int xb = 0; xb < wordsX; ++xb)
                {
                    for (int i = 0; i < 64; ++i)
                    {
                        const int y = yb * 64 + i;
                        block[i] =
                            y < sizeY ? alongX[(static_cast<std::size_t>(z) * sizeY + y) * wordsX + xb] : 0;
                    }
                    Transpose64(block);
                    for (int i = 0; i < 64 && xb * 64 + i < sizeX; ++i)
                        alongY[(static_cast<std::size_t>(xb * 64 + i) * sizeZ + z) * wordsY + yb] = block[i];
                }
    }
    if (startD <= 1 && endD > 1)
    {
        // Per layer y and row x, bits over z: for each y the (z, x) matrix transposed.
        std::vector<Word>& alongZ = scratch.rows[1];
        alongZ.assign(static_cast<std::size_t>(sizeY) * sizeX * wordsZ, 0);
        for (int y = 0; y < sizeY; ++y)
            for (int zb = 0; zb < wordsZ; ++zb)
                for (int xb = 0; xb < wordsX; ++xb)
                {
                    for (int i = 0; i < 64; ++i)
                    {
                        const int z = zb * 64 + i;
                        block[i] =
                            z < sizeZ ? alongX[(static_cast<std::size_t>(z) * sizeY + y) * wordsX + xb] : 0;
                    }
                    Transpose64(block);
                    for (int i = 0; i < 64 && xb * 64 + i < sizeX; ++i)
                        alongZ[(static_cast<std::size_t>(y) * sizeX + xb * 64 + i) * wordsZ + zb] = block[i];
                }
    }

    for (int d = startD; d < endD; ++d)
    {
        const int u = (d + 1) % 3;
        const int v = (d + 2) % 3;
        Vector3 q;
        q[d] = 1.0f;
        const int sizeU = size[u];
        const int sizeV = size[v];
        const int strideU = stride[u];
        const int strideV = stride[v];
        const int strideD = stride[d];
        const int rowWords = words[d];
        const std::size_t layerWords = static_cast<std::size_t>(sizeV) * rowWords;
        scratch.open.resize(layerWords);
        Word* open = scratch.open.data();

        int x[3] = {0, 0, 0};
        for (x[d] = -1; x[d] < size[d];)
        {
            // Faces of the plane between layer x[d] and x[d] + 1: where exactly one side is filled (outside
            // the grid counts as empty). The mask gets a cell only where there is a face; the bits say where.
            const Word* below =
                x[d] >= 0 ? scratch.rows[d].data() + static_cast<std::size_t>(x[d]) * layerWords : nullptr;
            const Word* above = x[d] < size[d] - 1
                                    ? scratch.rows[d].data() + static_cast<std::size_t>(x[d] + 1) * layerWords
                                    : nullptr;
            const int layer = x[d] * strideD;
            // Where v is the axis that runs through memory faster (the y planes: v is x, u is z), the colours
            // are read column by column so that the reads walk the grid in order.
            const bool byColumns = strideV < strideU;
            bool any = false;
            for (std::size_t w = 0; w < layerWords; ++w)
            {
                const Word a = below ? below[w] : 0;
                const Word b = above ? above[w] : 0;
                const Word face = a ^ b;
                open[w] = face;
                if (face == 0) continue;
                any = true;
                if (byColumns) continue;
                const int j = static_cast<int>(w / static_cast<std::size_t>(rowWords));
                const int base = static_cast<int>(w % static_cast<std::size_t>(rowWords)) * 64;
                for (Word bits = face; bits != 0; bits &= bits - 1)
                {
                    const int i = base + std::countr_zero(bits);
                    const int index = layer + j * strideV + i * strideU;
                    faces[j * sizeU + i] = ((a >> (i - base)) & 1u) != 0
                                               ? Voxel(cells[index].color, 0, 2)
                                               : Voxel(cells[index + strideD].color, 0, 1);
                }
            }
            if (any && byColumns)
                for (int i = 0; i < sizeU; ++i)
                    for (int j = 0; j < sizeV; ++j)
                    {
                        if (!TestBit(open + static_cast<std::size_t>(j) * rowWords, i)) continue;
                        const int index = layer + j * strideV + i * strideU;
                        const bool fromBelow =
                            below && TestBit(below + static_cast<std::size_t>(j) * rowWords, i);
                        faces[j * sizeU + i] = fromBelow ? Voxel(cells[index].color, 0, 2)
                                                         : Voxel(cells[index + strideD].color, 0, 1);
                    }
            ++x[d];
            if (!any) continue;

            // Rows merge along u first, then grow along v; the first face in scan order wins ties.
            for (int j = 0; j < sizeV; ++j)
            {
                Word* row = open + static_cast<std::size_t>(j) * rowWords;
                for (int w = 0; w < rowWords; ++w)
                {
                    while (row[w] != 0)
                    {
                        const int i = w * 64 + std::countr_zero(row[w]);
                        const int n = j * sizeU + i;
                        const Voxel face = faces[n];
                        int width = 1;
                        while (i + width < sizeU && TestBit(row, i + width) && faces[n + width].Equals(face))
                            ++width;
                        int height = 1;
                        for (; j + height < sizeV; ++height)
                        {
                            const Word* next = open + static_cast<std::size_t>(j + height) * rowWords;
                            const Voxel* nextFaces = faces + n + height * sizeU;
                            int k = 0;
                            while (k < width && TestBit(next, i + k) && nextFaces[k].Equals(face))
                                ++k;
                            if (k < width) break;
                        }

                        x[u] = i;
                        x[v] = j;
                        Vector3 du;
                        Vector3 dv;
                        du[u] = static_cast<float>(width);
                        dv[v] = static_cast<float>(height);
                        const Vector3 bottomLeft = Vector3(static_cast<float>(x[0]), static_cast<float>(x[1]),
                                                           static_cast<float>(x[2])) -
                                                   Vector3(0.5f, 0.5f, 0.5f);
                        emit.AddToMesh(bottomLeft, bottomLeft + du, bottomLeft + du + dv, bottomLeft + dv,
                                       face, q);

                        for (int l = 0; l < height; ++l)
                        {
                            Word* taken = open + static_cast<std::size_t>(j + l) * rowWords;
                            for (int k = 0; k < width; ++k)
                                ClearBit(taken, i + k);
                        }
                    }
                }
            }
        }
    }
}
} // namespace Shardwork
