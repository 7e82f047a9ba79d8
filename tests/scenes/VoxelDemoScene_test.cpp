// The voxel objects' demonstration scene as it is laid out: the house is carved by a sphere from the
// pointer, a line from the dropped steel block and a cube from the charge; fragments fly, the chimney's
// top breaks away and falls, and the destruction score rises.
#include "support/ScriptedRunner.h"

#include "scenes/demo/VoxelDemoScene.h"
#include "scenes/demo/VoxelDemoShow.h"
#include "scenes/templates/VoxelObjectTemplates.h"

#include "sandbox/GameMgr.h"
#include "sandbox/PoolMgr.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using Shardwork::DestructionType;
using Shardwork::DynamicVoxelObj;

TEST(VoxelDemoScene, TheHouseIsCarvedThreeWaysAndItsChimneyTopComesDown)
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

    // The blast at the chimney's foot: a cube, and the chimney's top breaks away and falls.
    ASSERT_TRUE(actReached(VoxelDemoShow::EAct::Block));
    ASSERT_EQ(hits, std::vector<DestructionType>{DestructionType::Cube});
    ASSERT_EQ(loose.size(), 1u) << "the chimney's top";
    const auto chimney = loose[0]->GetComponent<Shardwork::VoxelObjBase>();
    ASSERT_TRUE(chimney);
    EXPECT_GE(chimney->ActiveVoxelCount(), 8);
    const float before = loose[0]->transform()->position().y;

    // The block onto the roof: a line.
    ASSERT_TRUE(actReached(VoxelDemoShow::EAct::Clicks));
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[1], DestructionType::Line);
    ASSERT_TRUE(loose[0]);
    EXPECT_LT(loose[0]->transform()->position().y, before - 0.5f) << "the chimney's top falls";

    // A click on the house's front carves a sphere where the pointer's ray meets it.
    const auto camera = engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>();
    const engine::Vector3 front = camera->WorldToScreenPoint({-3.0f, 4.5f, -4.0f});
    const int frame = runner.input().nextFrame();
    runner.input().MouseMove(frame, {front.x, front.y});
    runner.input().MouseButtonDown(frame + 1, 0);
    runner.input().MouseButtonUp(frame + 2, 0);
    const std::size_t hitsBefore = hits.size();
    runner.RunFrames(4);
    ASSERT_EQ(hits.size(), hitsBefore + 1);
    EXPECT_EQ(hits.back(), DestructionType::Sphere);
    ASSERT_TRUE(runner.RunUntil([&] { return VoxelDemoShow::Settled(*obj); }, 200000));

    EXPECT_LT(obj->ActiveVoxelCount(), whole);
    ASSERT_FALSE(fragments.empty());
    EXPECT_GE(GameMgr::DestroyScore, static_cast<int>(fragments.size()));
    // Knocked out and pushed away: fragments of the last hit are on the move.
    int moving = 0;
    for (const auto& fragment : fragments)
        if (fragment && fragment->activeInHierarchy())
            if (const auto body = fragment->GetComponent<engine::Rigidbody>())
                moving += body->velocity().magnitude() > 0.5f ? 1 : 0;
    EXPECT_GT(moving, 0);
}
