/*
 * Checks the bit-row greedy meshing job against a slow, plain implementation of the same
 * algorithm. For each random grid and axis range, the test builds two jobs with equal inputs, runs
 * the real job on one and the reference on the other, then compares every output list element by
 * element. The reference builds a mask of visible faces for one plane at a time, merges equal
 * neighbours into rectangles and hands each to the emitter, which appends to the job's own lists.
 * Since the lists are compared in order, the reference's scan order is part of what is tested.
 */
#include "VoxelTestGrids.h"

#include "voxel_objects/meshing/GreedyMesherJob.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

using namespace Shardwork;
using engine::Vector3Int;

namespace
{
using engine::Vector3;

// The plain plane-mask form of the greedy job: every mask cell written and scanned. The job itself works
// on bit rows; both must give the same quads in the same order.

struct Emitter
{
    // Held by reference: quads go straight into this job's lists, and its vertIndex carries the
    // running vertex count from one quad to the next.
    GreedyMesherJob& job;
    const engine::Color* palette;
    int paletteLength;

    // Appends one quad as four vertices, six indices, four colours and four normals. The indices
    // are worked out before vertIndex moves on, so they point at the four vertices added just
    // after them.
    void AddToMesh(Vector3 pBottomLeft, Vector3 pTopLeft, Vector3 pTopRight, Vector3 pBottomRight,
                   Voxel pFace, Vector3 pAxis)
    {
        // The face mark decides the winding: 2 looks along +axis, anything else along -axis. With
        // vi = 0, dir = 1 gives triangles 0,1,3 and 3,2,0, while dir = -1 gives 0,3,1 and 3,0,2,
        // the same quad turned the other way.
        const int dir = pFace.normal == 2 ? -1 : 1;
        const int vi = job.vertIndex;
        job.triangles.Add(vi);
        job.triangles.Add(vi - dir + 2);
        job.triangles.Add(vi + dir + 2);
        job.triangles.Add(vi + 3);
        job.triangles.Add(vi + dir + 1);
        job.triangles.Add(vi - dir + 1);
        const float scale = job.inputTargetSize;
        // The order is bottom left, bottom right, top left, top right, not a walk around the rim;
        // the index offsets above rely on it.
        job.vertices.Add(pBottomLeft * scale);
        job.vertices.Add(pBottomRight * scale);
        job.vertices.Add(pTopLeft * scale);
        job.vertices.Add(pTopRight * scale);
        job.vertIndex += 4;
        // Active cells always index the palette; a grid that breaks that shows white, never reads past it.
        const engine::Color color =
            pFace.color < paletteLength ? palette[pFace.color] : engine::Color::white();
        const Vector3 normal = pAxis * static_cast<float>(-dir);
        for (int k = 0; k < 4; ++k)
        {
            job.colors.Add(color);
            job.normals.Add(normal);
        }
    }
};
// Fills the job's output lists as Execute should, for the axes from startD up to but not including
// endD. Output of an earlier run is dropped first, and the job's mask serves as scratch space for
// one plane at a time.
void ReferenceGreedy(GreedyMesherJob& pJob)
{
    pJob.vertices.Clear();
    pJob.triangles.Clear();
    pJob.normals.Clear();
    pJob.colors.Clear();
    pJob.vertIndex = 0;

    const Voxel* cells = pJob.inputVoxels.data();
    Voxel* faces = pJob.mask.data();
    Emitter emit{pJob, pJob.inputPalette.data(), pJob.inputPalette.Length()};
    const int size[3] = {pJob.inputSize.x, pJob.inputSize.y, pJob.inputSize.z};
    const int stride[3] = {1, pJob.inputSize.x, pJob.inputSize.x * pJob.inputSize.y};
    constexpr Voxel kNoFace{};

    for (int d = pJob.startD; d < pJob.endD; ++d)
    {
        // Taking the axes cyclically (d = 1 gives u = 2, v = 0) keeps u, v and d equally handed
        // for every d, so one winding rule serves all three.
        const int u = (d + 1) % 3;
        const int v = (d + 2) % 3;
        int x[3] = {0, 0, 0};
        Vector3 q;
        q[d] = 1.0f;
        const int sizeU = size[u];
        const int sizeV = size[v];
        const int strideU = stride[u];
        const int strideV = stride[v];
        const int strideD = stride[d];

        // Starting at -1 visits size + 1 planes, so both outer sides of the grid get faces. A size
        // of 3 runs layers -1, 0, 1 and 2.
        x[d] = -1;
        while (x[d] < size[d])
        {
            // Faces of the plane between layer x[d] and x[d] + 1; outside the grid counts as empty.
            const bool hasA = x[d] >= 0;
            const bool hasB = x[d] < size[d] - 1;
            const int layer = x[d] * strideD;
            int n = 0;
            for (int j = 0; j < sizeV; ++j)
            {
                int index = layer + j * strideV;
                for (int i = 0; i < sizeU; ++i, ++n, index += strideU)
                {
                    const Voxel a = hasA ? cells[index] : kNoFace;
                    const Voxel b = hasB ? cells[index + strideD] : kNoFace;
                    const bool aOn = a.active != 0;
                    const bool bOn = b.active != 0;
                    // Two filled or two empty cells hide the plane between them, whatever their
                    // colours. Otherwise the filled cell owns the face: mark 2 if it lies below
                    // the plane, 1 if above. Faces keep active at 0, so the mark alone tells a
                    // face from an empty mask cell.
                    if (aOn == bOn)
                        faces[n] = kNoFace;
                    else if (aOn)
                        faces[n] = Voxel(a.color, 0, 2);
                    else
                        faces[n] = Voxel(b.color, 0, 1);
                }
            }
            // From here x[d] is the coordinate of the plane itself, which the corner position
            // below needs; it also moves the while loop on.
            ++x[d];

            // Rows merge along u first, then grow along v; the first face in scan order wins ties.
            n = 0;
            for (int j = 0; j < sizeV; ++j)
            {
                for (int i = 0; i < sizeU;)
                {
                    const Voxel face = faces[n];
                    if (face.active == 0 && face.normal == 0)
                    {
                        ++i;
                        ++n;
                        continue;
                    }
                    int w = 1;
                    // Equals takes in colour and mark, so faces of different colours or opposite
                    // directions never merge.
                    while (i + w < sizeU && faces[n + w].Equals(face))
                        ++w;
                    int h = 1;
                    for (; j + h < sizeV; ++h)
                    {
                        // The mask is packed with sizeU cells per row, so the same column h rows
                        // on is h * sizeU further.
                        const Voxel* row = faces + n + h * sizeU;
                        int k = 0;
                        while (k < w && row[k].Equals(face))
                            ++k;
                        // A row joins only if all w cells match; one mismatch ends the growth and
                        // leaves that row for later quads.
                        if (k < w) break;
                    }

                    x[u] = i;
                    x[v] = j;
                    Vector3 du;
                    Vector3 dv;
                    du[u] = static_cast<float>(w);
                    dv[v] = static_cast<float>(h);
                    // Cells are centred on whole coordinates, so their sides lie half a unit off:
                    // the plane before layer 0 is at -0.5, ahead of scaling.
                    const Vector3 bottomLeft = Vector3(static_cast<float>(x[0]), static_cast<float>(x[1]),
                                                       static_cast<float>(x[2])) -
                                               Vector3(0.5f, 0.5f, 0.5f);
                    emit.AddToMesh(bottomLeft, bottomLeft + du, bottomLeft + du + dv, bottomLeft + dv, face,
                                   q);

                    // Wipes the merged faces, or the scan would emit the lower rows of this
                    // rectangle again.
                    for (int l = 0; l < h; ++l)
                    {
                        Voxel* row = faces + n + l * sizeU;
                        for (int k = 0; k < w; ++k)
                            row[k] = kNoFace;
                    }
                    i += w;
                    n += w;
                }
            }
        }
    }
}
} // namespace

TEST(GreedyMeshing, BitRowsGiveTheQuadsOfThePlainPlaneMask)
{
    engine::SeededRandom random(2024);
    // Side lengths of 64, 65, 70 and 130 sit on and past multiples of 64, and on different axes,
    // so long runs occur in each direction.
    const struct
    {
        Vector3Int size;
        int colours;
        int fill; // percent of filled cells
    } cases[] = {
        {{5, 6, 7}, 1, 50},   {{9, 7, 5}, 3, 70},   {{70, 3, 5}, 2, 60}, {{3, 70, 5}, 2, 60},
        {{5, 3, 130}, 2, 80}, {{64, 64, 2}, 1, 97}, {{1, 1, 1}, 1, 100}, {{33, 17, 65}, 4, 90},
    };
    for (const auto& c : cases)
    {
        const auto grid = voxeltest::Grid(
            c.size,
            [&](int, int, int) {
                return Voxel(static_cast<std::uint8_t>(random.Range(0, c.colours)),
                             random.Range(0, 100) < c.fill);
            },
            c.colours);
        // All three axes in one job, then each axis alone, which shows that startD and endD limit
        // the work correctly.
        for (const auto& axes : {std::pair{0, 3}, std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}})
        {
            const int startD = axes.first, endD = axes.second;
            // Each call allocates fresh lists and a fresh mask, so the two runs do not write into
            // each other's output.
            auto makeJob = [&]
            {
                GreedyMesherJob job;
                job.inputVoxels = grid->voxels;
                job.inputPalette = grid->palette;
                job.inputSize = grid->length;
                job.inputTargetSize = 0.5f;
                job.vertices = engine::NativeList<engine::Vector3>(0);
                job.triangles = engine::NativeList<int>(0);
                job.normals = engine::NativeList<engine::Vector3>(0);
                job.colors = engine::NativeList<engine::Color>(0);
                // The longest side squared holds the plane of any axis: a 70 x 3 x 5 grid gets
                // 4900 cells, though its largest plane needs 350.
                job.mask =
                    engine::NativeArray<Voxel>(std::max({grid->length.x, grid->length.y, grid->length.z}) *
                                               std::max({grid->length.x, grid->length.y, grid->length.z}));
                job.startD = startD;
                job.endD = endD;
                return job;
            };
            GreedyMesherJob fast = makeJob();
            GreedyMesherJob plain = makeJob();
            fast.Execute();
            ReferenceGreedy(plain);
            const std::string what = std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + "x" +
                                     std::to_string(c.size.z) + " axes " + std::to_string(startD);
            // Guards against a comparison of two empty results, which would pass without testing
            // anything.
            ASSERT_GT(plain.vertIndex, 0) << what;
            EXPECT_EQ(fast.vertIndex, plain.vertIndex) << what;
            EXPECT_EQ(fast.vertices.ToVector(), plain.vertices.ToVector()) << what;
            EXPECT_EQ(fast.triangles.ToVector(), plain.triangles.ToVector()) << what;
            EXPECT_EQ(fast.normals.ToVector(), plain.normals.ToVector()) << what;
            EXPECT_EQ(fast.colors.ToVector(), plain.colors.ToVector()) << what;
        }
    }
}
