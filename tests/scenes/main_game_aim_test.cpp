// The hand and the back key in "MainGame" as the launcher enters it: a finger held on a block shows the
// outline and the block's health bar and digs the block out, which leaving writes into its chunk file; the
// held block sways with the walk; the back key closes the open menu, the chest or cross menu, or pauses.
#include <gtest/gtest.h>

#include "MainGameFixture.h"

#include <algorithm>
#include <memory>
#include <string>

#include "blocks/COutlineCube.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Physics.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/menus/CMenuBase.h"
#include "framework/menus/CMenuPopup.h"
#include "framework/translation/CTranslation.h"
#include "blocks/CConfigBlocks.h"
#include "game_flow/CGameController.h"
#include "game_flow/CGameSettings.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/CVennmoor.h"
#include "game_flow/EGameMenuId.h"
#include "gamecore/Layer.h"
#include "player/CChestMenuManager.h"
#include "player/CCrossMenuManager.h"
#include "player/CHandPicker.h"
#include "player/CHealthSlider.h"
#include "player/CInHandChunk.h"
#include "player/CPlayerManager.h"
#include "player/CVNFpsController.h"
#include "player/menus/CNonPauseMenuManagerVN.h"
#include "scenes/SceneRegistry.h"
#include "scenes/game/MainGameScene.h"
#include "world/CConfigDebug.h"
#include "world/CWorld.h"
#include "world/storage/CStorage.h"

using engine::Ref;

namespace
{

class MainGameAim : public MainGameFixture
{
protected:
    void SetUp() override
    {
        MainGameFixture::SetUp();
        engine::InputSystem::Install();
        input = &engine::Input::UseSource<engine::ScriptedInputSource>();
        // A creature walking up would push the player off its aim.
        CConfigDebug::Get().noGenerateEnemies = true;
    }
    void TearDown() override { CConfigDebug::Get().noGenerateEnemies = false; }
    static engine::Vector2 centre()
    {
        return {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
    }
    void PressBack()
    {
        input->KeyPress(engine::Time::frameCount() + 1, engine::KeyCode::Escape);
        runner.RunFrames(30);
    }

    engine::ScriptedInputSource* input = nullptr;
};

TEST_F(MainGameAim, AFingerHeldOnABlockShowsItsOutlineAndHealthAndDigsItOut)
{
    Ref<CGameController> game = Enter("Dig");
    ASSERT_TRUE(game);
    Ref<CPlayerManager> player = game->playerManagerRef;
    Ref<CVNFpsController> fps = game->firstPersonControllerRef;
    Ref<CHandPicker> hand = game->handPickerRef;
    ASSERT_TRUE(runner.RunUntil([&] { return fps->isGrounded(); }, 120)) << "the player lands on the ground";
    runner.RunFrames(10);
    ASSERT_TRUE(hand->outlineBox);
    ASSERT_TRUE(hand->healthSlider);
    EXPECT_FALSE(hand->outlineBox->gameObject()->activeSelf()) << "no outline without a finger";

    // Facing +z level with a block of earth three cells ahead at eye height and the cells before it cleared.
    player->transform()->SetRotation(engine::Quaternion::identity());
    hand->cameraTransform->SetLocalRotation(engine::Quaternion::identity());
    const CPosition3 eye(hand->cameraTransform->position());
    const CPosition3 target = eye + CPosition3(0, 0, 3);
    Ref<CWorld> world = game->world();
    for (int z = 1; z <= 2; ++z)
        world->RemoveBlock(eye + CPosition3(0, 0, z), ESource::PlayerGod);
    ASSERT_NE(world->CreateBlock(EBlockType::Ground, target, SDirectionInfo::defaultDirection, ESource::PlayerGod),
              nullptr);
    // The chunk's collider is rebuilt by a job: wait until the view ahead meets the earth's face.
    const bool rebuilt = runner.RunUntil(
        [&]
        {
            engine::RaycastHit hit;
            const engine::Vector3 from = hand->cameraTransform->position();
            return engine::Physics::Raycast(engine::Ray(from, engine::Vector3(0.0f, 0.0f, 1.0f)), hit, 9.0f,
                                            LayerMasks::WithoutLight, engine::QueryTriggerInteraction::Ignore) &&
                   CPosition3(hit.point + engine::Vector3(0.0f, 0.0f, 0.05f)) == target;
        },
        2000);
    ASSERT_TRUE(rebuilt) << "the cleared cells still stand in the way";
    hand->SetHand(nullptr);
    const int pieces = player->GetAmountItem(EBlockType::Ground);
    const int health = CConfigBlocks::GetBlockData(EBlockType::Ground)->maxHealth;

    input->TouchDown(engine::Time::frameCount() + 1, 0, centre());
    runner.RunFrames(10);
    ASSERT_TRUE(hand->outlineBox->gameObject()->activeSelf());
    EXPECT_EQ(CPosition3(hand->outlineBox->transform()->position()), target) << "the empty hand marks the block";
    ASSERT_TRUE(hand->healthSlider->gameObject()->activeSelf());
    EXPECT_EQ(hand->healthSlider->text->text(), std::to_string(health) + " / " + std::to_string(health));

    // Held still, the finger strikes after half a second and then on and on until the block gives.
    int lowest = health;
    const bool dug = runner.RunUntil(
        [&]
        {
            if (hand->healthSlider->health > 0) lowest = std::min(lowest, hand->healthSlider->health);
            return world->GetBlock(target, true) == nullptr;
        },
        900);
    input->TouchUp(engine::Time::frameCount() + 1, 0, centre());
    runner.RunFrames(3);
    ASSERT_TRUE(dug) << "the block is still there";
    EXPECT_LT(lowest, health) << "the bar went down with the hits";
    EXPECT_EQ(player->GetAmountItem(EBlockType::Ground), pieces + 1) << "the piece goes to the player";
    EXPECT_FALSE(hand->outlineBox->gameObject()->activeSelf()) << "the finger lifted";

    // Leaving writes the empty cell into its chunk file.
    game->GoToMainMenu();
    runner.Step();
    CVennmoor::Instance()->storage->WaitForWrites();
    CStorage reader(nullptr);
    reader.SetWorldName("Dig", true);
    const CPosition3 corner = CWorld::GetClosestChunkPosition(target);
    std::unique_ptr<CSerializedChunk> chunk = reader.LoadChunk(corner, "Dig", true, true, CompressionMethod::ZL4);
    ASSERT_TRUE(chunk);
    for (int i = 0; i < chunk->Count(); ++i)
        EXPECT_FALSE(chunk->k[static_cast<std::size_t>(i)] == target - corner) << "the dug cell was saved";
}

TEST_F(MainGameAim, TheBackKeyClosesTheOpenMenuTheMenusOverTheWorldOrPauses)
{
    Ref<CGameController> game = Enter("Back");
    ASSERT_TRUE(game);
    ASSERT_FALSE(game->paused());

    // In play it opens the pause menu; pressed again it closes it and play resumes.
    PressBack();
    EXPECT_TRUE(game->paused());
    ASSERT_TRUE(game->menuManager->GetActualMenu());
    EXPECT_EQ(game->menuManager->GetActualMenu()->GetMenuId(), static_cast<int>(EGameMenuId::InGame_Pause));
    PressBack();
    EXPECT_FALSE(game->menuManager->IsActive());
    EXPECT_FALSE(game->paused());

    // Over the world the chest menu and the cross menu close; neither pauses.
    Ref<CWorld> world = game->world();
    const CPosition3 cell(game->playerTransformRef->position() + engine::Vector3(2.0f, 1.0f, 0.0f));
    world->RemoveBlock(cell, ESource::PlayerGod);
    ASSERT_NE(world->CreateBlock(EBlockType::Chest, cell, SDirectionInfo::defaultDirection, ESource::PlayerGod),
              nullptr);
    game->chestMenu->OpenChestAt(cell);
    ASSERT_TRUE(runner.RunUntil([&] { return game->NonPauseMenuManager->IsInChestMenu(); }, 60));
    PressBack();
    EXPECT_FALSE(game->NonPauseMenuManager->IsInChestMenu());
    EXPECT_FALSE(game->paused());

    game->crossMenu->ToogleMenu();
    ASSERT_TRUE(runner.RunUntil([&] { return game->crossMenu->IsOpen(); }, 60));
    PressBack();
    EXPECT_FALSE(game->crossMenu->IsOpen());
    EXPECT_FALSE(game->menuManager->IsActive()) << "closing the cross menu opens no pause menu";
}

TEST_F(MainGameAim, TheHeldBlockSwaysGentlyStandingAndFurtherWhileWalking)
{
    Ref<CGameController> game = Enter("Sway");
    ASSERT_TRUE(game);
    Ref<CVNFpsController> fps = game->firstPersonControllerRef;
    Ref<CHandPicker> hand = game->handPickerRef;
    ASSERT_TRUE(runner.RunUntil([&] { return fps->isGrounded(); }, 120));
    ASSERT_TRUE(hand->handChunk);
    ASSERT_NE(hand->HandedBlock(), EBlockType::None) << "the first hotbar slot holds a block";
    const engine::Vector3 rest = hand->handChunk->orig;
    auto farthest = [&](int pFrames)
    {
        float most = 0.0f;
        for (int i = 0; i < pFrames; ++i)
        {
            runner.Step();
            most = std::max(most, (hand->handChunk->transform()->localPosition() - rest).magnitude());
        }
        return most;
    };
    runner.RunFrames(90); // the sway of the landing settles
    const float standing = farthest(120);
    EXPECT_GT(standing, 0.01f) << "standing, the block breathes";
    EXPECT_LE(standing, CHandPicker::idleVector.magnitude() + 1e-3f);
    input->KeyDown(engine::Time::frameCount() + 1, engine::KeyCode::W);
    // An idle sway under way (1.4 s out and back) ends before the walk's first one starts.
    const float walking = farthest(200);
    input->KeyUp(engine::Time::frameCount() + 1, engine::KeyCode::W);
    EXPECT_GT(walking, CHandPicker::idleVector.magnitude() + 0.05f) << "walking, it swings further";
}

} // namespace
