// The hand on a small block world: taps, holds and the delayed tap decide between placing, striking and
// eating; the target cell of a placement; the living-body test; the instant-break window; the bare-hand
// cooldown; the facing of placed blocks by the camera's yaw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blocks/CConfigBlocks.h"
#include "blocks/COutlineCube.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/CHealthSlider.h"
#include "world/CObjectChest.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "player/CHandPicker.h"
#include "player/CInventoryManager.h"
#include "player/CPlayerManager.h"
#include "player/CVNFpsController.h"
#include "world/WorldTestKit.h"

namespace
{

using T = EBlockType;
using engine::Vector2;
using engine::Vector3;

// The length of a frame in seconds. Touches are given in frames, so 15 frames make the 0.25 s
// limit of a tap.
constexpr float kFrame = 1.0f / 60.0f;

// Runs the real hand in a one-chunk world with scripted touches. A test calls Spawn for the
// player, then Touch, and reads the outcome from the world's cells, the inventory and the parts of
// the hand.
class HandOnBlocks : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    // Tests with a table of cases call this again for each case, so it has to replace everything
    // an earlier case left behind.
    void SetUp() override
    {
        // The old runner has to go first. Assigning straight away would build the new one while
        // the old one still existed, since the right-hand side is evaluated before the old object
        // is released.
        runner.reset();
        runner = std::make_unique<engine::TestRunner>(kFrame);
        engine::InputSystem::Install();
        // The fixture keeps a plain pointer and does not own the source; it is fetched anew at
        // each set-up.
        input = &engine::Input::UseSource<engine::ScriptedInputSource>();
        runner->LoadScene([] {}, "Hand");
        worldtest::SetUpWorldTest();
        blocks = std::make_unique<worldtest::TestWorld>();
        blocks->Fill(blocks->Chunk({0, 0, 0}), T::Stones, 100);
        Build();
    }
    void TearDown() override { blocks.reset(); }

    // Brings the chunk up to date with its blocks. A test that places blocks by hand has to call
    // this again before it spawns the player and aims.
    void Build()
    {
        blocks->world->UpdateChunksInQueue();
        for (int i = 0; i < 4; ++i)
            blocks->world->Update();
    }
    /// A player standing with its feet at pFeet, the camera pitched by pPitch degrees (down is positive)
    /// and turned by pYaw, holding pHeld.
    void Spawn(Vector3 pFeet, float pPitch, float pYaw, T pHeld)
    {
        auto object = engine::GameObject::Create("Player");
        // Inactive until the components and their references are in place; the activation further
        // down starts them together.
        object->SetActive(false);
        object->SetTag("Player");
        object->SetLayer(Layer::kPlayer);
        object->transform()->SetPosition(pFeet);
        object->transform()->SetRotation(engine::Quaternion::Euler(0.0f, pYaw, 0.0f));
        auto body = object->AddComponent<engine::CharacterController>();
        body->SetHeight(1.8f);
        body->SetRadius(0.3f);
        // Half of the height of 1.8, which puts the bottom of the capsule at the object's
        // position. That is why pFeet can be used directly as the position.
        body->SetCenter({0.0f, 0.9f, 0.0f});
        body->stepOffset = 0.55f;
        fps = object->AddComponent<CVNFpsController>();
        fps->m_MouseLook.smoothFactor = 0.0f;
        fps->m_MouseLook.lockCursor = false;
        player = object->AddComponent<CPlayerManager>();
        player->inventory = object->AddComponent<CInventoryManager>();
        auto camera = engine::GameObject::Create("Main Camera", object->transform());
        camera->SetTag("MainCamera");
        // With the feet at y 0.5 the eye is at y 2.1. The aim points in the tests follow from this
        // height.
        camera->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
        // Pitch turns the camera alone, while yaw turned the whole player above.
        camera->transform()->SetLocalRotation(engine::Quaternion::Euler(pPitch, 0.0f, 0.0f));
        camera->AddComponent<engine::Camera>()->SetFieldOfView(70.0f);
        hand = engine::GameObject::Create("Hand", camera->transform())->AddComponent<CHandPicker>();
        hand->world = blocks->world;
        // The outline, the health bar and the debris the scene gives the hand.
        hand->outlineBox = engine::GameObject::Create("Outline")->AddComponent<COutlineCube>();
        hand->outlineBox->gameObject()->SetActive(false);
        auto bar = engine::GameObject::Create("HealthSlider");
        bar->AddComponent<engine::RectTransform>();
        hand->healthSlider = bar->AddComponent<CHealthSlider>();
        hand->healthSlider->slider = bar->AddComponent<engine::Slider>();
        // The bar works in percent, whatever the block's maximum health is.
        hand->healthSlider->slider->SetRange(0.0f, 100.0f);
        hand->healthSlider->text = bar->AddComponent<engine::Text>();
        bar->SetActive(false);
        hand->blockParticleSystem = engine::GameObject::Create("Debris");
        debris = hand->blockParticleSystem->AddComponent<engine::ParticleSystem>();
        // No start on its own, no loop and no steady rate: particles exist only after the hand has
        // played the burst of ten.
        debris->main.playOnAwake = false;
        debris->main.loop = false;
        debris->emission.rateOverTime = 0.0f;
        debris->emission.bursts = {{0.0f, 10}};
        hand->blockParticleMaterial = std::make_shared<engine::Material>("Transparent");
        fps->world = blocks->world;
        object->SetActive(true);
        player->Init(false, false);
        player->inventory->Init({}, nullptr);
        // Three pieces, so a count of 2 afterwards means one was used and 3 means none was.
        if (pHeld != T::None) player->inventory->AddItem(pHeld, 3);
        hand->SetHand(CConfigBlocks::GetBlockData(pHeld));
        // One frame lets the new components start before the first touch arrives.
        runner->Step(); // starts
    }
    Vector2 centre() const
    {
        return {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
    }
    /// A touch at the screen's centre held for that many frames, then the frames after it.
    void Touch(int pFrames, int pAfter = 4)
    {
        // The touch is scheduled for the next frame, since the current one has already passed. The
        // frames after it give the hand time to see the release and act.
        const int now = engine::Time::frameCount();
        input->Tap(now + 1, 0, centre(), pFrames);
        runner->RunFrames(pFrames + pAfter);
    }
    // Null means an empty cell. Ask again after each change to the world instead of keeping the
    // pointer, as the block may have been replaced or broken.
    CBlock* At(const CPosition3& pCell) { return blocks->world->GetBlock(pCell, true); }

    // Declared first and so destroyed last: the world and the references below are released while
    // the runner still exists.
    std::unique_ptr<engine::TestRunner> runner;
    engine::ScriptedInputSource* input = nullptr;
    std::unique_ptr<worldtest::TestWorld> blocks;
    engine::Ref<CVNFpsController> fps;
    engine::Ref<CPlayerManager> player;
    engine::Ref<CHandPicker> hand;
    engine::Ref<engine::ParticleSystem> debris;
};

TEST_F(HandOnBlocks, AQuickTapPlacesTheHeldBlockAgainstTheFaceThatWasTapped)
{
    // Standing at (2, 0.5, 2) looking down steeply ahead: the ray meets the floor's top in front.
    Spawn({2.0f, 0.5f, 2.0f}, 60.0f, 0.0f, T::RedBrick);
    Touch(3);
    // The eye is at (2, 2.1, 2). At 60 degrees down the ray drops 1.6 to the floor's top at y 0.5
    // while going 0.92 forward, so it hits near z 2.92. That rounds to floor cell (2, 0, 3), and
    // the block goes one cell above it.
    const CPosition3 placed(2, 1, 3);
    ASSERT_NE(At(placed), nullptr) << "the block goes on top of the floor cell that was hit";
    EXPECT_EQ(At(placed)->type, T::RedBrick);
    EXPECT_EQ(player->inventory->GetItemAmount(T::RedBrick), 2) << "one piece used";
    EXPECT_EQ(hand->lastBuiltBlock(), At(placed));
}

TEST_F(HandOnBlocks, TouchesAreToldApartByLengthAndTheDelayedTapFiresOnce)
{
    struct Case
    {
        const char* name;
        int frames; // the touch's length in frames
        bool placed;
    };
    // At 60 frames a second, 13 frames are 0.217 s and 18 are 0.3 s, on either side of the 0.25 s
    // limit. Between that limit and the delayed strike at 0.5 s a touch does neither; 36 frames
    // are 0.6 s and so past both.
    const Case cases[] = {
        {"a quick tap places", 3, true},
        {"a tap just under 0.25 s places", 13, true},
        {"a tap of 0.3 s does not", 18, false},
        {"a touch of 0.6 s strikes instead", 36, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, or the block placed by an earlier one would still be in the
        // target cell.
        SetUp();
        Spawn({2.0f, 0.5f, 2.0f}, 60.0f, 0.0f, T::RedBrick);
        Touch(c.frames);
        EXPECT_EQ(At({2, 1, 3}) != nullptr, c.placed);
    }
}

TEST_F(HandOnBlocks, TheTargetCellReplacesRebuildableBlocksAndAvoidsLivingBodies)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<CPosition3, T>> before;
        Vector3 feet;
        float pitch;
        CPosition3 expected; // where the held block lands
        bool placed;
    };
    // At 89 degrees the ray lands 0.03 in front of the player, so the target is (2, 1, 2). That
    // cell reaches from y 0.5 to 1.5 and the body from 0.5 to 2.3, so they overlap and the
    // placement is refused. A rebuildable block in the same cell lifts that refusal.
    const Case cases[] = {
        {"in front of a solid face", {}, {2.0f, 0.5f, 2.0f}, 60.0f, {2, 1, 3}, true},
        {"a rebuildable plant is replaced in its cell",
         {{{2, 1, 3}, T::Deadbush}},
         {2.0f, 0.5f, 2.0f},
         60.0f,
         {2, 1, 3},
         true},
        {"the cell the player stands in is refused", {}, {2.0f, 0.5f, 2.0f}, 89.0f, {2, 1, 2}, false},
        {"but a rebuildable block there is replaced",
         {{{2, 1, 2}, T::Deadbush}},
         {2.0f, 0.5f, 2.0f},
         89.0f,
         {2, 1, 2},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& [cell, type] : c.before)
            blocks->Place(type, cell, ESource::WorldGenerator);
        Build();
        Spawn(c.feet, c.pitch, 0.0f, T::RedBrick);
        Touch(3);
        const CBlock* block = At(c.expected);
        // The type matters as well as the presence: a plant that was not replaced would leave a
        // block in the cell too.
        EXPECT_EQ(block && block->type == T::RedBrick, c.placed);
        // A refused placement must not cost a piece.
        EXPECT_EQ(player->inventory->GetItemAmount(T::RedBrick), c.placed ? 2 : 3);
    }
}

TEST_F(HandOnBlocks, TheBlockBuiltLastBreaksWithOneHitForFiveSeconds)
{
    struct Case
    {
        const char* name;
        float wait; // seconds between placing and striking
        bool broken;
    };
    // The waits lie half a second after the placement and half a second past the five-second
    // window.
    for (const Case& c : {Case{"at once", 0.5f, true}, Case{"after the window", 5.5f, false}})
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Spawn({2.0f, 0.5f, 2.0f}, 60.0f, 0.0f, T::RedBrick);
        Touch(3);
        ASSERT_NE(At({2, 1, 3}), nullptr);
        runner->RunSeconds(c.wait);
        // With nothing in the hand the same tap strikes instead of placing. The inventory keeps
        // its two remaining pieces, which is why the broken block brings the count to 3.
        hand->SetHand(nullptr);
        Touch(3);
        EXPECT_EQ(At({2, 1, 3}) == nullptr, c.broken);
        if (c.broken)
        {
            EXPECT_EQ(player->inventory->GetItemAmount(T::RedBrick), 3) << "the piece comes back";
        }
    }
}

TEST_F(HandOnBlocks, AnEmptyHandStrikesAtTheSkyAndWaitsOutItsCooldown)
{
    // Looking 80 degrees up, the ray meets no block, so the cooldown has to start from the swing
    // itself and not from a hit.
    Spawn({2.0f, 0.5f, 2.0f}, -80.0f, 0.0f, T::None);
    // Just five frames run in all, about 0.08 s, so the flag is read while the cooldown still
    // lasts.
    Touch(3, 2);
    EXPECT_FALSE(hand->canDamage) << "a swing at nothing starts the cooldown";
    runner->RunSeconds(0.35f);
    EXPECT_TRUE(hand->canDamage);
}

TEST_F(HandOnBlocks, FoodIsEatenAtFullFoodAndBadFoodHurts)
{
    struct Case
    {
        const char* name;
        T food;
        int foodBefore;
        int foodGain;
        int healthGain;
    };
    // Full food stays at 100 but the piece is used up all the same. A hungry player goes from 50
    // to 75, while the red mushroom leaves food at 50 and takes one health.
    const Case cases[] = {
        {"at full food the piece goes and food stays", T::RoastedMeat, 100, 0, 0},
        {"a hungry player eats", T::RoastedMeat, 50, 25, 0},
        {"bad food lowers health", T::MushroomRed, 50, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // Aimed at the sky, so no block is there to be used or struck by the tap.
        Spawn({2.0f, 0.5f, 2.0f}, -80.0f, 0.0f, c.food);
        player->UpdateFood(c.foodBefore, false);
        // Read before the touch, because the table holds changes in health and not final values.
        const int health = player->health();
        Touch(3);
        EXPECT_EQ(player->food(), c.foodBefore + c.foodGain);
        EXPECT_EQ(player->health(), health + c.healthGain);
        EXPECT_EQ(player->inventory->GetItemAmount(c.food), 2) << "one piece eaten";
    }
}

TEST_F(HandOnBlocks, WhileTheFingerIsDownTheOutlineMarksTheCellTheHandWouldUseAndTheBarItsBlock)
{
    struct Case
    {
        const char* name;
        T held;
        std::vector<std::pair<CPosition3, T>> before;
        // The outline and the bar can refer to different cells: with a brick in hand the outline
        // stands at (2, 1, 3), where the brick would go, while the bar reads the stone at (2, 0,
        // 3) that the ray hits.
        CPosition3 outline; // where the outline stands while the finger is down
        T barOf;            // the block whose health the bar reads
    };
    const Case cases[] = {
        {"a held block marks the cell in front of the face", T::RedBrick, {}, {2, 1, 3}, T::Stones},
        {"an empty hand marks the block it would strike", T::None, {}, {2, 0, 3}, T::Stones},
        {"a rebuildable plant is marked in its own cell", T::RedBrick, {{{2, 1, 3}, T::Deadbush}}, {2, 1, 3},
         T::Deadbush},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& [cell, type] : c.before)
            blocks->Place(type, cell, ESource::WorldGenerator);
        Build();
        Spawn({2.0f, 0.5f, 2.0f}, 60.0f, 0.0f, c.held);
        EXPECT_FALSE(hand->outlineBox->gameObject()->activeSelf()) << "no outline before a touch";
        const int down = engine::Time::frameCount() + 1;
        // The finger goes down and stays down. The eight frames are about 0.13 s, well before the
        // delayed strike, so the block's health is still full when the bar is read.
        input->TouchDown(down, 0, centre());
        runner->RunFrames(8);
        ASSERT_TRUE(hand->outlineBox->gameObject()->activeSelf());
        EXPECT_EQ(CPosition3(hand->outlineBox->transform()->position()), c.outline);
        ASSERT_TRUE(hand->healthSlider->gameObject()->activeSelf());
        const int health = CConfigBlocks::GetBlockData(c.barOf)->maxHealth;
        EXPECT_EQ(hand->healthSlider->health, health);
        EXPECT_EQ(hand->healthSlider->text->text(), std::to_string(health) + " / " + std::to_string(health));
        EXPECT_FLOAT_EQ(hand->healthSlider->slider->value(), 100.0f);
        // Lifting this early still counts as a tap and may act on the world, so the world's cells
        // are not checked after it.
        input->TouchUp(engine::Time::frameCount() + 1, 0, centre());
        runner->RunFrames(3);
        EXPECT_FALSE(hand->outlineBox->gameObject()->activeSelf()) << "the finger lifted";
    }
}

TEST_F(HandOnBlocks, AHitLowersTheBarAndThrowsDebrisAndTheBreakHidesTheOutline)
{
    Spawn({2.0f, 0.5f, 2.0f}, 60.0f, 0.0f, T::None);
    const CPosition3 floor(2, 0, 3);
    const int full = CConfigBlocks::GetBlockData(T::Stones)->maxHealth;
    Touch(3);
    ASSERT_NE(At(floor), nullptr);
    // The expected values come from the struck block itself, so the test does not depend on how
    // much damage a bare hand does.
    const int after = At(floor)->DamageHandler()->Health();
    EXPECT_LT(after, full) << "the bare hand wears the stone";
    EXPECT_EQ(hand->healthSlider->health, after);
    EXPECT_EQ(hand->healthSlider->text->text(), std::to_string(after) + " / " + std::to_string(full));
    EXPECT_FLOAT_EQ(hand->healthSlider->slider->value(), static_cast<float>(after) * 100.0f / full);
    EXPECT_GT(debris->particleCount(), 0) << "chips fly off the struck block";
    // The one debris system is moved to the struck cell and given that block's texture, so it
    // shows the right chips wherever the hit lands.
    EXPECT_EQ(CPosition3(hand->blockParticleSystem->transform()->position()), floor);
    EXPECT_EQ(hand->blockParticleMaterial->mainTexture(), CConfigBlocks::GetBlockData(T::Stones)->texture());

    // A block built just now breaks with one hit while the finger is down on it; the outline goes with it.
    runner->RunSeconds(0.4f);
    // The player was spawned without bricks, so what gets placed here follows from SetHand and not
    // from a stock in the inventory.
    hand->SetHand(CConfigBlocks::GetBlockData(T::RedBrick));
    Touch(3);
    ASSERT_NE(At({2, 1, 3}), nullptr);
    hand->SetHand(nullptr);
    // Waits out the bare-hand cooldown while staying well inside the five seconds in which the new
    // block breaks with one hit.
    runner->RunSeconds(0.4f);
    input->TouchDown(engine::Time::frameCount() + 1, 0, centre());
    // 45 frames are 0.75 s, so the strike has happened and the outline had time to follow.
    runner->RunFrames(45); // the delayed tap strikes after 0.5 s
    EXPECT_EQ(At({2, 1, 3}), nullptr);
    // With the brick gone the ray reaches the floor again, and an empty hand marks the block it
    // would strike rather than the cell in front.
    EXPECT_EQ(CPosition3(hand->outlineBox->transform()->position()), floor)
        << "the outline moved on to the floor behind";
    input->TouchUp(engine::Time::frameCount() + 1, 0, centre());
    runner->RunFrames(3);
}

TEST_F(HandOnBlocks, ATapOnADoorATableOrAFurnaceUsesItAndPlacesNothing)
{
    struct Case
    {
        const char* name;
        T block;
        int doorSounds;
        int craftingMenus;
    };
    const Case cases[] = {
        {"a door opens", T::DoorWood, 1, 0},
        {"a crafting table opens the crafting page", T::CraftingTable, 0, 1},
        {"a furnace opens the crafting page", T::Furnace, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_NE(blocks->Place(c.block, {2, 1, 3}, ESource::PlayerGod), nullptr);
        Build();
        // At 30 degrees down the ray drops 0.6 to y 1.5 while going 1.04 forward, so it enters
        // cell (2, 1, 3) through its top near z 3.04. The brick in hand shows that using a block
        // goes before placing one.
        Spawn({2.0f, 0.5f, 2.0f}, 30.0f, 0.0f, T::RedBrick);
        int doorSounds = 0, craftingMenus = 0;
        // Both callbacks hold references to this iteration's counters, so no frame may run with
        // this hand once the iteration has ended.
        hand->playDoorSound = [&] { ++doorSounds; };
        hand->openCraftingMenu = [&] { ++craftingMenus; };
        // Compared as a change, so the check does not rely on how a door starts. For the table and
        // the furnace the answer must stay the same.
        const bool wasOpen = blocks->world->IsDoorOpen({2, 1, 3});
        Touch(3);
        EXPECT_EQ(doorSounds, c.doorSounds);
        EXPECT_EQ(craftingMenus, c.craftingMenus);
        EXPECT_EQ(blocks->world->IsDoorOpen({2, 1, 3}) != wasOpen, c.doorSounds > 0);
        EXPECT_EQ(player->inventory->GetItemAmount(T::RedBrick), 3) << "nothing placed";
    }
}

TEST_F(HandOnBlocks, APlacedChestGetsItsChestRecord)
{
    Spawn({2.0f, 0.5f, 2.0f}, 60.0f, 0.0f, T::Chest);
    Touch(3);
    ASSERT_NE(At({2, 1, 3}), nullptr);
    EXPECT_EQ(At({2, 1, 3})->type, T::Chest);
    // The record is kept by the world beside the block, so finding the block in its cell does not
    // prove that the chest can hold items.
    const auto chest = blocks->world->GetChest({2, 1, 3});
    ASSERT_TRUE(chest) << "a stack moved into the new chest would be lost without it";
    EXPECT_TRUE(chest->items.empty());
}

TEST(HealthBar, ShowsUpdatesAndHidesByTheHolderItFollows)
{
    engine::TestRunner runner(kFrame);
    runner.LoadScene([] {}, "Bar");
    auto object = engine::GameObject::Create("HealthSlider");
    object->AddComponent<engine::RectTransform>();
    auto bar = object->AddComponent<CHealthSlider>();
    bar->slider = object->AddComponent<engine::Slider>();
    bar->slider->SetRange(0.0f, 100.0f);
    bar->text = object->AddComponent<engine::Text>();
    object->SetActive(false);

    // Two separate holders with equal values, needed to tell apart a check by value from a check
    // by identity.
    auto stone = std::make_shared<CDamageHandlerBase>(std::int16_t{40}, std::int16_t{100});
    auto other = std::make_shared<CDamageHandlerBase>(std::int16_t{40}, std::int16_t{100});
    bar->ShowSlider(stone);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(bar->text->text(), "40 / 100");
    EXPECT_FLOAT_EQ(bar->slider->value(), 40.0f);
    EXPECT_EQ(bar->lastTarget(), stone);

    // A holder with the same values changes nothing; one that is not followed does not refresh the bar.
    bar->ShowSlider(other);
    // ShowSlider compares the shown numbers, so an equal holder is not taken over and the bar
    // still follows the first one. UpdateSlider compares the holder itself and ignores any other.
    EXPECT_EQ(bar->lastTarget(), stone);
    other->health = 10;
    bar->UpdateSlider(other);
    EXPECT_EQ(bar->text->text(), "40 / 100");
    stone->health = 25;
    bar->UpdateSlider(stone);
    EXPECT_EQ(bar->text->text(), "25 / 100");
    EXPECT_FLOAT_EQ(bar->slider->value(), 25.0f);

    bar->HideSlider();
    EXPECT_FALSE(object->activeSelf());
    // No real health is -1, so after a hide the next ShowSlider sees a change and shows the bar
    // again, even for the same holder.
    EXPECT_EQ(bar->health, -1);
    EXPECT_EQ(bar->maxHealth, -1);
    // Shown again for the same holder after a hide: the shown values were forgotten.
    bar->ShowSlider(stone);
    EXPECT_TRUE(object->activeSelf());

    // A holder without a maximum reads an empty bar.
    auto empty = std::make_shared<CDamageHandlerBase>(std::int16_t{0}, std::int16_t{0});
    bar->HideSlider();
    bar->ShowSlider(empty);
    EXPECT_EQ(bar->text->text(), "0 / 0");
    // The share of a maximum of 0 cannot be computed by division, so this case has to give 0 on
    // its own.
    EXPECT_FLOAT_EQ(bar->slider->value(), 0.0f);
}

TEST(HandFacing, TheCameraYawTurnsPlacedBlocks)
{
    using D = EDirection;
    struct Case
    {
        float yaw;
        D player;
        D front, back, left, right;
    };
    // Each quarter turn includes its upper limit: up to 45 is Front, above that to 135 Right, to
    // 225 Back, to 315 Left, and beyond 315 Front again. The values of 45 and 45.5 pin that edge.
    // The last four columns are the block's own directions after the turn; at 180 a block's Left
    // becomes Right.
    const Case cases[] = {
        {0.0f, D::Front, D::Front, D::Back, D::Left, D::Right},
        {45.0f, D::Front, D::Front, D::Back, D::Left, D::Right},
        {45.5f, D::Right, D::Right, D::Left, D::Front, D::Back},
        {135.0f, D::Right, D::Right, D::Left, D::Front, D::Back},
        {180.0f, D::Back, D::Back, D::Front, D::Right, D::Left},
        {225.0f, D::Back, D::Back, D::Front, D::Right, D::Left},
        {270.0f, D::Left, D::Left, D::Right, D::Back, D::Front},
        {315.0f, D::Left, D::Left, D::Right, D::Back, D::Front},
        {315.5f, D::Front, D::Front, D::Back, D::Left, D::Right},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.yaw);
        EXPECT_EQ(CHandPicker::GetPlayerDirection(c.yaw), c.player);
        EXPECT_EQ(CHandPicker::ComputeBlockDirection(D::Front, c.yaw), c.front);
        EXPECT_EQ(CHandPicker::ComputeBlockDirection(D::Back, c.yaw), c.back);
        EXPECT_EQ(CHandPicker::ComputeBlockDirection(D::Left, c.yaw), c.left);
        EXPECT_EQ(CHandPicker::ComputeBlockDirection(D::Right, c.yaw), c.right);
        // Up has no part in a turn around the vertical axis, so it passes through unchanged.
        EXPECT_EQ(CHandPicker::ComputeBlockDirection(D::Up, c.yaw), D::Up);
    }
}

TEST(HandCells, TheAimCellAndTheTorchCellMoveTheHitPointByDifferentShares)
{
    struct Case
    {
        const char* name;
        Vector3 point, normal;
        CPosition3 aim, outer, torch;
    };
    // A coordinate is rounded to the nearest cell, so a face lies on a half. At y 0.52 the aim
    // takes off 0.05 and gets 0.47, cell 0, while the torch takes off 0.005 and gets 0.515, cell
    // 1. Directly on the face at 0.5 both fall below the half and agree on cell 0. The outer cell
    // is found by moving along the normal instead.
    const Case cases[] = {
        {"on a top face", {2.2f, 0.5f, 3.1f}, {0, 1, 0}, {2, 0, 3}, {2, 1, 3}, {2, 0, 3}},
        {"on a side face", {0.5f, 1.2f, 2.7f}, {1, 0, 0}, {0, 1, 3}, {1, 1, 3}, {0, 1, 3}},
        // A point 0.02 off the face: a twentieth of the normal still crosses into the block, a two-hundredth
        // does not.
        {"just off a face", {2.0f, 0.52f, 3.0f}, {0, 1, 0}, {2, 0, 3}, {2, 1, 3}, {2, 1, 3}},
        // Halves round to even.
        {"a half on x", {2.5f, 0.5f, 3.0f}, {0, 1, 0}, {2, 0, 3}, {2, 1, 3}, {2, 0, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Filled in by hand with a point and a normal, which is all the cell computation gets to
        // work from; no world or collider is needed.
        engine::RaycastHit hit;
        hit.point = c.point;
        hit.normal = c.normal;
        EXPECT_EQ(CHandPicker::HitCell(hit, false), c.aim);
        EXPECT_EQ(CHandPicker::HitCell(hit, true), c.outer);
        EXPECT_EQ(CHandPicker::AimedCell(hit), c.torch);
    }
}

} // namespace
