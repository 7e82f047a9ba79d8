// The bow in "MainGame" as the launcher enters it: a tap takes one arrow and draws the bow, the arrow
// leaves only at the draw's release and the next one is laid on the string after it; without arrows the
// tap shows what is missing and the hand stays ready; an arrow that meets stone at point-blank range is
// given back, as is one drawn by a bow put away before its release.
#include <gtest/gtest.h>

#include "MainGameFixture.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Physics.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "framework/translation/CTranslation.h"
#include "game_flow/CGameController.h"
#include "gamecore/Layer.h"
#include "player/CHandItemController.h"
#include "player/CHandPicker.h"
#include "player/CPlayerManager.h"
#include "player/CVNFpsController.h"
#include "world/CConfigDebug.h"
#include "world/CWorld.h"

using engine::Ref;
using T = EBlockType;

namespace
{

// Plays the bow through the whole game scene, from a scripted touch to the arrow ring.
// EnterWithBow loads a world, waits for the player to land, wraps the ring and the tooltip
// callback with recorders and puts the bow in hand; it must succeed before a test uses the other
// members. Tap then schedules a touch, and RunUntil steps the game to the frame in which the arrow
// count, the recorded shots or the tooltips change. Stopping on that frame lets the checks tell
// the moment an arrow is paid for from the moment it leaves.
class MainGameBow : public MainGameFixture
{
protected:
    void SetUp() override
    {
        MainGameFixture::SetUp();
        engine::InputSystem::Install();
        // Tap feeds its touches to the source returned here, so this pointer must be set before a
        // test taps.
        input = &engine::Input::UseSource<engine::ScriptedInputSource>();
        // A creature walking up would push the player off its aim.
        CConfigDebug::Get().noGenerateEnemies = true;
    }
    // The flag sits in a configuration shared beyond this test, so it is put back for the tests
    // that follow.
    void TearDown() override { CConfigDebug::Get().noGenerateEnemies = false; }

    /// Enters the world with a stone bow in hand; the shots the ring is asked for and the tooltips shown
    /// are recorded.
    bool EnterWithBow(const std::string& pWorld)
    {
        // Each step that fails returns false, so the caller's ASSERT_TRUE ends the test before it
        // can use an unset reference.
        game = Enter(pWorld);
        if (!game) return false;
        player = game->playerManagerRef;
        hand = game->handPickerRef;
        Ref<CVNFpsController> fps = game->firstPersonControllerRef;
        if (!runner.RunUntil([&] { return fps->isGrounded(); }, 120)) return false;
        runner.RunFrames(10);
        items = hand->handWeapon;
        if (!items || !items->weaponArrow) return false;
        // A copy of the real ring is kept because the member is overwritten next. The wrapper
        // still calls it and returns its answer, so arrows fly and are refused as in play.
        auto ring = items->shootArrow;
        items->shootArrow = [this, ring](const Ref<engine::Transform>& pShooter, const engine::Vector3& pPosition,
                                         const engine::Quaternion& pRotation, const engine::Vector2& pOffsetUV,
                                         T pArrow)
        {
            // The label is taken at the moment of the call: "release" if the Shoot animation is
            // playing just then, "elsewhere" if the ring was asked at another time.
            shots.push_back(items->IsAnimationPlaying("Shoot") ? "release" : "elsewhere");
            return ring(pShooter, pPosition, pRotation, pOffsetUV, pArrow);
        };
        // Tooltips go into the list instead of onto the screen, and the queue is reported as
        // empty, so an earlier message cannot hold one back.
        hand->showTooltip = [this](const std::string& pText, float) { tooltips.push_back(pText); };
        hand->isTooltipQueued = [] { return false; };
        // Turns the body to face +z; each test then sets the camera's pitch itself.
        player->transform()->SetRotation(engine::Quaternion::identity());
        hand->SetHand(CConfigBlocks::GetBlockData(T::StoneBow));
        runner.RunFrames(2);
        return items->IsBowInHand();
    }
    // The touch is scheduled for the next frame, so nothing happens until the runner steps.
    void Tap()
    {
        const engine::Vector2 centre(static_cast<float>(engine::Screen::width()) / 2,
                                     static_cast<float>(engine::Screen::height()) / 2);
        input->Tap(engine::Time::frameCount() + 1, 0, centre, 2);
    }
    // Counts stone arrows only, the one kind these tests hand out.
    int Arrows() const { return player->GetAmountItem(T::StoneArrow); }

    engine::ScriptedInputSource* input = nullptr;
    Ref<CGameController> game;
    Ref<CPlayerManager> player;
    Ref<CHandPicker> hand;
    Ref<CHandItemController> items;
    std::vector<std::string> shots;
    std::vector<std::string> tooltips;
};

TEST_F(MainGameBow, ATapTakesAnArrowThatLeavesAtTheReleaseAndTheNextIsLaidOnTheString)
{
    ASSERT_TRUE(EnterWithBow("Bow"));
    // Aimed at the open sky.
    hand->cameraTransform->SetLocalRotation(engine::Quaternion::Euler(-80.0f, 0.0f, 0.0f));
    player->AddItem(T::StoneArrow, 2, false);
    // Read after adding, so arrows the player already carried are included. With none before, the
    // count is 2 here, 1 after the tap and still 1 after the shot.
    const int arrows = Arrows();

    Tap();
    ASSERT_TRUE(runner.RunUntil([&] { return Arrows() == arrows - 1; }, 30)) << "the tap takes one arrow";
    // RunUntil has stopped on the frame in which the arrow was taken, so these checks see the bow
    // drawn but not yet released.
    EXPECT_FALSE(hand->canDamage);
    EXPECT_TRUE(shots.empty()) << "the arrow waits for the draw";
    EXPECT_TRUE(items->weaponArrow->activeSelf()) << "the drawn arrow is still on the string";

    ASSERT_TRUE(runner.RunUntil([&] { return !shots.empty(); }, 60)) << "the draw lets go";
    EXPECT_EQ(shots, std::vector<std::string>{"release"}) << "the arrow leaves at the bow's release";
    EXPECT_FALSE(items->weaponArrow->activeSelf()) << "the arrow left the string";
    EXPECT_EQ(Arrows(), arrows - 1) << "an arrow into the sky is spent";

    ASSERT_TRUE(runner.RunUntil([&] { return items->weaponArrow->activeSelf(); }, 60))
        << "the next arrow is laid on the string as the bow settles";
    // Waits for the whole use to end, so that the count of shots below would also catch a second
    // arrow let go while the bow settles.
    ASSERT_TRUE(runner.RunUntil([&] { return hand->canDamage && items->IsAnimationPlaying("Idle"); }, 60));
    EXPECT_EQ(shots.size(), 1u) << "one tap, one arrow";
    EXPECT_TRUE(tooltips.empty());
}

TEST_F(MainGameBow, WithoutArrowsATapShowsWhatIsMissingAndTheHandStaysReady)
{
    ASSERT_TRUE(EnterWithBow("NoArrows"));
    hand->cameraTransform->SetLocalRotation(engine::Quaternion::Euler(-80.0f, 0.0f, 0.0f));
    // A new player may already hold arrows, so whatever is there is removed; with none, the call
    // is skipped.
    if (Arrows() > 0) player->RemoveItem(T::StoneArrow, Arrows());
    ASSERT_EQ(Arrows(), 0);

    Tap();
    ASSERT_TRUE(runner.RunUntil([&] { return !tooltips.empty(); }, 30)) << "the refusal says why";
    const Ref<TolvarEngine::CTranslation> translation = TolvarEngine::CTranslation::Instance();
    ASSERT_TRUE(translation);
    const std::string name = translation->GetText("CrossMenu.CraftItem.StoneArrow");
    // If the key came back as its own text, the tooltip comparison below could still pass, so that
    // is ruled out first.
    EXPECT_NE(name, "CrossMenu.CraftItem.StoneArrow") << "the arrow's name is translated";
    EXPECT_EQ(tooltips.front(), "Out of " + name);
    EXPECT_TRUE(hand->canDamage) << "the next tap may try again";
    // Runs on for a while, so that a draw starting late would show up in the checks below.
    runner.RunFrames(40);
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(items->IsAnimationPlaying("Idle")) << "the bow is not drawn";
    EXPECT_TRUE(items->weaponArrow->activeSelf());
}

TEST_F(MainGameBow, AnArrowMeetingStoneAtPointBlankRangeIsGivenBack)
{
    ASSERT_TRUE(EnterWithBow("PointBlank"));
    hand->cameraTransform->SetLocalRotation(engine::Quaternion::identity());
    const CPosition3 eye(hand->cameraTransform->position());
    const CPosition3 stone = eye + CPosition3(0, 0, 2);
    Ref<CWorld> world = game->world();
    world->RemoveBlock(eye + CPosition3(0, 0, 1), ESource::PlayerGod);
    // Whatever the world generated in this cell is removed first, so that the block created next
    // is known to be stone.
    world->RemoveBlock(stone, ESource::PlayerGod);
    ASSERT_NE(world->CreateBlock(T::Stones, stone, SDirectionInfo::defaultDirection, ESource::PlayerGod), nullptr);
    // The arrow starts half a unit before the stone's face.
    items->arrowPos->SetPosition(engine::Vector3(hand->cameraTransform->position().x,
                                                 hand->cameraTransform->position().y - 0.1f,
                                                 static_cast<float>(stone.z) - 1.0f));
    // The collider follows a block change only after some frames. The expected hit is about 0.5
    // away; the limit of 0.9 rejects a face one cell further on, at 1.5, which the ray of length 2
    // would also reach.
    const bool rebuilt = runner.RunUntil(
        [&]
        {
            engine::RaycastHit hit;
            return engine::Physics::Raycast(engine::Ray(items->arrowPos->position(), engine::Vector3(0.0f, 0.0f, 1.0f)),
                                            hit, 2.0f, LayerMasks::WithoutLight,
                                            engine::QueryTriggerInteraction::Ignore) &&
                   hit.distance < 0.9f;
        },
        2000);
    ASSERT_TRUE(rebuilt) << "the stone's face is not there yet";
    player->AddItem(T::StoneArrow, 1, false);
    const int arrows = Arrows();

    Tap();
    ASSERT_TRUE(runner.RunUntil([&] { return Arrows() == arrows - 1; }, 30)) << "the tap takes one arrow";
    ASSERT_TRUE(runner.RunUntil([&] { return !shots.empty(); }, 60)) << "the draw lets go";
    // The count is checked on the very frame of the shot, so the arrow has to come back together
    // with the ring's refusal and not some time later.
    EXPECT_EQ(Arrows(), arrows) << "the arrow that could not hurt the stone is given back";
    // The block must still stand and still be stone.
    ASSERT_NE(world->GetBlock(stone, true), nullptr);
    EXPECT_EQ(world->GetBlock(stone, true)->type, T::Stones);
}

TEST_F(MainGameBow, ABowPutAwayWhileDrawnGivesItsArrowBack)
{
    ASSERT_TRUE(EnterWithBow("PutAway"));
    hand->cameraTransform->SetLocalRotation(engine::Quaternion::Euler(-80.0f, 0.0f, 0.0f));
    player->AddItem(T::StoneArrow, 1, false);
    const int arrows = Arrows();

    Tap();
    ASSERT_TRUE(runner.RunUntil([&] { return Arrows() == arrows - 1; }, 30)) << "the tap takes one arrow";
    // Confirms that the release has not come yet; after it there would be no drawn arrow left to
    // give back.
    ASSERT_TRUE(shots.empty());
    // No frame runs between this call and the check, so emptying the hand must return the arrow at
    // once.
    hand->SetHand(nullptr);
    EXPECT_EQ(Arrows(), arrows) << "the drawn arrow goes back";
    hand->SetHand(CConfigBlocks::GetBlockData(T::StoneBow));
    // Gives a draw left over from before time to let go. The count must also stay the same, so the
    // arrow is neither taken again nor given back twice.
    runner.RunFrames(40);
    EXPECT_TRUE(shots.empty()) << "the bow taken up again has nothing drawn";
    EXPECT_EQ(Arrows(), arrows);
}

} // namespace
