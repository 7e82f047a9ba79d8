// The packaged block and tool models: each template has its model component and drawable parts,
// and the registry's atlas offsets fit the parts they move.
#include <gtest/gtest.h>

#include "blocks/CConfigBlocks.h"
#include "blocks/CObjectBlockData.h"
#include "blocks/CObjectFenceData.h"
#include "blocks/CSceneObjectComponent.h"
#include "blocks/CSceneObjectDoor.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "scenes/templates/CBlockModelTemplates.h"

namespace
{

// Gives each test the registered templates and a block registry with its models loaded. SetUp runs
// again before every test, so its three calls have to bear repetition.
class BlockModelTemplates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered before the registry's models are reloaded, because the tests below follow the
        // registry's entries to these models.
        CBlockModelTemplates::Register();
        CConfigBlocks::Init();
        CConfigBlocks::ReloadModels();
    }
};

TEST_F(BlockModelTemplates, EveryModelHasItsComponentAndDrawableParts)
{
    // The exact count keeps the loop from passing on an empty or shortened list, so a new template
    // also means a new number here.
    ASSERT_EQ(CBlockModelTemplates::Names().size(), 20u);
    for (const std::string& name : CBlockModelTemplates::Names())
    {
        SCOPED_TRACE(name);
        const engine::Ref<engine::GameObject> root = engine::Templates::Load("Prefabs/" + name);
        ASSERT_TRUE(root);
        const engine::Ref<CSceneObjectComponent> model = root->GetComponent<CSceneObjectComponent>();
        ASSERT_TRUE(model);
        ASSERT_GE(model->NumOfMeshes(), 1);
        for (int i = 0; i < model->NumOfMeshes(); ++i)
        {
            const auto mesh = model->GetSharedMesh(i);
            ASSERT_NE(mesh, nullptr);
            ASSERT_GT(mesh->vertexCount(), 0);
            // Each vertex needs its own uv, and the indices come in threes that must stay below
            // the vertex count: a mesh of 24 vertices allows 23 at most.
            EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
            const std::vector<int> triangles = mesh->triangles();
            EXPECT_EQ(triangles.size() % 3, 0u);
            for (int t : triangles)
                EXPECT_LT(t, mesh->vertexCount());
        }
    }
    // The half comes from a cell one unit wide around its centre, reaching from -0.5 to 0.5 in x.
    const engine::Ref<CSceneObjectDoor> door =
        engine::Templates::Load("Prefabs/Door")->GetComponent<CSceneObjectDoor>();
    ASSERT_TRUE(door);
    // The hinge stands on the door's left edge.
    EXPECT_FLOAT_EQ(door->pivot().x, -0.5f);
}

TEST_F(BlockModelTemplates, AtlasOffsetsMatchThePartsAndStayOnTheAtlas)
{
    for (const auto& [type, data] : CConfigBlocks::blocks())
    {
        auto* model = dynamic_cast<CObjectBlockData*>(data.get());
        // Blocks without a model of their own fail the cast and have no parts to check.
        if (!model) continue;
        SCOPED_TRACE(ToString(type));
        ASSERT_TRUE(model->sceneObjectComponent);
        const int parts = model->sceneObjectComponent->NumOfMeshes();
        // Offsets are matched to parts by index, so a part added to a model needs an entry in
        // UVOffsets as well.
        EXPECT_EQ(static_cast<int>(model->UVOffsets.size()), parts);
        for (int i = 0; i < parts; ++i)
        {
            const engine::Vector2 offset = model->GetUVOffset(i);
            // The sum is what reaches the atlas, so it must stay within 0 to 1. On tiles 1/16
            // wide, the flag's cloth at x 0 to 0.0625 moves 14 tiles to 0.875 to 0.9375; two more
            // tiles would leave the atlas.
            for (const engine::Vector2& uv : model->sceneObjectComponent->GetSharedMesh(i)->uv())
            {
                EXPECT_GE(uv.x + offset.x, 0.0f);
                EXPECT_LE(uv.x + offset.x, 1.0f);
                EXPECT_GE(uv.y + offset.y, 0.0f);
                EXPECT_LE(uv.y + offset.y, 1.0f);
            }
        }
    }
    // The flag's cloth is drawn on tile (0, 0), which its offset (14, 1) moves to the cloth tile.
    auto* flag = dynamic_cast<CObjectBlockData*>(CConfigBlocks::GetBlockData(EBlockType::Flag));
    for (const engine::Vector2& uv : flag->sceneObjectComponent->GetSharedMesh(0)->uv())
    {
        EXPECT_LE(uv.x, 1.0f / 16.0f);
        EXPECT_LE(uv.y, 1.0f / 16.0f);
    }
    auto* fence = dynamic_cast<CObjectFenceData*>(CConfigBlocks::GetBlockData(EBlockType::Fence01));
    // A fence joined on four sides must have more geometry than a lone post, which would catch the
    // two models being swapped or sharing a mesh.
    EXPECT_LT(fence->NoSide->GetSharedMesh(0)->vertexCount(),
              fence->FourSide->GetSharedMesh(0)->vertexCount());
}

TEST_F(BlockModelTemplates, ModelsCoverTheCellsTheirBlocksOccupy)
{
    // A model reaches into every cell its block claims (the door and flag two cells high, the bed two long).
    for (EBlockType type : {EBlockType::DoorWood, EBlockType::Flag, EBlockType::Bed})
    {
        SCOPED_TRACE(ToString(type));
        auto* model = dynamic_cast<CObjectBlockData*>(CConfigBlocks::GetBlockData(type));
        const auto mesh = model->sceneObjectComponent->GetSharedMesh(0);
        // Starts from the first part's bounds, not from a default box, so that only real geometry
        // counts toward the extent.
        const engine::Bounds all = [&]
        {
            engine::Bounds b = mesh->bounds();
            for (int i = 1; i < model->sceneObjectComponent->NumOfMeshes(); ++i)
                b.Encapsulate(model->sceneObjectComponent->GetSharedMesh(i)->bounds());
            return b;
        }();
        for (const CPosition3& cell : model->blockPositions)
        {
            const engine::Vector3 centre = cell.ToVector3();
            // The box and the cell overlap when neither ends before the other begins on any axis.
            // A cell at y 1 spans 0.5 to 1.5, so a model whose top is at 0.4 fails the max y
            // check; merely touching at 0.5 passes.
            EXPECT_LE(all.min().x, centre.x + 0.5f);
            EXPECT_GE(all.max().x, centre.x - 0.5f);
            EXPECT_LE(all.min().y, centre.y + 0.5f);
            EXPECT_GE(all.max().y, centre.y - 0.5f);
            EXPECT_LE(all.min().z, centre.z + 0.5f);
            EXPECT_GE(all.max().z, centre.z - 0.5f);
        }
    }
}

} // namespace
