// The voxel game's world scene "MainGame" as the launcher enters it: the start-up sequence frame by
// frame, the world's services installed by the scene, leaving and quitting with the world saved, and
// entering again on the same world.
#include <gtest/gtest.h>

#include "MainGameFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "blocks/CConfigBlocks.h"
#include "creatures/CNpcManager.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Physics.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/camera/CCameraShaker.h"
#include "framework/hud/CPainHudBase.h"
#include "framework/menus/CMenuBase.h"
#include "framework/threading/CThreadController.h"
#include "framework/translation/CTranslation.h"
#include "game_flow/CDayController.h"
#include "game_flow/CGameController.h"
#include "game_flow/CGameSettings.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CUILoadingScreen.h"
#include "game_flow/CVennmoor.h"
#include "gamecore/Layer.h"
#include "player/CChestMenuManager.h"
#include "player/CInventoryChestMenuScript.h"
#include "player/CMeltingManager.h"
#include "player/armor/CArmorManager.h"
#include "world/CObjectChest.h"
#include "world/services/DamageInfo.h"
#include "player/CCraftingManager.h"
#include "player/CCrossMenuManager.h"
#include "player/CHandPicker.h"
#include "player/CInfoPlayerManager.h"
#include "player/CInventoryManager.h"
#include "player/CPlayerManager.h"
#include "player/CVNFpsController.h"
#include "player/hud/CUIItemPickedManager.h"
#include "engine/ui/Text.h"
#include "player/menus/CNonPauseMenuManagerVN.h"
#include "scenes/SceneRegistry.h"
#include "scenes/game/MainGameScene.h"
#include "world/CBlock.h"
#include "world/CConfigDebug.h"
#include "world/CWorld.h"
#include "world/services/DamageInfo.h"
#include "world/generation/CChunkRecycler.h"
#include "world/generation/CLevelGenerator.h"
#include "world/services/DamageInfo.h"
#include "world/storage/CAutosaveController.h"
#include "world/storage/CStorage.h"

namespace fs = std::filesystem;
using engine::Ref;

namespace
{

using MainGame = MainGameFixture;

// Steps through the start-up by hand and keeps a snapshot of every frame, then compares the
// snapshots with the expected order of work. A step that moves to another frame shows up as a
// wrong index.
TEST_F(MainGame, ANewWorldIsBuiltOneStepPerFrameBehindTheLoadingScreen)
{
    std::string error;
    // The scene is prepared and loaded directly, because Enter returns a world that is already
    // running and the frames to watch would be over.
    ASSERT_TRUE(PrepareMainGame("Steps", false, error)) << error;
    ASSERT_TRUE(runner.LoadScene(kMainGameScene));
    Ref<CGameController> game = CGameController::Instance();
    ASSERT_TRUE(game);
    Ref<CWorld> world = game->world();
    Ref<CChunkRecycler> recycler = game->chunkRecycler();
    Ref<CUILoadingScreen> loading = game->loadingScreenRef;
    Ref<CPlayerManager> player = game->playerManagerRef;
    std::vector<int> hostStates;
    game->host.changeState = [&](int pState) { hostStates.push_back(pState); };
    // Pick-ups fall at random around the player once the world stands; one landing on the player
    // would offer its video (another host state) within the frames watched here.
    ASSERT_TRUE(game->rewardPointManager);
    game->rewardPointManager->SetEnabled(false);

    // The state after one frame. Entry i holds frame i + 1, so frames[0] is frame 1 and frames[12]
    // is frame 13.
    struct SFrame
    {
        bool paused, loadingShown, crossCached, chestCached, streaming, ok, gravity;
        int progress;
        float playerY;
    };
    std::vector<SFrame> frames;
    // Start-up is done after frame 13. The three frames beyond it would catch a host state
    // reported late or twice.
    for (int frame = 1; frame <= 16; ++frame)
    {
        runner.Step();
        // The values have to stand in the order of the members of SFrame. Most of them are bool,
        // so two swapped ones would still compile.
        frames.push_back({game->paused(), loading->shown(), game->crossMenu->cached, game->chestMenu->cached,
                          recycler->enabled(), fs::exists(SaveFolder("Steps") / "ok"),
                          game->firstPersonControllerRef->gravityActive(), loading->lastProgress,
                          player->transform()->position().y});
    }
    // The save files are written by the worker, so the checks on the folder below have to wait for
    // it.
    game->storage()->WaitForWrites();

    // Frame 1: paused behind the loading screen, the player held.
    EXPECT_TRUE(frames[0].paused);
    EXPECT_TRUE(frames[0].loadingShown);
    EXPECT_FALSE(frames[0].gravity);
    // Frame 2: the folder is made and the cross menu warms up; frame 3 the chest menu.
    EXPECT_TRUE(fs::is_directory(SaveFolder("Steps")));
    // A menu counts as cached one frame after its warm-up begins: the cross menu is not ready
    // after frame 2 but is after frame 3, and the chest menu follows one frame behind it.
    EXPECT_FALSE(frames[1].crossCached);
    EXPECT_TRUE(frames[2].crossCached);
    EXPECT_FALSE(frames[2].chestCached);
    EXPECT_TRUE(frames[3].chestCached);
    // Frames 4 to 12: one column each of the 3 x 3 square, its share shown as it is built.
    EXPECT_EQ(frames[2].progress, 0);
    for (int column = 1; column <= 9; ++column)
    {
        // Column 1 is read from frames[3], which is frame 4, and shows 11 of 100. Column 5 gives
        // 55.6 and shows 56, and column 9 in frame 12 shows 100.
        EXPECT_EQ(frames[2 + column].progress, static_cast<int>(std::nearbyint(column * 100.0f / 9.0f)))
            << "frame " << 3 + column;
        EXPECT_TRUE(frames[2 + column].loadingShown);
        EXPECT_FALSE(frames[2 + column].streaming);
    }
    // Frame 13, the one after the last column: streaming on, the first save, loading screen gone, resumed.
    EXPECT_TRUE(frames[11].loadingShown);
    // Progress already stands at 100 in frame 12, but the screen goes one frame later, together
    // with the pause.
    EXPECT_FALSE(frames[12].loadingShown);
    EXPECT_FALSE(frames[12].paused);
    EXPECT_TRUE(frames[12].streaming);
    EXPECT_TRUE(frames[12].gravity);
    EXPECT_TRUE(fs::exists(SaveFolder("Steps") / "ok"));
    EXPECT_EQ(game->autosaveControllerRef->savingState(), CAutosaveController::ESavingState::Waiting);
    EXPECT_TRUE(game->dayControllerRef->enabled());
    // The host hears of the state once in all 16 frames, when play begins.
    EXPECT_EQ(hostStates, std::vector<int>({2}));
    // A new world puts the player on top of its column.
    EXPECT_FLOAT_EQ(frames[12].playerY, static_cast<float>(world->GetHighestBlockHeight(0, 0) + 1));
}

// The hooks for blocks, damage handlers and storage are reached without going through the scene,
// so they outlast it. The test checks that the scene fills them when it starts and empties them
// when it ends.
TEST_F(MainGame, TheSceneInstallsEveryServiceOfTheWorld)
{
    Ref<CGameController> game = Enter("Services");
    ASSERT_TRUE(game);
    const CBlock::SServices& cells = CBlock::services();
    EXPECT_TRUE(cells.PlayPlayerSound);
    EXPECT_TRUE(cells.InvokeMain);
    EXPECT_TRUE(cells.GetWeaponInfo);
    // Calling the hook shows that it leads to real weapon data, where the check above only shows
    // that it is set.
    EXPECT_EQ(cells.GetWeaponInfo(EBlockType::IronSpikes).damage, 4);
    EXPECT_TRUE(CBlockDamageHandlers::HasFactory());
    EXPECT_TRUE(game->world()->showTooltip);
    EXPECT_TRUE(game->world()->addToMainThread);
    const CStorage::SRecordSources& sources = game->storage()->recordSources();
    EXPECT_TRUE(sources.fillWorld && sources.fillPlayer && sources.fillNpcs && sources.worldName &&
                sources.editorLoadMap);
    EXPECT_EQ(sources.worldName(), "Services");
    EXPECT_TRUE(CConfigBlocks::isInitialized());

    // An action handed over from the worker runs on the main thread.
    bool ran = false;
    // No frame runs between this call and the check, so an action given from the main thread has
    // to run at once and not wait for the next frame.
    cells.InvokeMain([&] { ran = true; });
    EXPECT_TRUE(ran);

    // The scene's end takes its services back.
    game->GoToMainMenu();
    // The change of scene takes effect in this step. From here on the checks ask the shared
    // objects again and leave the old game alone.
    runner.Step();
    EXPECT_FALSE(CBlock::services().PlayPlayerSound);
    EXPECT_FALSE(CBlockDamageHandlers::HasFactory());
    // The storage belongs to the root and lives on in the launcher. Sources left in it would still
    // point into the world that has ended.
    EXPECT_FALSE(CVennmoor::Instance()->storage->recordSources().fillWorld);
}

// One distance in blocks has to reach the generator, the recycler, the camera and the fog. For 19
// blocks the far plane is at 19 and the fog runs from 9.5 to 12.5; for 140 it runs from 70 to 73.
TEST_F(MainGame, RenderDistanceSetsVisibilityFarClipAndFog)
{
    struct SCase
    {
        float distance;
        int visibility;
    };
    for (const SCase c : {SCase{19.0f, 1}, SCase{30.0f, 2}, SCase{140.0f, 8}})
    {
        // The stored distance goes back to 19 before each entry, so every case starts alike
        // whatever distance the case before it set.
        engine::Prefs::SetFloat(CGameSettings::C_RENDER_DISTANCE_KEY, 19.0f);
        Ref<CGameController> game = Enter("Distance");
        ASSERT_TRUE(game);
        CVennmoor::Instance()->settings->RenderDistance(c.distance);
        // The call takes no argument and works from the settings, so the new distance has to be
        // set first.
        game->ApplyRenderDistance();
        EXPECT_EQ(game->levelGenerator()->chunksVisibility(), c.visibility) << c.distance;
        EXPECT_EQ(game->chunkRecycler()->chunksVisibility(), c.visibility) << c.distance;
        // The recycler keeps its limit in blocks, one step of ten beyond the visibility: 1 gives
        // 20, 2 gives 30 and 8 gives 90.
        EXPECT_EQ(game->chunkRecycler()->lastVisibleChunkPosBlocks, c.visibility * 10 + 10);
        EXPECT_FLOAT_EQ(game->playeraCamera3D->farClipPlane(), c.distance);
        EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance, c.distance * 0.5f);
        EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, c.distance * 0.5f + 3.0f);
    }
}

// Places a block, leaves for the launcher and enters under the same name. The block can only be
// found again if leaving wrote it and entering read the save in place of making a new world.
TEST_F(MainGame, LeavingSavesTheWorldAndTheLauncherRoadContinuesIt)
{
    Ref<CGameController> game = Enter("Map_生存1");
    ASSERT_TRUE(game);
    Ref<CWorld> world = game->world();
    const int top = world->GetHighestBlockHeight(3, 4);
    ASSERT_GT(top, 0);
    // The cell just above the highest block of the column is free on any generated ground, so the
    // random terrain cannot refuse the block.
    const CPosition3 placed(3, top + 1, 4);
    ASSERT_NE(world->CreateBlock(EBlockType::GreyBrick, placed, SDirectionInfo::defaultDirection,
                                 ESource::PlayerOrNPC),
              nullptr);

    game->GoToMainMenu();
    // Leaving is completed by a frame, and only then are the last writes handed to the worker.
    // Waiting before this step could miss them.
    runner.Step();
    CVennmoor::Instance()->storage->WaitForWrites();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), CVennmoor::launcherSceneName);
    EXPECT_EQ(CVennmoor::Instance()->actualScene, CVennmoor::EGameScene::MainMenu);
    for (const char* record : {"world", "player", "NPC", "ok"})
        EXPECT_TRUE(fs::exists(SaveFolder("Map_生存1") / record)) << record;
    // Once the writes are done, none of the temporary names may be left beside the finished
    // records.
    for (const char* temporary : {"world_tmp", "player_tmp", "NPC_tmp"})
        EXPECT_FALSE(fs::exists(SaveFolder("Map_生存1") / temporary)) << temporary;

    // The launcher asks for a new world of the same name again: the saved one goes on.
    game = Enter("Map_生存1");
    ASSERT_TRUE(game);
    EXPECT_TRUE(CVennmoor::Instance()->loadAtStartup);
    // The block is looked up through the new game, since the world variable above still refers to
    // the one that was left.
    const CBlock* block = game->world()->GetBlock(placed, true);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->type, EBlockType::GreyBrick);
}

TEST_F(MainGame, ThePlayerStandsWalksWithTheKeysDiesAndRespawns)
{
    // Input is set up before the world is entered, so the player is driven by the scripted source
    // from its first frame.
    engine::InputSystem::Install();
    engine::ScriptedInputSource& input = engine::Input::UseSource<engine::ScriptedInputSource>();
    Ref<CGameController> game = Enter("Walks");
    ASSERT_TRUE(game);
    Ref<CPlayerManager> player = game->playerManagerRef;
    Ref<CVNFpsController> fps = game->firstPersonControllerRef;
    ASSERT_TRUE(runner.RunUntil([&] { return fps->isGrounded(); }, 120)) << "the player lands on the ground";
    // Touching the ground is not yet rest, so ten more frames pass before the height is taken as
    // the standard for standing still.
    runner.RunFrames(10);
    const engine::Vector3 standing = player->transform()->position();
    runner.RunFrames(60);
    EXPECT_NEAR(player->transform()->position().y, standing.y, 1e-4f) << "standing still does not sink";
    EXPECT_TRUE(fps->isGrounded());

    // Forward with the key and jumping, half a second at a time, facing the four directions from the freest
    // one of the generated ground on, until one walk gets away: a tree or a wall beside the spawn point
    // does not stop them all.
    std::vector<std::pair<float, float>> directions; // free distance, yaw
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f})
    {
        const engine::Vector3 direction = engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3::forward();
        // The rays are four units long, so a direction in which nothing is hit keeps the full 4.
        float free = 4.0f;
        // Rays at foot, waist and head height find low steps and hanging branches alike. The
        // shortest hit decides how free the direction is.
        for (float height : {0.3f, 1.0f, 1.7f})
        {
            engine::RaycastHit hit;
            // The mask leaves out the player's layer, since the rays start at the player and could
            // hit its own body. Triggers are ignored because they do not stop a walk.
            if (engine::Physics::Raycast(standing + engine::Vector3(0, height, 0), direction, hit, 4.0f,
                                         ~(1 << Layer::kPlayer), engine::QueryTriggerInteraction::Ignore))
                free = std::min(free, hit.distance);
        }
        directions.emplace_back(free, yaw);
    }
    // Sorting through the reverse iterators puts the greatest free distance first. On equal
    // distances the larger yaw leads, so with four free directions 270 is tried first.
    std::sort(directions.rbegin(), directions.rend());
    float farthest = 0.0f;
    for (const auto& [free, yaw] : directions)
    {
        // The start is taken anew for each try, because a blocked walk may still have moved the
        // player a little.
        const engine::Vector3 from = player->transform()->position();
        player->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        // The keys go down in the next frame and up 30 frames later. Running 40 frames leaves ten
        // for the player to come out of the walk.
        const int now = input.nextFrame();
        input.KeyDown(now, engine::KeyCode::W);
        input.KeyDown(now, engine::KeyCode::Space);
        input.KeyUp(now + 30, engine::KeyCode::W);
        input.KeyUp(now + 30, engine::KeyCode::Space);
        runner.RunFrames(40);
        const engine::Vector3 walked = player->transform()->position() - from;
        // The height is left out, so jumping on the spot does not count as getting away.
        farthest = std::max(farthest, engine::Vector3(walked.x, 0, walked.z).magnitude());
        if (farthest > 0.5f) break;
    }
    EXPECT_GT(farthest, 0.5f);

    // Hits until death: the player record keeps health 0, then a respawn brings it back at 50.
    EXPECT_EQ(player->health(), 100);
    // Counts the hits the player survives: 100 goes to 70, 40 and 10, and the fourth hit returns
    // true and ends the loop with hits at 3. The limit of ten keeps the loop from running on if
    // the player does not die.
    int hits = 0;
    while (!player->GetDamage(DamageInfo(30, EWeaponType::Sword, 0.0f), false) && hits < 10) ++hits;
    EXPECT_EQ(hits, 3) << "four sword hits of 30";
    EXPECT_TRUE(player->dead());
    game->storage()->WaitForWrites();
    player->Respawn();
    // Respawning loads the level again over several frames, so the values are read only after
    // loading has ended and one more frame has run.
    ASSERT_TRUE(runner.RunUntil([&] { return !game->loading(); }, 200));
    runner.Step();
    EXPECT_TRUE(player->alive());
    EXPECT_EQ(player->health(), 50);
    EXPECT_EQ(player->food(), 50);
    EXPECT_EQ(player->inventory->itemsAll().size(), 4u) << "three of the seven start types lost";
    EXPECT_FALSE(game->paused());
    EXPECT_TRUE(fps->gravityActive());
}

// Quits with no way back through the launcher and reads the files afterwards. Both the player's
// place and a changed block have to be on the disk by the time the quit call returns.
TEST_F(MainGame, QuittingWithTheWorldOpenKeepsEveryChange)
{
    Ref<CGameController> game = Enter("Quit");
    ASSERT_TRUE(game);
    const int top = game->world()->GetHighestBlockHeight(-2, 5);
    const CPosition3 placed(-2, top + 1, 5);
    ASSERT_NE(game->world()->CreateBlock(EBlockType::RedBrick, placed, SDirectionInfo::defaultDirection,
                                         ESource::PlayerOrNPC),
              nullptr);
    // The position is chosen by the test, so the x of 1.5 read back below cannot come from the
    // spawn point or an earlier save.
    game->playerTransformRef->SetPosition({1.5f, static_cast<float>(top + 3), 2.5f});

    // The worker stops at the quit: what the scene saves then is written at once.
    engine::FrameLoop::SendApplicationQuit();

    // A second storage object reads the records, so the result comes from the files and not from
    // what the running world still holds.
    CStorage reader(nullptr);
    reader.SetWorldName("Quit", true);
    CStorage::SLoaded<CSerializedPlayer> stored = reader.LoadPlayer("Quit", true);
    ASSERT_TRUE(stored.record);
    EXPECT_FLOAT_EQ(stored.record->x, 1.5f);
    // A chunk is found by its corner, and its blocks are stored relative to that corner. The
    // search below therefore compares with placed - corner and not with the world position.
    const CPosition3 corner = CWorld::GetClosestChunkPosition(placed);
    std::unique_ptr<CSerializedChunk> chunk =
        reader.LoadChunk(corner, "Quit", true, true, CompressionMethod::ZL4);
    ASSERT_TRUE(chunk);
    bool found = false;
    // The arrays k and v run in parallel, the cell in one and the block in the other, so both
    // conditions have to hold at the same index. The |= keeps a match once it is found.
    for (int i = 0; i < chunk->Count(); ++i)
        found |= chunk->k[static_cast<std::size_t>(i)] == placed - corner &&
                 chunk->v[static_cast<std::size_t>(i)].t == EBlockType::RedBrick;
    EXPECT_TRUE(found) << "the block placed before quitting is not in its chunk file";
}

// Follows the resources through the queue: they are taken when the order is placed, turn into the
// product when its time is up, and return if the player leaves before that.
TEST_F(MainGame, APlayerCraftsThroughTheQueueAndLeavingGivesBackWhatItHeld)
{
    Ref<CGameController> game = Enter("Werkstatt");
    ASSERT_TRUE(game && game->crossMenu);
    Ref<CCraftingManager> crafting = game->crossMenu->craftingManager;
    Ref<CInventoryManager> inventory = game->crossMenu->inventoryManager;
    ASSERT_TRUE(crafting && inventory);
    ASSERT_EQ(crafting->productList.size(), static_cast<std::size_t>(CCraftingManager::NUM_WAITLIST));
    // The start stacks go, so that the counts below are the test's own.
    inventory->RemoveItem(EBlockType::Stones);
    inventory->RemoveItem(EBlockType::PlankWood);
    // Enough for exactly two shovels, as each takes one stone and four planks.
    inventory->AddItem(EBlockType::Stones, 2);
    inventory->AddItem(EBlockType::PlankWood, 8);

    // The flag is set by hand in place of walking to a table. It comes before the click on the
    // tab, so the list is built as if a table were near.
    crafting->IsNearCraftingTable = true;
    crafting->CraftingMenuClick(static_cast<int>(ECraftingTab::Weapon));
    Ref<CCraftingItemComponent> shovel;
    // The row is searched by its recipe, so the test does not depend on where the shovel stands in
    // the tab.
    for (const auto& row : crafting->craftingItemList)
        if (row->CraftCombo == ECraftingCombo::StoneShovel01) shovel = row;
    ASSERT_TRUE(shovel);
    crafting->OnSelectItem(shovel);
    ASSERT_TRUE(crafting->craftButton->interactable());
    crafting->craftButton->onClick.Invoke();
    // The planks go from 8 to 4 at the click, long before the shovel is finished.
    EXPECT_EQ(inventory->GetAmount(EBlockType::PlankWood), 4);
    EXPECT_EQ(crafting->productList[0]->countText(), "1x");
    // The queue runs on game time, and 10.1 seconds carry the first shovel past its end.
    runner.RunSeconds(10.1f);
    EXPECT_EQ(inventory->GetAmount(EBlockType::StoneShovel), 1);

    // A second shovel is still queued when the player leaves: its resources come back and are saved.
    crafting->OnSelectItem(shovel);
    crafting->craftButton->onClick.Invoke();
    // The second order takes the last stone, which makes its return after leaving easy to see.
    EXPECT_EQ(inventory->GetAmount(EBlockType::Stones), 0);
    game->GoToMainMenu();
    runner.Step();
    CVennmoor::Instance()->storage->WaitForWrites();

    game = Enter("Werkstatt");
    ASSERT_TRUE(game);
    // The inventory is fetched again, because the old reference belongs to the scene that has
    // ended.
    inventory = game->crossMenu->inventoryManager;
    EXPECT_EQ(inventory->GetAmount(EBlockType::StoneShovel), 1);
    // One stone and four planks are back, the price of the shovel that was still waiting. The
    // shovel count above stays at 1, so the order was given back and not finished.
    EXPECT_EQ(inventory->GetAmount(EBlockType::Stones), 1);
    EXPECT_EQ(inventory->GetAmount(EBlockType::PlankWood), 4);
}

// Builds a fixed scene ahead of the camera, taps the middle of the screen and follows the placed
// block from the hand into the chunk file.
TEST_F(MainGame, ATapPlacesTheHeldBlockAndLeavingWritesItIntoItsChunkFile)
{
    engine::InputSystem::Install();
    engine::ScriptedInputSource& input = engine::Input::UseSource<engine::ScriptedInputSource>();
    // A creature wandering into the cell ahead would rightly refuse the block.
    CConfigDebug::Get().noGenerateEnemies = true;
    Ref<CGameController> game = Enter("Tap");
    ASSERT_TRUE(game);
    Ref<CPlayerManager> player = game->playerManagerRef;
    Ref<CVNFpsController> fps = game->firstPersonControllerRef;
    Ref<CHandPicker> hand = game->handPickerRef;
    ASSERT_TRUE(runner.RunUntil([&] { return fps->isGrounded(); }, 120)) << "the player lands on the ground";
    runner.RunFrames(10);
    const EBlockType held = hand->HandedBlock();
    ASSERT_EQ(held, EBlockType::PlankWood) << "the first hotbar slot is in the hand";
    // The count before the tap is kept, since the start stack may be of any size and only the loss
    // of one piece matters.
    const int pieces = player->GetAmountItem(held);

    // Facing +z level, with a brick three cells ahead at eye height and the two cells before it cleared, so
    // that trees and slopes of the random ground do not stand in the way.
    player->transform()->SetRotation(engine::Quaternion::identity());
    // The camera has its own rotation on top of the body's. Both have to be cleared for the view
    // to run level along +z.
    hand->cameraTransform->SetLocalRotation(engine::Quaternion::identity());
    const CPosition3 eye(hand->cameraTransform->position());
    Ref<CWorld> world = game->world();
    // Only the cells at 1 and 2 are emptied. The brick goes into cell 3, so the ray from the eye
    // meets its near face and the new block belongs in cell 2.
    for (int z = 1; z <= 2; ++z)
        world->RemoveBlock(eye + CPosition3(0, 0, z), ESource::PlayerGod);
    ASSERT_NE(world->CreateBlock(EBlockType::GreyBrick, eye + CPosition3(0, 0, 3), SDirectionInfo::defaultDirection,
                                 ESource::PlayerGod),
              nullptr);
    // The changed cells get a few frames to take effect before the tap aims at them.
    runner.RunFrames(5);
    // The middle of the screen is where the camera looks, so a tap there points straight at the
    // brick.
    const engine::Vector2 centre(static_cast<float>(engine::Screen::width()) / 2,
                                 static_cast<float>(engine::Screen::height()) / 2);
    input.Tap(engine::Time::frameCount() + 1, 0, centre, 2);
    runner.RunFrames(6);
    const CBlock* built = hand->lastBuiltBlock();
    ASSERT_NE(built, nullptr) << "the tap placed nothing";
    EXPECT_EQ(built->type, held);
    // The position is copied while the world is still there. The block behind the pointer belongs
    // to that world and must not be read after leaving.
    const CPosition3 placed = built->globalPosition();
    EXPECT_EQ(placed, eye + CPosition3(0, 0, 2)) << "against the brick's face";
    EXPECT_EQ(player->GetAmountItem(held), pieces - 1);

    game->GoToMainMenu();
    runner.Step();
    CVennmoor::Instance()->storage->WaitForWrites();
    CStorage reader(nullptr);
    reader.SetWorldName("Tap", true);
    const CPosition3 corner = CWorld::GetClosestChunkPosition(placed);
    std::unique_ptr<CSerializedChunk> chunk = reader.LoadChunk(corner, "Tap", true, true, CompressionMethod::ZL4);
    ASSERT_TRUE(chunk);
    bool found = false;
    for (int i = 0; i < chunk->Count(); ++i)
        found |= chunk->k[static_cast<std::size_t>(i)] == placed - corner &&
                 chunk->v[static_cast<std::size_t>(i)].t == held;
    EXPECT_TRUE(found) << "the tapped block is not in its chunk file";
}

// Carries items through furnace, chest and armour in one world, then enters it again. Each page
// works on the same inventory, so a count that falls on one side has to turn up on the other.
TEST_F(MainGame, APlayerMeltsOreKeepsItInAChestThatOutlivesLeavingAndWearsArmourThatSoftensHits)
{
    using T = EBlockType;
    Ref<CGameController> game = Enter("Schmiede");
    ASSERT_TRUE(game && game->crossMenu && game->chestMenu);
    Ref<CInventoryManager> inventory = game->crossMenu->inventoryManager;
    Ref<CMeltingManager> furnace = game->crossMenu->meltingManager;
    Ref<CArmorManager> armor = game->crossMenu->armorManager;
    ASSERT_TRUE(inventory && furnace && armor);
    inventory->AddItem(T::Iron, 2, false);
    inventory->AddItem(T::PlankWood, 2, false);
    inventory->AddItem(T::IronHelmet, 1, false);

    // The furnace page, near a furnace: planks as fuel, two iron.
    furnace->IsNearFurnace = true;
    furnace->gameObject()->SetActive(true);
    // Finds the row of a type in the list as it stands now, or gives an empty reference. It is
    // asked again after each change of tab, since the rows shown differ.
    const auto row = [&](T pType)
    {
        for (const auto& item : furnace->meltingItemList)
            if (item->Type == pType) return item;
        return Ref<CMeltingItemComponent>();
    };
    // The fuel is chosen on its own tab before the ore, because the button is checked with both in
    // place.
    furnace->MeltingMenuClick(static_cast<int>(EMeltingTab::Energy));
    row(T::PlankWood)->Select();
    furnace->MeltingMenuClick(static_cast<int>(EMeltingTab::Resource));
    // Each Select adds one piece, so two calls put both pieces of iron in. The row is named after
    // the product, PureIron, while the inventory loses Iron.
    row(T::PureIron)->Select();
    row(T::PureIron)->Select();
    ASSERT_TRUE(furnace->meltingButton->interactable());
    furnace->meltingButton->onClick.Invoke();
    EXPECT_EQ(inventory->GetItemAmount(T::Iron), 0);
    // Game time for the whole order: both pieces have to be done within these 10.25 seconds.
    runner.RunSeconds(10.25f);
    EXPECT_EQ(inventory->GetItemAmount(T::PureIron), 2);
    furnace->gameObject()->SetActive(false);

    // Into a chest through the chest menu.
    const CPosition3 cell(3, 12, 4);
    // The test places no chest block at this cell. The content is kept by position, and the same
    // cell is used to find it after entering again.
    game->chestMenu->OpenChestAt(cell);
    runner.Step();
    ASSERT_TRUE(game->chestMenu->IsOpen());
    Ref<CInventoryItemComponent> iron = game->chestMenu->inventoryChestMenuScript->ShownCell(T::PureIron);
    ASSERT_TRUE(iron);
    // One Select moves the whole stack of two, which is why the inventory falls to 0 and the chest
    // later holds a count of 2.
    iron->Select();
    EXPECT_EQ(inventory->GetItemAmount(T::PureIron), 0);
    game->chestMenu->Close();
    runner.Step();

    // The helmet on: hits hurt less.
    armor->gameObject()->SetActive(true);
    Ref<CArmorItemComponent> helmet = armor->OwnedCell(T::IronHelmet);
    ASSERT_TRUE(helmet);
    // Selecting the owned helmet puts it on, and the page may be closed again without taking it
    // off.
    helmet->Select();
    armor->gameObject()->SetActive(false);
    EXPECT_EQ(game->playerManagerRef->armor(), 10);
    const int before = game->playerManagerRef->health();
    game->playerManagerRef->GetDamage(DamageInfo(25, EWeaponType::Sword, 0), false);
    // The armour of 10 reduces the hit by 10 parts in 125: (125 - 10) * 25 / 125 = 2875 / 125 =
    // 23, so 2 of the 25 points are held off.
    EXPECT_EQ(before - game->playerManagerRef->health(), (125 - 10) * 25 / 125);

    game->GoToMainMenu();
    runner.Step();
    CVennmoor::Instance()->storage->WaitForWrites();
    game = Enter("Schmiede");
    ASSERT_TRUE(game);
    const std::shared_ptr<CObjectChest> chest = game->worldRef->GetChest(cell);
    ASSERT_TRUE(chest) << "the chest came back with the world";
    EXPECT_EQ(chest->items, (std::vector<ChestItem>{{T::PureIron, 2}}));
    EXPECT_TRUE(game->crossMenu->inventoryManager->GetItem(T::IronHelmet).isEquipped);
    EXPECT_EQ(game->crossMenu->armorManager->playerArmor[0]->Type, T::IronHelmet);
    EXPECT_EQ(game->playerManagerRef->armor(), 10) << "worn pieces protect again at once";
}

// Needs no world: it writes raw values to the preferences and builds the settings from them. A
// value that cannot be used is replaced by its default of 30, 0.5 or 20, and is not moved to the
// nearest limit.
TEST(GameSettings, StoredFloatsOutOfRangeReadAsTheDefaults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    engine::Prefs::SetFloat(CGameSettings::C_RENDER_DISTANCE_KEY, 1e9f);
    engine::Prefs::SetFloat(CGameSettings::C_MASTER_VOLUME_KEY, 2.0f);
    engine::Prefs::SetFloat(CGameSettings::C_SENSITIVITY_KEY, inf);
    // The preferences are read when the object is made, so each group of values gets an object of
    // its own.
    CGameSettings high;
    EXPECT_EQ(high.RenderDistance(), 30.0f);
    EXPECT_EQ(high.MasterVolume(), 0.5f);
    EXPECT_EQ(high.TouchSensitivity(), 20.0f);
    // NaN compares false with every number, so a test for too small or too large would let it
    // pass. It needs a check that fails for NaN.
    engine::Prefs::SetFloat(CGameSettings::C_RENDER_DISTANCE_KEY, nan);
    engine::Prefs::SetFloat(CGameSettings::C_MASTER_VOLUME_KEY, -0.5f);
    CGameSettings low;
    EXPECT_EQ(low.RenderDistance(), 30.0f);
    EXPECT_EQ(low.MasterVolume(), 0.5f);
    // Valid values at the edge have to stay: a volume of 0 is a choice of the player and not a
    // missing setting.
    engine::Prefs::SetFloat(CGameSettings::C_RENDER_DISTANCE_KEY, 140.0f);
    engine::Prefs::SetFloat(CGameSettings::C_MASTER_VOLUME_KEY, 0.0f);
    CGameSettings kept;
    EXPECT_EQ(kept.RenderDistance(), 140.0f);
    EXPECT_EQ(kept.MasterVolume(), 0.0f);
}

// Strikes once from a known side and follows the three answers to it: the camera's shake, the
// flash and the arrow. All of them have to show within ten frames, and shake and arrow must be
// gone after 2.5 seconds.
TEST_F(MainGame, AHitShakesTheCameraAndShowsTheFlashAndAnArrowToTheAttacker)
{
    // Only the test's own attacker strikes: a creature's blow would shake the camera again.
    CConfigDebug::Get().noGenerateEnemies = true;
    Ref<CGameController> game = Enter("Hits");
    ASSERT_TRUE(game);
    Ref<CPlayerManager> player = game->playerManagerRef;
    // Standing: the landing's dip moves the camera too.
    ASSERT_TRUE(runner.RunUntil([&] { return game->firstPersonControllerRef->isGrounded(); }, 120));
    runner.RunSeconds(1.0f);
    ASSERT_TRUE(player->cameraShaker);
    ASSERT_TRUE(player->painHud);
    const Ref<engine::Transform> camera = game->playeraCamera3D->transform();
    // The local position is used, so the offset shows the shake alone and not a movement of the
    // player.
    const engine::Vector3 rest = camera->localPosition();
    EXPECT_EQ(rest, player->cameraShaker->originalPosition);

    // An attacker to the player's right.
    Ref<engine::Transform> attacker = engine::GameObject::Create("Attacker")->transform();
    // Three units along the player's own right, so the expected side does not depend on the way
    // the player faces after spawning.
    attacker->SetPosition(player->transform()->position() + player->transform()->right() * 3.0f);
    const int healthBefore = player->health();
    player->GetDamage(DamageInfo(5, EWeaponType::Hand, 0.0f, DamageSource(attacker, nullptr)), false);
    EXPECT_EQ(player->health(), healthBefore - 5);
    // The shake follows noise from a random start, so one frame may land near rest: its largest offset
    // over the frames counts.
    float largest = 0.0f;
    for (int frame = 0; frame < 10; ++frame)
    {
        runner.Step();
        const float offset = (camera->localPosition() - rest).magnitude();
        // The shake may reach 0.25 on each of two axes, so the farthest point is the corner at
        // 0.25 * sqrt(2), about 0.354. The small addition covers rounding.
        EXPECT_LE(offset, 0.25f * std::sqrt(2.0f) + 1e-4f);
        largest = std::max(largest, offset);
    }
    EXPECT_GT(largest, 1e-4f) << "the camera shakes";
    // A reference and not a copy, so the checks after the wait below see the hud as it is by then.
    const auto& hud = *player->painHud;
    EXPECT_GT(hud.painColor.a, 0.5f) << "five points of damage flash the screen";
    EXPECT_NEAR(hud.painImage->color.a, hud.painColor.a, 1e-6f);
    ASSERT_EQ(hud.inflictors.size(), 1u);
    const auto& arrow = hud.inflictors[0].arrow;
    EXPECT_TRUE(arrow.rect->gameObject()->activeInHierarchy());
    EXPECT_TRUE(arrow.img->sprite) << "the arrow is drawn with its sprite";
    // Angles to the right are negative, so an attacker exactly at the side gives -90. Two degrees
    // are allowed either way.
    EXPECT_NEAR(*arrow.angle, -90.0f, 2.0f) << "to the right";

    runner.RunSeconds(2.5f);
    EXPECT_NEAR((camera->localPosition() - rest).magnitude(), 0.0f, 1e-3f) << "back at rest";
    EXPECT_TRUE(hud.inflictors.empty()) << "the arrow has faded";
    EXPECT_LT(hud.painColor.a, 1.5f) << "the flash fades";
}

namespace
{
// A chest menu on the non-pausing manager, as the chest's own part will bring.
class TestChestMenu : public TolvarEngine::CMenuBase
{
public:
    // The id has to be that of the chest menu, because the test registers, opens and closes the
    // menu by it.
    int GetMenuId() const override { return static_cast<int>(ENonpauseMenu::ChestMenu); }
    std::string GetMenuString() const override { return "ChestMenu"; }
};
} // namespace

// Movement depends on two things, the pause and an open chest menu, and the player may walk only
// when neither holds it. The test ends them one after the other and checks the player in between.
TEST_F(MainGame, PausingTwicePausesOnceAndTheChestMenuKeepsThePlayerStill)
{
    Ref<CGameController> game = Enter("Pause");
    ASSERT_TRUE(game);
    Ref<CVNFpsController> movement = game->firstPersonControllerRef;
    ASSERT_FALSE(game->paused());
    ASSERT_TRUE(movement->enabledMove);

    game->SetPause(true);
    // The count is noted during the pause, so the check further down can tell that touches were
    // reset again on the way back to play.
    const int resets = movement->touchResets();
    game->npcManagerRef->paused = false; // a second pause must not reach the creatures again
    game->SetPause(true);
    EXPECT_FALSE(game->npcManagerRef->paused);
    EXPECT_TRUE(movement->enabled()) << "gravity still moves the paused player";
    EXPECT_FALSE(movement->enabledMove);

    // The chest menu is open while the game resumes: the controller runs, the player stays still.
    Ref<CNonPauseMenuManagerVN> nonPause = game->NonPauseMenuManager;
    // The menu is built by hand under the manager, so it has to be initialised and entered in
    // menusDb before OpenMenu can find it by its id.
    Ref<TestChestMenu> chest =
        engine::GameObject::Create("Chest", nonPause->transform())->AddComponent<TestChestMenu>();
    chest->Init(Ref<TolvarEngine::CMenuManager>(nonPause));
    nonPause->menusDb[chest->GetMenuId()] = chest;
    nonPause->OpenMenu(chest->GetMenuId(), false, false);
    // The pause ends here, but the chest menu is still open, so only its closing below gives the
    // movement back.
    game->SetPause(false);
    EXPECT_TRUE(movement->enabled());
    EXPECT_FALSE(movement->enabledMove);
    nonPause->CloseMenu(chest->GetMenuId(), false);
    EXPECT_TRUE(movement->enabledMove);
    EXPECT_GT(movement->touchResets(), resets);

    // Any pausing menu pauses the game; closing the last one resumes it.
    game->menuManager->OpenMenu(static_cast<int>(EGameMenuId::InGame_Pause), false, false);
    EXPECT_TRUE(game->paused());
    game->menuManager->CloseCurrentMenu();
    // Closing the menu and resuming may take several frames, so the pause is checked only after 30
    // of them.
    runner.RunFrames(30);
    EXPECT_FALSE(game->paused());
}

// Follows a death from the menu to the new start. Autosave and the day clock have to stop on the
// way and run again once the level stands.
TEST_F(MainGame, DeathWithoutRewardsOpensTheDeathMenuAndRespawnRestartsTheDay)
{
    Ref<CGameController> game = Enter("Death");
    ASSERT_TRUE(game);
    std::vector<int> hostStates;
    int videos = 0;
    // Both hooks write into one list, so the check at the end sees the order of the states across
    // them and would notice one that is reported twice.
    TolvarEngine::CMenuManager::hostScreenState() = [&](int pState) { hostStates.push_back(pState); };
    game->host.changeState = [&](int pState) { hostStates.push_back(pState); };
    game->host.openVideo = [&](std::function<void()>) { ++videos; };
    // With no reward to be had, death must lead straight to the menu, and the video count stays at
    // 0.
    game->host.getReward = [] { return false; };

    game->OnPlayerDead();
    runner.RunFrames(20);
    EXPECT_EQ(videos, 0);
    EXPECT_TRUE(game->menuManager->IsInDeathMenu());
    EXPECT_TRUE(game->paused());
    EXPECT_EQ(game->autosaveControllerRef->savingState(), CAutosaveController::ESavingState::None);
    game->storage()->WaitForWrites();
    EXPECT_TRUE(fs::exists(SaveFolder("Death") / "player")) << "death saves as leaving does";

    game->playerManagerRef->Respawn();
    runner.Step();
    EXPECT_FALSE(game->dayControllerRef->enabled()) << "the clock stands while the level is rebuilt";
    EXPECT_TRUE(game->loadingScreenRef->shown());
    EXPECT_EQ(game->playerManagerRef->health(), 50);
    EXPECT_EQ(game->playerManagerRef->food(), 50);
    // The level is built again step by step, so the test waits for loading to end and does not
    // count on a fixed number of frames.
    ASSERT_TRUE(runner.RunUntil([&] { return !game->loading(); }, 100));
    runner.RunFrames(10);
    EXPECT_TRUE(game->dayControllerRef->enabled());
    EXPECT_FALSE(game->menuManager->IsInDeathMenu());
    EXPECT_FALSE(game->paused());
    EXPECT_EQ(game->autosaveControllerRef->savingState(), CAutosaveController::ESavingState::Waiting);
    // 3 comes with the death menu and 2 with the return to play, each of them once.
    EXPECT_EQ(hostStates, (std::vector<int>{3, 2}));
    // This hook is static and outlives the test, while the vector it writes to does not, so it has
    // to be cleared here.
    TolvarEngine::CMenuManager::hostScreenState() = nullptr;
}

// Runs the two day actions directly, without the clock, on chosen values of food and health.
// Hunger takes one food, or one health when no food is left. Regeneration trades one food for one
// health.
TEST_F(MainGame, HungerAndRegenerationFollowFoodAndHealth)
{
    Ref<CGameController> game = Enter("Hunger");
    ASSERT_TRUE(game);
    Ref<CPlayerManager> player = game->playerManagerRef;
    CInfoPlayerManager& info = *game->handPickerRef->InfoPlayerManager;
    const auto hunger = game->GetDayAction(CGameController::EDayAction::DecreaseFoodHealth);
    const auto regeneration = game->GetDayAction(CGameController::EDayAction::RegenerationHealth);

    struct SCase
    {
        const char* name;
        // Points at one of the two functions fetched above, which have to live as long as the
        // table.
        const std::function<void()>* action;
        int food, health;
        int foodAfter, healthAfter, foodPulses, healthPulses, heartChecks;
    };
    // The rows sit at the turning points. Food going from 1 to 0 pulses the food display, 50 to 49
    // does not. At full health regeneration costs no food and only checks the heart button, and
    // without food it does nothing.
    const SCase cases[] = {
        {"hunger, plenty of food", &hunger, 50, 100, 49, 100, 0, 0, 0},
        {"hunger, food 1", &hunger, 1, 100, 0, 100, 1, 0, 0},
        {"hunger, no food", &hunger, 0, 100, 0, 99, 1, 1, 0},
        {"regeneration, full health", &regeneration, 50, 100, 50, 100, 0, 0, 1},
        {"regeneration, hurt", &regeneration, 50, 80, 49, 81, 0, 1, 0},
        {"regeneration, hurt and low food", &regeneration, 10, 80, 9, 81, 1, 1, 0},
        {"regeneration, no food", &regeneration, 0, 80, 0, 80, 0, 0, 0},
    };
    for (const SCase& c : cases)
    {
        player->InitHealth(static_cast<std::int16_t>(c.food), static_cast<std::int16_t>(c.health), 0);
        // The counters are cleared after InitHealth, so that only pulses caused by the action
        // itself are counted.
        info.foodPulses = info.healthPulses = info.armorPulses = 0;
        player->heartButtonChecks = 0;
        (*c.action)();
        EXPECT_EQ(player->food(), c.foodAfter) << c.name;
        EXPECT_EQ(player->health(), c.healthAfter) << c.name;
        EXPECT_EQ(info.foodPulses, c.foodPulses) << c.name;
        EXPECT_EQ(info.healthPulses, c.healthPulses) << c.name;
        EXPECT_EQ(player->heartButtonChecks, c.heartChecks) << c.name;
    }
}

// Init is called twice on the same old record. The actions have to be planned from the clock of
// day 5, and the second call must leave three of them and not six.
TEST_F(MainGame, ALoadedWorldPlansItsDayActionsOnceAndOnItsOwnClock)
{
    Ref<CGameController> game = Enter("Clock");
    ASSERT_TRUE(game);
    Ref<CDayController> day = game->dayControllerRef;
    // An old world record on day 5 without planned actions.
    day->Init(day->dayStartSeconds, true, 5, nullptr);
    day->Init(day->dayStartSeconds, true, 5, nullptr);
    ASSERT_EQ(day->plannedActions().size(), 3u) << "planned once, not appended";
    Ref<CPlayerManager> player = game->playerManagerRef;
    // Food starts at 100, so the number of points lost is the number of times hunger has run.
    player->InitHealth(100, 100, 0);
    // Ten seconds of play: hunger runs once (at the start), not once per frame to catch up four days.
    for (int frame = 0; frame < 600; ++frame)
        day->Step(1.0f / 60.0f);
    EXPECT_EQ(player->food(), 99);
}

} // namespace

namespace
{
// Makes the root anew for each case and checks what it takes from the preferences and the debug
// switches. With nothing forced it falls back to survival mode and the normal texture pack.
TEST_F(MainGame, TheRootStartsFromTheStoredSettingsAndTheSwitchBoard)
{
    struct SCase
    {
        const char* name;
        EGameMode forcedMode;
        CTexturePackManager::ETexturePack forcedPack;
        EGameMode mode;
        CTexturePackManager::ETexturePack pack;
    };
    using Pack = CTexturePackManager::ETexturePack;
    const SCase cases[] = {
        {"nothing forced", EGameMode::None, Pack::None, EGameMode::SurvivalMode, Pack::Normal},
        {"map editor on savanna", EGameMode::EditorMap, Pack::Savanna, EGameMode::EditorMap, Pack::Savanna},
    };
    for (const SCase& c : cases)
    {
        // Each case gets its own runner, so that the root is created again and reads the values
        // set below, not those of the case before.
        engine::TestRunner fresh;
        Layer::RegisterNames();
        engine::Prefs::SetFloat(CGameSettings::C_RENDER_DISTANCE_KEY, 60.0f);
        engine::Prefs::SetFloat(CGameSettings::C_MASTER_VOLUME_KEY, 0.25f);
        engine::Prefs::SetInt(CGameSettings::C_QUALITY_KEY, 2);
        CConfigDebug& debug = CConfigDebug::Get();
        // The switches have to be set before Instance is called for the first time, since the root
        // reads them as it starts.
        debug.gameMode = c.forcedMode;
        debug.texturePack = c.forcedPack;
        Ref<CVennmoor> root = CVennmoor::Instance();
        // The switches go back right after the root has read them and before the first assertion,
        // so a failure below does not leave them set for other tests.
        debug.ResetDefaults();
        ASSERT_TRUE(root) << c.name;
        EXPECT_EQ(TolvarEngine::CTranslation::Instance()->CurrentLanguage(), "zh");
        EXPECT_EQ(root->gameMode, c.mode) << c.name;
        EXPECT_EQ(root->selectedTexturePack, c.pack) << c.name;
        EXPECT_EQ(root->worldName, "新世界");
        EXPECT_FALSE(root->loadAtStartup);
        EXPECT_EQ(root->actualScene, CVennmoor::EGameScene::InGame) << "no scene is named MainMenu";
        EXPECT_FLOAT_EQ(root->settings->RenderDistance(), 60.0f);
        EXPECT_FLOAT_EQ(root->settings->MasterVolume(), 0.25f);
        // No sensitivity was stored for this case, so this is the default.
        EXPECT_FLOAT_EQ(root->settings->TouchSensitivity(), 20.0f);
        EXPECT_TRUE(root->settings->BloodEnabled());
        EXPECT_EQ(root->settings->Quality(), 2);
        // The worker runs before the storage is made, so the storage's writes go to it.
        ASSERT_TRUE(root->threadManager);
        EXPECT_TRUE(root->threadManager->asyncThread());
        ASSERT_TRUE(root->storage);
        // The master volume reaches the mixer one frame later.
        fresh.Step();
        EXPECT_NEAR(root->soundManager->MasterVolume(), 0.25f, 1e-4f);

        // A new game overrides what the switch board forced; a saved one keeps the mode for its record.
        root->LoadGame("Old");
        // The load request just before this makes the new game prove that it clears loadAtStartup
        // again and replaces the name, the mode and the pack.
        root->SetNewGame(EGameMode::CreativeMode, "New", Pack::Realistic);
        EXPECT_FALSE(root->loadAtStartup);
        EXPECT_EQ(root->worldName, "New");
        EXPECT_EQ(root->gameMode, EGameMode::CreativeMode);
        EXPECT_EQ(root->selectedTexturePack, Pack::Realistic);
    }
}

// Damages the world record of a real save by cutting it short, then tries to load it. The game has
// to return to the launcher, and the file must stay as it is, so a fresh world may not be saved
// over it.
TEST_F(MainGame, AWorldRecordThatDoesNotReadSendsTheAppHomeAndKeepsTheFile)
{
    Ref<CGameController> game = Enter("Broken");
    ASSERT_TRUE(game);
    game->GoToMainMenu();
    runner.Step();
    CVennmoor::Instance()->storage->WaitForWrites();
    const fs::path world = SaveFolder("Broken") / "world";
    ASSERT_TRUE(engine::files::WriteText(world, "{\"version\": 12, \"map2D\": [")) << "a cut-off record";

    std::string error;
    ASSERT_TRUE(PrepareMainGame("Broken", false, error));
    // Asks for the saved world by name, so that the start-up has to read the record and cannot
    // make a new world in its place.
    CVennmoor::Instance()->LoadGame("Broken");
    engine::SceneManager::LoadScene(kMainGameScene);
    // Five frames cover the loading of the scene, the failed read and the way back to the
    // launcher.
    runner.RunFrames(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), CVennmoor::launcherSceneName);
    // The whole text is compared, so a rewrite would be noticed even if it produced a readable
    // record.
    EXPECT_EQ(engine::files::ReadText(world).value_or(""), "{\"version\": 12, \"map2D\": [")
        << "the damaged record is not overwritten";
}
} // namespace

TEST_F(MainGame, AnItemAddedWithANoticeShowsItAndASilentOneDoesNot)
{
    Ref<CGameController> game = Enter("Notices");
    ASSERT_TRUE(game);
    Ref<CPlayerManager> player = game->playerManagerRef;
    ASSERT_TRUE(player && player->uiItemPickedManager);
    Ref<CUIItemPickedManager> notices = player->uiItemPickedManager;
    // The pointer names the slot that the next notice will use. The component is taken from there
    // beforehand, because the pointer moves on once the notice is shown.
    const int next = notices->uiItemPointer;
    const Ref<CUIItemPickedComponent> notice = notices->uiItems.at(static_cast<std::size_t>(next));
    const int stones = player->GetAmountItem(EBlockType::Stones);

    player->AddItem(EBlockType::Stones, 3, false);
    EXPECT_EQ(notices->uiItemPointer, next) << "a silent add shows no notice";
    player->AddItem(EBlockType::Stones, 2, true);
    // The slots are used in a ring, so after the last one the pointer goes back to 0. The
    // remainder keeps the check right wherever it stood before.
    EXPECT_EQ(notices->uiItemPointer, (next + 1) % static_cast<int>(notices->uiItems.size()));
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_EQ(notice->itemText->text(), "+2");
    // The notice reads +2 for its own call, while the inventory holds both additions: 3 silent
    // ones and 2 shown make 5.
    EXPECT_EQ(player->GetAmountItem(EBlockType::Stones), stones + 5);
}
