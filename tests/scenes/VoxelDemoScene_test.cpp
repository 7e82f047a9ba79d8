// The voxel objects' demonstration scene as it is laid out, act by act: the charge's cube cuts the
// chimney's top loose, the dropped block's line carves the roof, fragments raise the destruction score,
// and the pointer is then free to carve (its spheres are shown through the real program).
#include "support/ScriptedRunner.h"

#include "scenes/demo/VoxelDemoScene.h"
#include "scenes/demo/VoxelDemoShow.h"
#include "scenes/templates/VoxelObjectTemplates.h"

#include "sandbox/GameMgr.h"
#include "voxel_objects/demo/ClickToDestroy.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using Shardwork::DestructionType;
using Shardwork::DynamicVoxelObj;

TEST(VoxelDemoScene, TheActsCarveTheHouseInTurnAndCutTheChimneyTopLoose)
{
    vmtest::ScriptedRunner runner;
    VoxelObjectTemplates::Register();
    GameMgr::DestroyScore = 0;
    runner.LoadScene(BuildVoxelDemo, kVoxelDemoScene);

    const auto house = engine::GameObject::Find("House");
    ASSERT_TRUE(house);
    const auto obj = house->GetComponent<DynamicVoxelObj>();
    ASSERT_TRUE(obj);
    const auto show = engine::GameObject::FindObjectOfType<VoxelDemoShow>();
    ASSERT_TRUE(show);
    std::vector<DestructionType> hits;
    std::vector<engine::Ref<engine::GameObject>> fragments, loose;
    obj->onVoxelDestruction.push_back([&](DynamicVoxelObj&, Shardwork::VoxDestructionEventArgs& pArgs)
                                      { hits.push_back(pArgs.DestructionDate.destructionType); });
    obj->onFragmentSpawned.push_back([&](const engine::Ref<engine::GameObject>& pPiece)
                                     { fragments.push_back(pPiece); });
    obj->onIsolationFragmentCreated.push_back([&](const engine::Ref<engine::GameObject>& pPart)
                                              { loose.push_back(pPart); });

    // The acts wait for the house's jobs, however long those take; the frames only poll them.
    const auto actReached = [&](VoxelDemoShow::EAct pAct)
    { return runner.RunUntil([&] { return show->act == pAct; }, 200000); };
    ASSERT_TRUE(actReached(VoxelDemoShow::EAct::Charge));
    const int whole = obj->ActiveVoxelCount();
    EXPECT_GT(whole, 1000);

    // The blast at the chimney: a cube, and the chimney's top breaks away as an object of its own.
    ASSERT_TRUE(actReached(VoxelDemoShow::EAct::Block));
    ASSERT_EQ(hits, std::vector<DestructionType>{DestructionType::Cube});
    ASSERT_EQ(loose.size(), 1u) << "the chimney's top";
    const auto chimney = loose[0]->GetComponent<Shardwork::VoxelObjBase>();
    ASSERT_TRUE(chimney);
    EXPECT_GE(chimney->ActiveVoxelCount(), 8);

    // The block onto the roof: a line.
    ASSERT_TRUE(actReached(VoxelDemoShow::EAct::Clicks));
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[1], DestructionType::Line);

    EXPECT_LT(obj->ActiveVoxelCount(), whole);
    ASSERT_FALSE(fragments.empty());
    EXPECT_GE(GameMgr::DestroyScore, static_cast<int>(fragments.size()));
    // The pointer may carve from now on.
    EXPECT_TRUE(
        engine::GameObject::Find("Main Camera")->GetComponent<Shardwork::ClickToDestroy>()->enabled());
}
