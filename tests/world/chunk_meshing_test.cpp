// A chunk's rebuild: hidden faces across cells and chunk borders, the full chunk's shell, the
// collider choice and the greedy reduction of the chunk's cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "world/CGreedyMeshing.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/BakedMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "WorldTestKit.h"
#include "blocks/CObjectBlockData.h"

namespace {

using T = EBlockType;
using worldtest::TestWorld;

// Shares the setup of the chunk tests: the suite's part runs once, the world's part before each
// test. The helpers count what a rebuild leaves behind, as colliders in the physics world and as
// quads in the mesh lists.
class ChunkMeshing : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override { worldtest::SetUpWorldTest(); }

    // Objects in Bullet's world and proxies in its broadphase; the two must always agree.
    static int CollisionObjects()
    {
        btDiscreteDynamicsWorld& world = engine::PhysicsWorld::Instance().world();
        const auto* broadphase = static_cast<const btDbvtBroadphase*>(world.getBroadphase());
        // The two sets are the broadphase's trees for moving and for resting proxies, and their
        // leaves together are its proxies. A mismatch is recorded as a failure, yet the count is
        // still returned and the test goes on.
        EXPECT_EQ(broadphase->m_sets[0].m_leaves + broadphase->m_sets[1].m_leaves, world.getNumCollisionObjects());
        return world.getNumCollisionObjects();
    }

    // Each drawn face has four vertices of its own, so a quarter of both streams' vertices is the
    // number of faces.
    static int DrawnQuads(const CMeshData& pData)
    {
        return static_cast<int>((pData.vertices.size() + pData.verticesTransparent.size()) / 4);
    }
};

// One drawn block with its surroundings, and what must come out: how many faces are drawn and
// which was the last.
struct SCullCase
{
    const char* name;
    T center;
    CPosition3 at;  // chunk-local cell of the drawn block in chunk (0, 0, 0)
    // The block direction turns the neighbour offsets that the faces are tested against.
    SDirectionInfo direction;
    // Other blocks: world position and type; a position outside (0, 0, 0)'s chunk loads that chunk.
    std::vector<std::pair<CPosition3, T>> others;
    // Offsets from the drawn block's chunk. Such a chunk is present but has no block at the
    // border, which must give the same faces as no chunk at all.
    std::vector<CPosition3> emptyChunks;  // neighbouring chunks loaded but empty
    int quads;
    // Drawing leaves the face it worked on in the cell's textureDirection. With all faces open
    // that is Left; when the neighbour at -x hides Left, it is Right.
    EDirection lastFace;
};

// Builds each case in a world of its own, draws the one centre cell directly and checks the number
// of quads and the face state left in the cell. Shaped blocks and water must not hide a solid
// face, solid hides both solid and water, and borders follow the same rules as the inside of a
// chunk.
TEST_F(ChunkMeshing, HiddenFacesFollowTheCullingRules)
{
    const SDirectionInfo front = SDirectionInfo::defaultDirection;
    const SDirectionInfo turned(EDirection::Right, EDirection::Front);
    const std::vector<SCullCase> cases = {
        {"alone", T::Stones, {5, 5, 5}, front, {}, {}, 6, EDirection::Left},
        {"solid hides solid", T::Stones, {5, 5, 5}, front, {{{6, 5, 5}, T::Stones}}, {}, 5, EDirection::Left},
        {"only the top open", T::Stones, {5, 5, 5}, front,
         {{{6, 5, 5}, T::Stones}, {{4, 5, 5}, T::Stones}, {{5, 4, 5}, T::Stones}, {{5, 5, 4}, T::Stones},
          {{5, 5, 6}, T::Stones}},
         {}, 1, EDirection::Up},
        {"enclosed", T::Stones, {5, 5, 5}, front,
         {{{6, 5, 5}, T::Stones}, {{4, 5, 5}, T::Stones}, {{5, 4, 5}, T::Stones}, {{5, 6, 5}, T::Stones},
          {{5, 5, 4}, T::Stones}, {{5, 5, 6}, T::Stones}},
         {}, 0, EDirection::Front},
        {"water does not hide solid", T::Stones, {5, 5, 5}, front, {{{6, 5, 5}, T::Water01}}, {}, 6, EDirection::Left},
        {"solid hides water", T::Water01, {5, 5, 5}, front, {{{6, 5, 5}, T::Stones}}, {}, 5, EDirection::Left},
        {"water hides water", T::Water01, {5, 5, 5}, front, {{{4, 5, 5}, T::Water01}}, {}, 5, EDirection::Right},
        {"a slab hides nothing", T::Stones, {5, 5, 5}, front, {{{6, 5, 5}, T::HalfStone}}, {}, 6, EDirection::Left},
        {"border without a neighbour chunk", T::Stones, {9, 5, 5}, front, {}, {}, 6, EDirection::Left},
        {"border with a solid neighbour", T::Stones, {9, 5, 5}, front, {{{10, 5, 5}, T::Stones}}, {}, 5,
         EDirection::Left},
        {"border with an empty neighbour", T::Stones, {9, 5, 5}, front, {}, {{10, 0, 0}}, 6, EDirection::Left},
        {"lower border with a solid neighbour", T::Stones, {5, 0, 5}, front, {{{5, -1, 5}, T::Stones}}, {}, 5,
         EDirection::Left},
        {"two borders", T::Stones, {0, 9, 0}, front, {{{-1, 9, 0}, T::Stones}, {{0, 10, 0}, T::Stones}}, {}, 4,
         EDirection::Right},
        // +z is what the turned block's West face touches, so West is the face hidden.
        {"turned block tests turned offsets", T::Stones, {5, 5, 5}, turned, {{{5, 5, 6}, T::Stones}}, {}, 5,
         EDirection::Right},
        {"unturned block tests plain offsets", T::Stones, {5, 5, 5}, front, {{{5, 5, 6}, T::Stones}}, {}, 5,
         EDirection::Left},
    };
    for (const SCullCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        // The chunk stands at y = 10, so an offset such as (5, -1, 5) is world cell (5, 9, 5), in
        // the chunk below.
        engine::Ref<CChunk> chunk = w.Chunk({0, 10, 0});
        const CPosition3 base = chunk->position;
        for (const CPosition3& corner : c.emptyChunks) w.Chunk(base + corner);
        for (const auto& [pos, type] : c.others)
            w.world->CreateBlock(type, base + pos, SDirectionInfo::defaultDirection, ESource::WorldGenerator);
        CBlock* cell = w.world->CreateBlock(c.center, base + c.at, c.direction, ESource::WorldGenerator);
        ASSERT_NE(cell, nullptr);
        // A known starting value: a cell that draws nothing leaves it alone, which is why the
        // enclosed case expects Front with 0 quads.
        cell->directions.textureDirection = EDirection::Front;
        // Looked up only after all chunks and blocks of the case exist, since the cell's border
        // tests go through the chunk's neighbours.
        chunk->GetChunkNeighbours();
        CMeshData data;
        cell->CreateGraphicsData(data);
        EXPECT_EQ(DrawnQuads(data), c.quads);
        EXPECT_EQ(cell->directions.textureDirection, c.lastFace);
    }
}

// Draws the slab alone for reference and again with a stone on each side; the count must not
// shrink.
TEST_F(ChunkMeshing, ASlabDrawsAllItsFacesBetweenSolidBlocks)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    CBlock* slab = w.Place(T::HalfStone, {5, 5, 5});
    CMeshData alone;
    chunk->GetChunkNeighbours();
    slab->CreateGraphicsData(alone);
    for (const CPosition3& side : {CPosition3(4, 5, 5), CPosition3(6, 5, 5), CPosition3(5, 4, 5), CPosition3(5, 6, 5),
                                   CPosition3(5, 5, 4), CPosition3(5, 5, 6)})
        w.Place(T::Stones, side);
    CMeshData boxedIn;
    slab->CreateGraphicsData(boxedIn);
    EXPECT_GT(alone.vertices.size(), 0u);
    EXPECT_EQ(boxedIn.vertices.size(), alone.vertices.size());
    CMeshData stone;
    // The stones touch the slab but not each other, so the slab is the only block that could take
    // a face from this one.
    w.world->GetBlock({4, 5, 5}, true)->CreateGraphicsData(stone);
    EXPECT_EQ(DrawnQuads(stone), 6);  // its face toward the slab is drawn
}

// Draws all six faces of any cell it is given and counts the cells that were asked.
class CountingData : public CBlockDataBase
{
public:
    // Mutable because the face writers are const, and the description is shared by all cells that
    // hold it.
    mutable int visits = 0;
    // Poses as stone, but with hasEmptySpaces set so that its cells do not cover each other.
    // Without that the Up faces of buried cells would be skipped and the visits would no longer
    // equal the number of cells drawn.
    CountingData()
    {
        type = EBlockType::Stones;
        hasEmptySpaces = true;
    }
    engine::Rect texRect() const override { return {}; }
    engine::Rect spriteRect() const override { return {}; }
    CPosition2 TexturePosition(EDirection) const override { return {}; }
    // Counts and writes nothing. The Up face is asked for once per drawn cell, so visits are
    // cells, not faces.
    void FaceDataUp(const engine::Vector3&, CMeshData&, const SDirectionInfo&, bool, float) const override
    {
        ++visits;
    }
};

// Two rebuilds of one chunk, first with all 1000 cells taken and then with one removed from the
// middle. They cover both ways of drawing and both colliders, of which exactly one may be enabled.
TEST_F(ChunkMeshing, AFullChunkDrawsItsShellAndStandsOnItsMainBox)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    CountingData counting;
    // The cells are set on the chunk directly, because this description is local to the test and
    // cannot be reached through a block type.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z)
                chunk->SetBlock(&counting, {x, y, z}, SDirectionInfo::defaultDirection, ESource::WorldGenerator, 0);
    ASSERT_TRUE(chunk->full());
    chunk->UpdateNext();
    chunk->UpdateMesh();
    // The shell of a 10-cell cube is 1000 - 8 * 8 * 8 = 488 cells; the 512 inside are not even
    // asked.
    EXPECT_EQ(counting.visits, CChunk::SHELL_BLOCK_COUNT);
    EXPECT_TRUE(chunk->mainBoxCollider->enabled());
    EXPECT_FALSE(chunk->meshCollider->enabled());

    // Reset, so that the next count belongs to the second rebuild alone.
    counting.visits = 0;
    ASSERT_TRUE(chunk->RemoveBlock({5, 5, 5}, ESource::PlayerOrNPC));
    chunk->UpdateMesh();
    // One hole, even deep inside, ends the shell shortcut: all 999 cells left are asked.
    EXPECT_EQ(counting.visits, 999);
    EXPECT_FALSE(chunk->mainBoxCollider->enabled());
    EXPECT_TRUE(chunk->meshCollider->enabled());
    // The collider has to use the chunk's own mesh object, not a copy of it.
    EXPECT_EQ(chunk->meshCollider->sharedMesh(), chunk->colliderMesh);
}

// The stone and the water are two cells apart, so neither hides a face of the other: 6 faces of 4
// vertices give 24 in each stream, and the collider mesh holds the stone's 24 alone.
TEST_F(ChunkMeshing, ARebuildFillsTheRenderAndColliderMeshes)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Place(T::Stones, {1, 1, 1});
    w.Place(T::Water01, {3, 1, 1});
    w.world->UpdateChunksInQueue();
    EXPECT_TRUE(chunk->visible);
    EXPECT_EQ(chunk->meshFilter->sharedMesh(), chunk->opaqueMeshes[0]);
    EXPECT_EQ(chunk->opaqueMeshes[0]->vertexCount(), 24);
    EXPECT_EQ(chunk->opaqueMeshes[0]->uv2().size(), 24u);  // the torch-light channel
    EXPECT_EQ(chunk->transparentMeshes[0]->vertexCount(), 24);
    EXPECT_EQ(chunk->colliderMesh->vertexCount(), 24);  // water has no mesh collider
    EXPECT_EQ(chunk->boxColliders.size(), 1u);           // water's trigger box
    w.world->UpdateChunksInQueue();
    // Queues the chunk for another rebuild. Boxes of the earlier rebuild must be taken away first,
    // or the water would end up with two.
    chunk->UpdateNext();
    w.world->UpdateChunksInQueue();
    EXPECT_EQ(chunk->boxColliders.size(), 1u);  // rebuilt again, still one box
}

TEST_F(ChunkMeshing, CollidersOfCubeChunksAreBuiltFromTheGreedyReduction)
{
    // More than 20 cube blocks: the collider is the reduction of the cells from the first rebuild on; else
    // the culled faces of the fill.
    struct Case
    {
        const char* name;
        int stones;
        bool torch;
        bool reduced;
    };
    // The first two cases sit on either side of the limit: 21 cubes are reduced, 20 are not. In
    // the last, the cells equal those of the third, yet the torch that was there for a moment
    // keeps the chunk on its plain faces.
    for (const Case& c : {Case{"21 stones", 21, false, true}, Case{"20 stones", 20, false, false},
                          Case{"a layer of 100 stones", 100, false, true},
                          Case{"100 stones and a torch", 100, true, false}}) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
        w.Fill(chunk, T::Stones, c.stones);
        if (c.torch) {
            ASSERT_NE(w.Place(T::Torch, {9, 9, 9}), nullptr);
            w.world->RemoveBlock({9, 9, 9}, ESource::PlayerOrNPC);  // once placed, the chunk is no longer cubes only
        }
        w.world->UpdateChunksInQueue();
        CMeshData faces;
        chunk->FillAllBlocks(faces);
        CMeshData reduced;
        CGreedyMeshing::ReduceMesh(*chunk, reduced);
        // If both ways gave equally many vertices, the comparison below would pass whichever one
        // the chunk had used.
        ASSERT_NE(faces.colVertices.size(), reduced.colVertices.size());
        const std::size_t expected = c.reduced ? reduced.colVertices.size() : faces.colVertices.size();
        EXPECT_EQ(static_cast<std::size_t>(chunk->colliderMesh->vertexCount()), expected);
        // The queue's rebuild has already put the shape in; the baked mesh checked next is the one
        // physics uses.
        EXPECT_FALSE(chunk->colliderCookPending());
        ASSERT_NE(chunk->meshCollider->bakedMesh(), nullptr);
        EXPECT_EQ(static_cast<std::size_t>(chunk->meshCollider->bakedMesh()->vertices().size()), expected);
        if (c.stones == 100 && c.reduced) {
            EXPECT_EQ(expected, 24u);  // one slab of 6 quads
        }
    }
}

// Starts from a reduced collider of 24 vertices and adds one stair, which must switch the collider
// from the reduction to the faces of the fill.
TEST_F(ChunkMeshing, AChunkThatGainsAShapedBlockGetsItsFacesAsCollider)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Fill(chunk, T::Stones, 100);  // the bottom layer
    w.world->UpdateChunksInQueue();
    // Shows that the chunk really was reduced before, so the later count proves a switch.
    ASSERT_EQ(chunk->colliderMesh->vertexCount(), 24);
    w.Place(T::StairStone, {5, 1, 5});
    w.world->UpdateChunksInQueue();
    CMeshData faces;
    chunk->FillAllBlocks(faces);
    EXPECT_EQ(static_cast<std::size_t>(chunk->colliderMesh->vertexCount()), faces.colVertices.size());
    // The stair's own faces stand on the layer: a ray down through it stops on the stair, not at the layer.
    engine::RaycastHit hit;
    // The ray goes down a quarter cell off the centre of the stair's cell. The layer's top is at
    // 0.5, so a hit above 0.6 can only be the stair.
    ASSERT_TRUE(engine::Physics::Raycast({5.25f, 5.0f, 4.75f}, {0, -1, 0}, hit, 10.0f));
    EXPECT_GT(hit.point.y, 0.6f);
}

// Runs the reduction by itself, without a rebuild, and counts its quads. Faces in one plane that
// join up become one quad, so one cell, two neighbours and a layer of 100 all give 6. Water adds
// nothing, and the stone's face toward it stays.
TEST_F(ChunkMeshing, GreedyReductionReadsTheChunksCells)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<CPosition3, T>> cells;
        int quads;
    };
    std::vector<std::pair<CPosition3, T>> layer;
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z) layer.push_back({{x, 0, z}, T::Stones});
    const std::vector<Case> cases = {
        {"nothing", {}, 0},
        {"one cell", {{{4, 4, 4}, T::Stones}}, 6},
        {"two neighbours merge", {{{4, 4, 4}, T::Stones}, {{5, 4, 4}, T::Stones}}, 6},
        {"water is not solid", {{{4, 4, 4}, T::Stones}, {{5, 4, 4}, T::Water01}}, 6},
        {"bottom layer", layer, 6},
        {"a slab is solid", {{{4, 4, 4}, T::HalfStone}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
        for (const auto& [pos, type] : c.cells) w.Place(type, pos, ESource::WorldGenerator);
        CMeshData data;
        CGreedyMeshing::ReduceMesh(*chunk, data);
        // Each quad has 4 corners and two triangles, so 6 indices; no corners are shared between
        // quads.
        EXPECT_EQ(static_cast<int>(data.colVertices.size()), 4 * c.quads);
        EXPECT_EQ(static_cast<int>(data.colTriangles.size()), 6 * c.quads);
    }
}

// Reduces one fill twice, from the chunk's cells and from the solid flags taken from it, and
// demands the same vertices and indices in the same order.
TEST_F(ChunkMeshing, GreedyReductionOfAChunkMatchesTheReductionOfItsSolidFlags)
{
    // A scattered, lopsided fill: each sweep axis sees different rows.
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    std::mt19937 random(3);
    std::uniform_int_distribution<int> roll(0, 99);
    std::size_t placed = 0;
    // The chance of a cell grows with x and falls with z: 74 in 100 at x = 9, z = 0, and none at x
    // = 0, z = 9, where the bound is negative. Every third row is water, which is placed but not
    // counted, as it is not solid.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z)
                if (roll(random) < 20 + 6 * x - 3 * z && w.Place(y % 3 ? T::Stones : T::Water01, {x, y, z}, ESource::WorldGenerator))
                    placed += y % 3 ? 1 : 0;
    const CGreedyMeshing::SolidCells flags = CGreedyMeshing::SolidCellsOf(*chunk);
    // Ties the flags to what was placed; two equal reductions of wrong flags would otherwise pass.
    ASSERT_EQ(flags.count(), placed);
    CMeshData fromCells, fromFlags;
    CGreedyMeshing::ReduceMesh(*chunk, fromCells);
    CGreedyMeshing::ReduceMesh(flags, fromFlags);
    // Two empty results would also be equal, so there must be something to compare.
    ASSERT_GT(fromCells.colVertices.size(), 0u);
    EXPECT_EQ(std::vector<engine::Vector3>(fromCells.colVertices.begin(), fromCells.colVertices.end()),
              std::vector<engine::Vector3>(fromFlags.colVertices.begin(), fromFlags.colVertices.end()));
    EXPECT_EQ(std::vector<int>(fromCells.colTriangles.begin(), fromCells.colTriangles.end()),
              std::vector<int>(fromFlags.colTriangles.begin(), fromFlags.colTriangles.end()));
}

// Follows a door through two rebuilds. It takes two cells and gives two boxes, but its model is
// drawn once, from the main cell.
TEST_F(ChunkMeshing, ModelBlocksGoIntoTheOpaqueMeshWithTheirBoxes)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    CBlock* door = w.Place(T::DoorWood, {2, 1, 2});
    ASSERT_NE(door, nullptr);
    w.world->UpdateChunksInQueue();
    // One quad of the stand-in model from the main cell; the extra cell draws nothing.
    EXPECT_EQ(chunk->opaqueMeshes[0]->vertexCount(), 4);
    EXPECT_EQ(chunk->transparentMeshes[0]->vertexCount(), 0);
    ASSERT_EQ(chunk->boxColliders.size(), 2u);
    // The model goes into the collider mesh, so its boxes are triggers.
    for (const auto& [local, box] : chunk->boxColliders) EXPECT_TRUE(box->isTrigger());

    // A copy, since the next rebuild refills the same mesh object.
    const std::vector<engine::Vector3> closed = chunk->opaqueMeshes[0]->vertices();
    // Toggles the door, which was placed closed. The chunk is then queued by hand so that the new
    // pose gets into its mesh.
    w.world->InverseDoorOpen({2, 1, 2});
    chunk->UpdateNext();
    w.world->UpdateChunksInQueue();
    EXPECT_NE(chunk->opaqueMeshes[0]->vertices(), closed);  // turned about the hinge
}

// Imports the torch's model directly, leaning and then upright, with no rebuild between. The chunk
// stands at the origin, so the missing currentChunk of the second list makes no difference to the
// positions.
TEST_F(ChunkMeshing, ATorchLeansAndShinesFullyOnItself)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    CBlock* torch = w.Place(T::Torch, {5, 5, 5});
    ASSERT_NE(torch, nullptr);
    torch->directions.blockRotationZ = ERotation::R45;
    torch->directions.textureDirection = EDirection::Front;
    CMeshData leaning;
    leaning.currentChunk = chunk->transform()->position();
    torch->ImportDataFromModel(leaning, false);
    torch->directions.blockRotationZ = ERotation::R0;
    CMeshData upright;
    torch->ImportDataFromModel(upright, false);
    ASSERT_EQ(leaning.vertices.size(), upright.vertices.size());
    // The light list is read at index 0 next, so an empty one has to stop the test.
    ASSERT_FALSE(leaning.uvLight.empty());
    EXPECT_FLOAT_EQ(leaning.uvLight[0].x, 1.0f);
    // Leaning turns the model by 45 degrees about z after moving it by a quarter block along x.
    EXPECT_NE(leaning.vertices[0].x, upright.vertices[0].x);
}


// One placed model cell: its full orientation, the offset of its part and the four corners that
// must come out.
struct SModelCase
{
    const char* name;
    T type;
    CPosition3 cell;  // world position in chunk (0, 0, 0)
    EDirection blockDirection, textureDirection;
    ERotation rotationX, rotationZ;
    engine::Vector3 partOffset;  // of the model's one part
    // Doors only: the cell is toggled once after its directions are set.
    bool open;
    std::vector<engine::Vector3> vertices;  // of the stand-in quad (-0.5, 0) .. (0.5, 1), in chunk space
};

// Torch example: the corner (-0.5, 0) moves to (-0.25, 0), turns by 45 degrees to (-0.1768,
// -0.1768) and lands at (4.8232, 4.8232) in cell (5, 5, 5). Door example: the far corner (0.5, 1)
// of the closed door is at (2.5, 2, 2); turned about the hinge it is at (1.5, 2, 1).
TEST_F(ChunkMeshing, ModelVerticesFollowHingeLeanPartOffsetsAndPlacement)
{
    // The expected corners are worked out by hand from the stand-in quad: the door turns 90 degrees about
    // its hinge at x = -0.5 before its placement, a torch moves a quarter block and then leans, and a
    // part offset is remapped by the texture direction and then turned by the block direction.
    const std::vector<SModelCase> cases = {
        SModelCase{"closed door", T::DoorWood, {2, 1, 2}, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, {0, 0, 0}, false,
                   {{1.5000f, 1.0000f, 2.0000f}, {1.5000f, 2.0000f, 2.0000f}, {2.5000f, 2.0000f, 2.0000f}, {2.5000f, 1.0000f, 2.0000f}}},
        SModelCase{"open door turns about its hinge", T::DoorWood, {2, 1, 2}, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, {0, 0, 0}, true,
                   {{1.5000f, 1.0000f, 2.0000f}, {1.5000f, 2.0000f, 2.0000f}, {1.5000f, 2.0000f, 1.0000f}, {1.5000f, 1.0000f, 1.0000f}}},
        SModelCase{"open door placed facing right", T::DoorWood, {2, 1, 2}, EDirection::Right, EDirection::Front, ERotation::R0, ERotation::R0, {0, 0, 0}, true,
                   {{2.0000f, 1.0000f, 2.5000f}, {2.0000f, 2.0000f, 2.5000f}, {1.0000f, 2.0000f, 2.5000f}, {1.0000f, 1.0000f, 2.5000f}}},
        SModelCase{"torch leaning by 45 about z", T::Torch, {5, 5, 5}, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R45, {0, 0, 0}, false,
                   {{4.8232f, 4.8232f, 5.0000f}, {4.1161f, 5.5303f, 5.0000f}, {4.8232f, 6.2374f, 5.0000f}, {5.5303f, 5.5303f, 5.0000f}}},
        SModelCase{"torch leaning by 315 about x", T::Torch, {5, 5, 5}, EDirection::Front, EDirection::Front, ERotation::R315, ERotation::R0, {0, 0, 0}, false,
                   {{4.5000f, 5.1768f, 5.1768f}, {4.5000f, 5.8839f, 4.4697f}, {5.5000f, 5.8839f, 4.4697f}, {5.5000f, 5.1768f, 5.1768f}}},
        SModelCase{"offset, texture front", T::Table, {5, 5, 5}, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, {0.1f, 0.2f, 0.3f}, false,
                   {{4.6000f, 5.2000f, 5.3000f}, {4.6000f, 6.2000f, 5.3000f}, {5.6000f, 6.2000f, 5.3000f}, {5.6000f, 5.2000f, 5.3000f}}},
        SModelCase{"offset, texture right", T::Table, {5, 5, 5}, EDirection::Front, EDirection::Right, ERotation::R0, ERotation::R0, {0.1f, 0.2f, 0.3f}, false,
                   {{5.3000f, 5.2000f, 5.6000f}, {5.3000f, 6.2000f, 5.6000f}, {5.3000f, 6.2000f, 4.6000f}, {5.3000f, 5.2000f, 4.6000f}}},
        SModelCase{"offset, texture left", T::Table, {5, 5, 5}, EDirection::Front, EDirection::Left, ERotation::R0, ERotation::R0, {0.1f, 0.2f, 0.3f}, false,
                   {{4.7000f, 5.2000f, 4.6000f}, {4.7000f, 6.2000f, 4.6000f}, {4.7000f, 6.2000f, 5.6000f}, {4.7000f, 5.2000f, 5.6000f}}},
        SModelCase{"offset, texture back", T::Table, {5, 5, 5}, EDirection::Front, EDirection::Back, ERotation::R0, ERotation::R0, {0.1f, 0.2f, 0.3f}, false,
                   {{5.4000f, 5.2000f, 4.7000f}, {5.4000f, 6.2000f, 4.7000f}, {4.4000f, 6.2000f, 4.7000f}, {4.4000f, 5.2000f, 4.7000f}}},
        SModelCase{"offset, block and texture right", T::Table, {5, 5, 5}, EDirection::Right, EDirection::Right, ERotation::R0, ERotation::R0, {0.1f, 0.2f, 0.3f}, false,
                   {{5.4000f, 5.2000f, 4.7000f}, {5.4000f, 6.2000f, 4.7000f}, {4.4000f, 6.2000f, 4.7000f}, {4.4000f, 5.2000f, 4.7000f}}},
        SModelCase{"offset, block left", T::Table, {5, 5, 5}, EDirection::Left, EDirection::Front, ERotation::R0, ERotation::R0, {0.1f, 0.2f, 0.3f}, false,
                   {{4.7000f, 5.2000f, 4.6000f}, {4.7000f, 6.2000f, 4.6000f}, {4.7000f, 6.2000f, 5.6000f}, {4.7000f, 5.2000f, 5.6000f}}},
        SModelCase{"offset, block back", T::Table, {5, 5, 5}, EDirection::Back, EDirection::Front, ERotation::R0, ERotation::R0, {0.1f, 0.2f, 0.3f}, false,
                   {{5.4000f, 5.2000f, 4.7000f}, {5.4000f, 6.2000f, 4.7000f}, {4.4000f, 6.2000f, 4.7000f}, {4.4000f, 5.2000f, 4.7000f}}},
    };
    for (const SModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
        CBlock* cell = w.Place(c.type, c.cell);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->sceneObjectComponent);
        cell->sceneObjectComponent->posOffset = {c.partOffset};
        // The orientation is written straight into the cell, so the case alone decides it and not
        // what Place chose.
        cell->directions.blockDirection = c.blockDirection;
        cell->directions.textureDirection = c.textureDirection;
        cell->directions.blockRotationX = c.rotationX;
        cell->directions.blockRotationZ = c.rotationZ;
        if (c.open) w.world->InverseDoorOpen(c.cell);
        CMeshData data;
        data.currentChunk = chunk->transform()->position();
        // Writes just this cell's data, so the list holds the model's four corners and nothing
        // from its surroundings.
        cell->SetBlockData(data);
        ASSERT_EQ(data.vertices.size(), c.vertices.size());
        for (std::size_t i = 0; i < c.vertices.size(); ++i) {
            EXPECT_NEAR(data.vertices[i].x, c.vertices[i].x, 1e-4f) << "vertex " << i;
            EXPECT_NEAR(data.vertices[i].y, c.vertices[i].y, 1e-4f) << "vertex " << i;
            EXPECT_NEAR(data.vertices[i].z, c.vertices[i].z, 1e-4f) << "vertex " << i;
        }
        EXPECT_TRUE(data.verticesTransparent.empty());
    }

    // A weapon adds nothing to the mesh: its own copy of the model stands in the chunk at the cell.
    TestWorld w;
    // The chunk is not at the origin here, which makes the model's local position (3, 4, 5) differ
    // from its world position (13, 4, 5).
    engine::Ref<CChunk> chunk = w.Chunk({10, 0, 0});
    CBlock* sword = w.Place(T::IronSword, {13, 4, 5});
    ASSERT_NE(sword, nullptr);
    ASSERT_TRUE(sword->sceneObjectComponent);
    CMeshData data;
    data.currentChunk = chunk->transform()->position();
    sword->SetBlockData(data);
    EXPECT_TRUE(data.vertices.empty());
    EXPECT_TRUE(chunk->boxColliders.empty());
    const engine::Ref<engine::GameObject> model = sword->sceneObjectComponent->gameObject();
    // As a child of the chunk, the model takes its place from the chunk's transform, and its layer
    // has to be the chunk's as well.
    EXPECT_EQ(model->transform()->parent(), chunk->transform());
    EXPECT_EQ(model->transform()->localPosition(), engine::Vector3(3, 4, 5));
    EXPECT_EQ(model->transform()->position(), engine::Vector3(13, 4, 5));
    EXPECT_EQ(model->layer(), chunk->gameObject()->layer());
    // The description shared by all swords has a scene object of its own; a cell that showed that
    // one would share it with the other sword cells.
    auto* description = static_cast<CObjectBlockData*>(CConfigBlocks::GetBlockData(T::IronSword));
    EXPECT_NE(sword->sceneObjectComponent, description->sceneObjectComponent) << "each weapon cell shows its own copy";
}

}  // namespace

// Replaces a chunk's collider by rebuilds and by reductions in turn, then counts the objects in
// the physics world. A shape that is not taken out before its successor goes in would show up as
// one extra object per round.
TEST_F(ChunkMeshing, AColliderReplacedAThousandTimesLeavesOneBehind)
{
    TestWorld w;
    // Counted before the chunk exists, so only what this test adds is measured.
    const int before = CollisionObjects();
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Fill(chunk, T::Stones, 250);
    w.world->UpdateChunksInQueue();
    ASSERT_TRUE(chunk->meshCollider->enabled());
    EXPECT_EQ(CollisionObjects(), before + 1);
    // Every third round reduces, 333 in all, and the other 667 rebuild.
    for (int i = 0; i < 1000; ++i) {
        // Rebuilds and reductions alike replace the one shape the chunk stands on.
        if (i % 3 == 2) chunk->ReduceColliderMesh();
        else {
            chunk->UpdateNext();
            w.world->UpdateChunksInQueue();
        }
    }
    EXPECT_EQ(CollisionObjects(), before + 1);
}

// Builds and drops a world three times. The chunks differ so that each kind of collider occurs:
// mesh colliders on the 300-cell chunks, the main box on the full one and a trigger box for the
// water.
TEST_F(ChunkMeshing, ADestroyedTestWorldLeavesNoColliderBehind)
{
    const int before = CollisionObjects();
    for (int round = 0; round < 3; ++round) {
        TestWorld w;
        for (int x = 0; x < 3; ++x) {
            engine::Ref<CChunk> chunk = w.Chunk({x * 10, 0, 0});
            w.Fill(chunk, x == 2 ? T::Stones : T::Ground, x == 1 ? 1000 : 300);
        }
        // The 300 cells fill the rows y = 0 to 2, so this cell is free.
        w.Place(T::Water01, {5, 5, 5});
        w.world->UpdateChunksInQueue();
        // Shows that each round really had colliders, at least one per chunk; without it the last
        // check could pass on an empty world.
        EXPECT_GT(CollisionObjects(), before + 2);
    }
    // The world of the last round went out of scope with the loop body, so all its colliders must
    // be gone by now.
    EXPECT_EQ(CollisionObjects(), before);
}

TEST_F(ChunkMeshing, NormalsWrittenWithTheFacesAreTheOnesTheMeshWouldCompute)
{
    // Every shape family: cubes, slabs, stairs, slopes, crossed billboards, water, fences, doors,
    // torches and the bed, some turned.
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    const SDirectionInfo turned(EDirection::Right, EDirection::Left);
    const std::vector<std::pair<CPosition3, T>> blocks = {
        {{1, 1, 1}, T::Stones},     {{2, 1, 1}, T::Grass},      {{3, 1, 1}, T::HalfStone},
        {{4, 1, 1}, T::StairStone}, {{5, 1, 1}, T::ObliqueStone}, {{6, 1, 1}, T::Deadbush},
        {{7, 1, 1}, T::Water01},    {{1, 1, 3}, T::Fence01},    {{2, 1, 3}, T::Fence01},
        {{4, 1, 3}, T::DoorWood},   {{6, 1, 3}, T::Torch},      {{2, 1, 6}, T::Bed},
    };
    for (const auto& [at, type] : blocks) w.Place(type, at);
    // These two go through CreateBlock because they need a direction of their own.
    w.world->CreateBlock(T::StairStone, {4, 1, 6}, turned, ESource::PlayerOrNPC);
    w.world->CreateBlock(T::ObliqueStone, {6, 1, 6}, turned, ESource::PlayerOrNPC);
    w.world->UpdateChunksInQueue();
    for (const auto& mesh : {chunk->opaqueMeshes[0], chunk->transparentMeshes[0]}) {
        ASSERT_GT(mesh->vertexCount(), 0) << mesh->name;
        const std::vector<engine::Vector3> written = mesh->normals();
        // A second mesh with the same vertices and triangles, which computes its normals itself
        // and so serves as the reference.
        engine::Mesh recomputed("recomputed");
        recomputed.SetVertices(mesh->vertices());
        recomputed.SetTriangles(mesh->GetTriangles(0), 0);
        recomputed.RecalculateNormals();
        ASSERT_EQ(written.size(), recomputed.normals().size()) << mesh->name;
        for (std::size_t i = 0; i < written.size(); ++i) {
            const engine::Vector3 a = written[i], b = recomputed.normals()[i];
            // Exact equality with no tolerance. Compared as numbers, 0 and -0 count as equal here.
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z)
                << mesh->name << " vertex " << i << ": (" << a.x << ", " << a.y << ", " << a.z << ") instead of ("
                << b.x << ", " << b.y << ", " << b.z << ")";
        }
    }
}

namespace {

// Ground of several cubes in the chunk at (10, 0, 0) with a random mix on it: turned and unturned cubes, glass
// and water (the transparent stream), slabs, stairs, slopes, plants, fences, ladders, torches, tables, a door
// and a bed.
void BuildVariedChunk(TestWorld& w)
{
    // A type that leaves the list or moves within it changes which block each draw picks, and with
    // that the chunk and the digest recorded for it.
    const std::vector<T> mix = {T::Stones, T::Grass,    T::Sand,         T::PlankOak, T::Glass,
                                T::Water01, T::HalfStone, T::StairStone,  T::ObliqueStone, T::Deadbush,
                                T::MushroomRed, T::Fence01, T::WoodLadder, T::Torch, T::CraftingTable};
    const EDirection sides[] = {EDirection::Front, EDirection::Back, EDirection::Left, EDirection::Right};
    const ERotation turns[] = {ERotation::R0, ERotation::R90, ERotation::R180, ERotation::R270};
    // A fixed seed gives repeated calls the same ground. The draws are taken one after another, so
    // adding or dropping one shifts all that follow.
    std::mt19937 random(16);
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z) {
            // Between 2 and 4 cells of ground. With top = 3, stone is at y = 0 and 1 and Ground at
            // y = 2.
            const int top = 2 + static_cast<int>(random() % 3);
            for (int y = 0; y < top; ++y) w.Place(y + 1 < top ? T::Stones : T::Ground, {10 + x, y, z});
            // Leaves about a third of the columns bare, so that some tops stay open and the mixed
            // blocks have gaps between them.
            if (random() % 3 == 0) continue;
            const SDirectionInfo placed(sides[random() % 4], sides[random() % 4], turns[random() % 4],
                                        random() % 4 == 0 ? ERotation::R90 : ERotation::R0);
            w.world->CreateBlock(mix[random() % mix.size()], {10 + x, top, z}, placed, ESource::PlayerOrNPC);
        }
    // The mixed blocks stand at y = 4 at the highest, so the door and the bed at y = 6 find their
    // cells free.
    w.Place(T::DoorWood, {13, 6, 4});
    w.Place(T::Bed, {16, 6, 6});
}

}  // namespace

// Checks the normals and the bounding box that the fill writes along with the faces against those
// a mesh works out from the same vertices, on a chunk with many shapes and both streams in use.
TEST_F(ChunkMeshing, NormalsAndBoxWrittenWithTheFacesMatchTheMeshsOwnOnAVariedChunk)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({10, 0, 0});
    BuildVariedChunk(w);
    w.world->UpdateChunksInQueue();

    // Stricter than ==, since 0 and -0 have different bits and fail here.
    const auto sameBits = [](const engine::Vector3& pA, const engine::Vector3& pB) {
        return std::memcmp(&pA, &pB, sizeof(engine::Vector3)) == 0;
    };
    const auto Text = [](const engine::Vector3& pV) {
        return "(" + std::to_string(pV.x) + ", " + std::to_string(pV.y) + ", " + std::to_string(pV.z) + ")";
    };
    for (const auto& mesh : {chunk->opaqueMeshes[0], chunk->transparentMeshes[0]}) {
        ASSERT_GT(mesh->vertexCount(), 0) << mesh->name;
        engine::Mesh recomputed("recomputed");
        recomputed.SetVertices(mesh->vertices());
        recomputed.SetTriangles(mesh->GetTriangles(0), 0);
        recomputed.RecalculateNormals();
        // The box is compared as centre and extents, bit for bit, so it must come from the same
        // arithmetic and not just be close.
        EXPECT_TRUE(sameBits(mesh->bounds().center, recomputed.bounds().center) &&
                    sameBits(mesh->bounds().extents, recomputed.bounds().extents))
            << mesh->name << ": box centre " << Text(mesh->bounds().center) << " extents "
            << Text(mesh->bounds().extents) << " instead of " << Text(recomputed.bounds().center) << " "
            << Text(recomputed.bounds().extents);
        ASSERT_EQ(mesh->normals().size(), recomputed.normals().size()) << mesh->name;
        for (std::size_t i = 0; i < mesh->normals().size(); ++i)
            ASSERT_TRUE(sameBits(mesh->normals()[i], recomputed.normals()[i]))
                << mesh->name << " vertex " << i << ": " << Text(mesh->normals()[i]) << " instead of "
                << Text(recomputed.normals()[i]);
    }

    // A stream without vertices has the default box, as a mesh without vertices computes it.
    engine::Ref<CChunk> stone = w.Chunk({30, 0, 0});
    // Stone alone puts nothing into the transparent stream.
    w.Fill(stone, T::Stones, 300);
    w.world->UpdateChunksInQueue();
    const engine::Mesh& none = *stone->transparentMeshes[0];
    EXPECT_EQ(none.vertexCount(), 0);
    EXPECT_TRUE(sameBits(none.bounds().center, engine::Bounds().center) &&
                sameBits(none.bounds().extents, engine::Bounds().extents));
}

TEST_F(ChunkMeshing, AChunksFillDrawsTheFacesItsCellsDrawOneByOne)
{
    // The fill answers neighbour tests inside the chunk from its cover; a cell asked on its own reads its
    // neighbours. Both must draw the same faces, here with a loaded neighbour chunk across one border.
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({10, 0, 0});
    BuildVariedChunk(w);
    // Its 300 stones fill the rows y = 0 to 2 against the chunk's +x side, so border faces are
    // hidden low down and open above.
    engine::Ref<CChunk> next = w.Chunk({20, 0, 0});
    w.Fill(next, T::Stones, 300);
    w.world->UpdateChunksInQueue();
    chunk->GetChunkNeighbours();

    CMeshData filled;
    filled.currentChunk = chunk->transform()->position();
    chunk->FillMeshData(filled);
    CMeshData alone;
    alone.currentChunk = filled.currentChunk;
    // The same order as the fill, y then x then z. The lists are compared element by element, so
    // any other order would fail even with the same faces.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            for (int z = 0; z < 10; ++z)
                if (chunk->blocks(x, y, z).nonEmpty()) chunk->blocks(x, y, z).SetBlockData(alone);
    // Equal lists prove little if they are short, so both streams have to hold something first.
    EXPECT_GT(filled.vertices.size(), 1000u);
    EXPECT_FALSE(filled.verticesTransparent.empty());
    EXPECT_TRUE(filled.vertices == alone.vertices);
    EXPECT_TRUE(filled.verticesTransparent == alone.verticesTransparent);
    EXPECT_TRUE(filled.uv == alone.uv);
    EXPECT_EQ(chunk->CoverWhileFilling(), nullptr) << "the cover is only read while the chunk fills";
}

namespace {

// FNV-1a over the bytes of every list of a fill, both drawn boxes and the face each cell drew last.
std::uint64_t FillDigest(const CMeshData& pData, CChunk& pChunk)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto take = [&hash](const void* pBytes, std::size_t pCount) {
        const auto* bytes = static_cast<const unsigned char*>(pBytes);
        for (std::size_t i = 0; i < pCount; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
        // The length too, so bytes cannot move from one list to the next unnoticed.
        for (std::size_t i = 0; i < sizeof pCount; ++i) hash = (hash ^ ((pCount >> (8 * i)) & 0xffu)) * 1099511628211ull;
    };
    // The elements are hashed as raw bytes, so a changed sign of a zero counts as a difference. An
    // empty list adds just its length.
    const auto list = [&take](const auto& pList) { take(pList.data(), pList.size() * sizeof(pList[0])); };
    list(pData.vertices);
    list(pData.normals);
    list(pData.triangles);
    list(pData.uv);
    list(pData.uvLight);
    list(pData.verticesTransparent);
    list(pData.normalsTransparent);
    list(pData.trianglesTransparent);
    list(pData.uvTransparent);
    list(pData.uvLightTransparent);
    list(pData.colVertices);
    list(pData.colTriangles);
    // The boxes are kept apart from the lists, so they are taken in separately for each stream.
    for (bool transparent : {false, true}) {
        const engine::Bounds box = pData.DrawnBounds(transparent);
        take(&box.center, sizeof box.center);
        take(&box.extents, sizeof box.extents);
    }
    // Drawing changes this state in the cells themselves. A digest therefore has to be taken
    // before the chunk is drawn again.
    for (CBlock& cell : pChunk.cells()) {
        const auto face = static_cast<int>(cell.directions.textureDirection);
        take(&face, sizeof face);
    }
    return hash;
}

}  // namespace

TEST_F(ChunkMeshing, AFillWritesTheSameBytesAsTheFaceByFaceWriters)
{
    // Digests of fills made when every face was written by its own writer: a change to how the fill writes
    // its faces must give every list, box and cell state byte for byte as they were. Two torch lights near
    // the chunk give the cells their light values; the varied chunk has a loaded neighbour across one border.
    struct SCase
    {
        const char* name;
        std::uint64_t digest;
    };
    const SCase cases[] = {
        {"varied chunk", 12356318197984174892ull},
        {"full chunk", 11417199018340865459ull},
        {"cube chunk", 13458111255825635440ull},
    };
    for (const SCase& c : cases) {
        TestWorld w;
        engine::Ref<CChunk> chunk = w.Chunk({10, 0, 0});
        // The name selects how the chunk is filled; a name other than the first two gets the cube
        // mix.
        const std::string name = c.name;
        if (name == "varied chunk") {
            BuildVariedChunk(w);
            w.Fill(w.Chunk({20, 0, 0}), T::Stones, 300);
        } else if (name == "full chunk") {
            w.Fill(chunk, T::Stones);
            // Covers part of the full chunk's top side: rows y = 10 to 12 of the chunk above.
            w.Fill(w.Chunk({10, 10, 0}), T::Stones, 300);
        } else {
            std::mt19937 random(23);
            const T cubes[] = {T::Stones, T::Grass, T::Sand, T::PlankOak, T::Glass, T::CraftingTable};
            for (int x = 0; x < 10; ++x)
                for (int z = 0; z < 10; ++z)
                    for (int y = 0; y < 10; ++y)
                        if (random() % 3 == 0) w.Place(cubes[random() % std::size(cubes)], {10 + x, y, z});
        }
        w.world->UpdateChunksInQueue();
        chunk->GetChunkNeighbours();

        CMeshData filled;
        filled.currentChunk = chunk->transform()->position();
        // Positions in the world, set before the fill because the light values are written with
        // the faces. The first light is inside the chunk, the second beyond its +x side, at local
        // x = 12.
        filled.nearLights.push_back(filled.currentChunk + engine::Vector3(3, 4, 5));
        filled.nearLights.push_back(filled.currentChunk + engine::Vector3(12, 2, 8));
        chunk->FillMeshData(filled);
        // The digest says nothing about what was filled, so this shows that the case drew
        // something.
        EXPECT_GT(filled.vertices.size(), 100u) << c.name;
        EXPECT_EQ(FillDigest(filled, *chunk), c.digest) << c.name;
    }
}

TEST_F(ChunkMeshing, CellsAcrossEveryBorderHideFacesInTheFillAsWhenEachCellIsAskedAlone)
{
    // The fill reads the cells across the borders from its cover; a cell asked on its own reads them from the
    // neighbour chunks. Neighbours on some or all six sides, each a random mix of solid, water, glass, shaped
    // and empty cells, some sides not loaded or loaded but empty.
    struct SCase
    {
        const char* name;
        std::vector<CPosition3> mixed;  // neighbour offsets loaded with a mix
        std::vector<CPosition3> empty;  // neighbour offsets loaded without blocks
    };
    // Unit steps to the six neighbours, multiplied by the chunk size of 10 where they are used.
    const CPosition3 up{0, 1, 0}, down{0, -1, 0}, left{-1, 0, 0}, right{1, 0, 0}, back{0, 0, -1}, forward{0, 0, 1};
    const SCase cases[] = {
        {"all six", {up, down, left, right, back, forward}, {}},
        {"three, two empty, one missing", {down, right, forward}, {up, left}},
        {"none", {}, {}},
    };
    // Listing a type twice doubles its share: stone has 2 of 9 draws, an empty cell 1 of 9.
    const T mix[] = {T::None, T::Stones, T::Stones, T::Water01, T::Glass, T::Deadbush, T::HalfStone, T::StairStone,
                     T::Sand};
    for (const SCase& c : cases) {
        TestWorld w;
        // One chunk up from the origin on each axis, so the neighbours' corners stay at 0 or
        // above.
        const CPosition3 corner{10, 10, 10};
        engine::Ref<CChunk> chunk = w.Chunk(corner);
        std::mt19937 random(31);
        // Draws from the one generator by reference, so each chunk gets a different mix and the
        // order of the calls decides which.
        const auto scatter = [&](const CPosition3& pCorner) {
            for (int x = 0; x < 10; ++x)
                for (int y = 0; y < 10; ++y)
                    for (int z = 0; z < 10; ++z) {
                        const T type = mix[random() % std::size(mix)];
                        if (type != T::None) w.Place(type, {pCorner.x + x, pCorner.y + y, pCorner.z + z});
                    }
        };
        scatter(corner);
        for (const CPosition3& offset : c.mixed) {
            const CPosition3 next{corner.x + 10 * offset.x, corner.y + 10 * offset.y, corner.z + 10 * offset.z};
            w.Chunk(next);
            scatter(next);
        }
        for (const CPosition3& offset : c.empty)
            w.Chunk({corner.x + 10 * offset.x, corner.y + 10 * offset.y, corner.z + 10 * offset.z});
        w.world->UpdateChunksInQueue();
        chunk->GetChunkNeighbours();

        CMeshData filled;
        filled.currentChunk = chunk->transform()->position();
        chunk->FillMeshData(filled);
        // Taken before the cells are asked one by one, since that overwrites the face each cell
        // drew last.
        const std::uint64_t fillDigest = FillDigest(filled, *chunk);
        CMeshData alone;
        alone.currentChunk = filled.currentChunk;
        // Goes through the cells in the fill's order, because the digest depends on the order
        // within each list.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                for (int z = 0; z < 10; ++z)
                    if (chunk->blocks(x, y, z).nonEmpty()) chunk->blocks(x, y, z).SetBlockData(alone);
        EXPECT_GT(filled.vertices.size(), 1000u) << c.name;
        EXPECT_FALSE(filled.verticesTransparent.empty()) << c.name;
        // Covers the collider lists, boxes and cell states too, not just what is drawn.
        EXPECT_EQ(fillDigest, FillDigest(alone, *chunk)) << c.name;
    }
}

TEST_F(ChunkMeshing, AFullChunksShellIsDrawnAsItsShellCellsAskedOneByOne)
{
    // A full chunk draws its shell only, with the cells across its borders read from the fill's cover; asked on
    // its own a shell cell reads them from the neighbour chunks. The chunk is a mix of cubes, water, glass and
    // shapes; its neighbours on five sides a mix with empty cells, the sixth not loaded.
    TestWorld w;
    const CPosition3 corner{10, 10, 10};
    engine::Ref<CChunk> chunk = w.Chunk(corner);
    std::mt19937 random(47);
    // Without an empty type each of the 1000 cells gets a block, which makes the chunk full.
    const T inside[] = {T::Stones, T::Stones, T::Sand, T::Water01, T::Glass, T::HalfStone, T::PlankOak};
    // Two empty draws in seven leave holes in the neighbours, so border faces are hidden in some
    // places and open in others.
    const T around[] = {T::None, T::None, T::Stones, T::Water01, T::Glass, T::Deadbush, T::StairStone};
    const auto scatter = [&](const CPosition3& pCorner, std::span<const T> pMix) {
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                for (int z = 0; z < 10; ++z) {
                    const T type = pMix[random() % pMix.size()];
                    if (type != T::None) w.Place(type, {pCorner.x + x, pCorner.y + y, pCorner.z + z});
                }
    };
    scatter(corner, inside);
    // The side at -z is left out, so its border faces have no chunk to look into.
    for (const CPosition3& offset :
         {CPosition3{0, 1, 0}, CPosition3{0, -1, 0}, CPosition3{-1, 0, 0}, CPosition3{1, 0, 0}, CPosition3{0, 0, 1}}) {
        const CPosition3 next{corner.x + 10 * offset.x, corner.y + 10 * offset.y, corner.z + 10 * offset.z};
        w.Chunk(next);
        scatter(next, around);
    }
    w.world->UpdateChunksInQueue();
    chunk->GetChunkNeighbours();
    ASSERT_TRUE(chunk->full());

    CMeshData filled;
    filled.currentChunk = chunk->transform()->position();
    chunk->FillMeshData(filled);
    const std::uint64_t fillDigest = FillDigest(filled, *chunk);
    // The shell in the fill's order: bottom and top, then the z sides, then the x sides.
    CMeshData alone;
    alone.currentChunk = filled.currentChunk;
    // The full chunk stands on its main box and its fill writes no collider faces. The digest
    // includes the collider lists, so the cells asked alone must leave them empty as well.
    alone.colliderFaces = false;
    const auto ask = [&](int pX, int pY, int pZ) { chunk->blocks(pX, pY, pZ).SetBlockData(alone); };
    // Together the three loops ask 200 + 160 + 128 = 488 cells. Each one leaves out the rows
    // already asked, so no edge or corner cell is drawn twice.
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z) {
            ask(x, 0, z);
            ask(x, 9, z);
        }
    for (int x = 0; x < 10; ++x)
        for (int y = 1; y < 9; ++y) {
            ask(x, y, 0);
            ask(x, y, 9);
        }
    for (int y = 1; y < 9; ++y)
        for (int z = 1; z < 9; ++z) {
            ask(0, y, z);
            ask(9, y, z);
        }
    EXPECT_GT(filled.vertices.size(), 400u);
    EXPECT_FALSE(filled.verticesTransparent.empty());
    EXPECT_EQ(fillDigest, FillDigest(alone, *chunk));
}

namespace {

// Height of the first collider under (x, z), from above the world; -1 when the ray finds none.
float GroundUnder(float pX, float pZ)
{
    engine::RaycastHit hit;
    // Reaches from y = 40 down to -60, enough for the low chunks used here.
    if (!engine::Physics::Raycast({pX, 40.0f, pZ}, {0, -1, 0}, hit, 100.0f)) return -1.0f;
    return hit.point.y;
}

}  // namespace

// With no mover near, a direct rebuild only renews the collider mesh. The shape that physics uses
// stays as it was until the world's next Update, which puts in the newest one.
TEST_F(ChunkMeshing, AFarChunkKeepsItsShapeUntilTheNextStepPutsTheCookedOneIn)
{
    TestWorld w;
    // Puts the world's player far off, as a player close by would get the new shape in at once.
    w.world->fallbackPlayerPosition = {500, 10, 500};
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Fill(chunk, T::Stones, 100);
    w.world->UpdateChunksInQueue();
    ASSERT_FLOAT_EQ(GroundUnder(5, 5), 0.5f);

    // Two rebuilds before the next step: only the newest shape goes in.
    w.Place(T::Stones, {5, 1, 5});
    chunk->UpdateMesh();
    w.Place(T::Stones, {5, 2, 5});
    chunk->UpdateMesh();
    EXPECT_TRUE(chunk->colliderCookPending());
    CMeshData reduced;
    CGreedyMeshing::ReduceMesh(*chunk, reduced);
    // The mesh already has both new blocks while the ray on the next line still meets the old top
    // at 0.5.
    EXPECT_EQ(static_cast<std::size_t>(chunk->colliderMesh->vertexCount()), reduced.colVertices.size());
    EXPECT_FLOAT_EQ(GroundUnder(5, 5), 0.5f);
    w.world->Update();
    EXPECT_FALSE(chunk->colliderCookPending());
    // The second block is at y = 2, so its top is at 2.5. A top of 1.5 would mean that the first
    // of the two cooks had gone in.
    EXPECT_FLOAT_EQ(GroundUnder(5, 5), 2.5f);
    // The chunk must also have left the waiting list, or it would be handled again in later
    // updates.
    EXPECT_TRUE(w.world->chunksCookingColliders.empty());

    // A chunk that had no shape has none until then.
    engine::Ref<CChunk> next = w.Chunk({30, 0, 0});
    w.Fill(next, T::Ground, 300);
    next->UpdateMesh();
    // The cells are there but no shape is yet, so the ray finds nothing and gives -1.
    EXPECT_FLOAT_EQ(GroundUnder(35, 5), -1.0f);
    w.world->Update();
    EXPECT_FLOAT_EQ(GroundUnder(35, 5), 2.5f);
}

// Rebuilds one chunk with a single mover at a given place. With a mover in the chunk or in one
// that touches it, even at a corner, the shape has to be in at once; otherwise it waits for
// Update.
TEST_F(ChunkMeshing, AChunkWithAMoverInOrNextToItGetsItsShapeAtOnce)
{
    enum class EMover { Body, Controller, Player };
    struct Case
    {
        const char* name;
        engine::Vector3 at;
        EMover mover;
        bool atOnce;
    };
    // The chunk spans -0.5 to 9.5 on each axis and the one above it ends at 19.5. A capsule
    // centred at 20.2 is higher than that, yet it counts because its lower end reaches down into
    // that chunk; at 21.0 it no longer does. The body at (-8, 15, 17) is one chunk away on all
    // three axes.
    for (const Case& c : {Case{"a falling body in the chunk", {5, 8, 5}, EMover::Body, true},
                          Case{"a body in the chunk above", {5, 18, 5}, EMover::Body, true},
                          Case{"a body in a chunk across a corner", {-8, 15, 17}, EMover::Body, true},
                          Case{"a body two chunks away", {25, 5, 5}, EMover::Body, false},
                          Case{"a capsule reaching into the chunk above", {5, 20.2f, 5}, EMover::Controller, true},
                          Case{"a capsule standing higher", {5, 21.0f, 5}, EMover::Controller, false},
                          Case{"the world's player in the next chunk", {15, 5, 5}, EMover::Player, true},
                          Case{"the world's player two chunks away", {5, 5, 25}, EMover::Player, false}}) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        // Unless the player is the mover being tested, he is kept far away so that he cannot be
        // the reason for an immediate shape.
        w.world->fallbackPlayerPosition = c.mover == EMover::Player ? c.at : engine::Vector3(500, 10, 500);
        engine::Ref<engine::GameObject> mover = engine::GameObject::Create("Mover");
        mover->transform()->SetPosition(c.at);
        if (c.mover == EMover::Controller) mover->AddComponent<engine::CharacterController>();
        if (c.mover == EMover::Body) mover->AddComponent<engine::Rigidbody>();
        engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
        w.Fill(chunk, T::Stones, 300);
        chunk->UpdateMesh();
        EXPECT_EQ(chunk->colliderCookPending(), !c.atOnce);
        // (2, 2) keeps the ray clear of the capsule.
        EXPECT_FLOAT_EQ(GroundUnder(2, 2), c.atOnce ? 2.5f : -1.0f);
        // Both kinds of case end with the same ground: waiting only delays the shape.
        w.world->Update();
        EXPECT_FLOAT_EQ(GroundUnder(2, 2), 2.5f);
        // Removed before the next case, where a leftover mover near the chunk would bring its
        // shape in early.
        engine::Object::DestroyImmediate(mover);
    }
}

// Disables a chunk while its shape is still waiting, then uses the same chunk object at another
// place. The old shape must appear neither at the old place nor at the new one.
TEST_F(ChunkMeshing, AChunkBackInThePoolDropsItsPendingCook)
{
    TestWorld w;
    w.world->fallbackPlayerPosition = {500, 10, 500};
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Fill(chunk, T::Stones, 250);
    chunk->UpdateMesh();
    ASSERT_TRUE(chunk->colliderCookPending());
    // Counted while the shape is still waiting, so the number has to stay the same if the cook is
    // really dropped.
    const int before = CollisionObjects();
    chunk->Disable();
    EXPECT_FALSE(chunk->colliderCookPending());
    // This is the step that would have put the shape in.
    w.world->Update();
    EXPECT_EQ(CollisionObjects(), before);
    EXPECT_EQ(chunk->meshCollider->bakedMesh(), nullptr);

    // Handed out again elsewhere, it cooks its new cells only.
    chunk->Init({50, 0, 0});
    // Fewer cells than before: a top at 0.5 comes from this one layer, while the old 250 cells
    // would have reached higher.
    w.Fill(chunk, T::Stones, 100);
    chunk->UpdateMesh();
    w.world->Update();
    EXPECT_FLOAT_EQ(GroundUnder(55, 5), 0.5f);
    EXPECT_FLOAT_EQ(GroundUnder(5, 5), -1.0f);
}
