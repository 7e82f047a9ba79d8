// The player's movement on a small block world: the automatic step-up onto a one-block ledge and where it
// is refused, the fall that goes on while paused, and spikes that hurt at most once a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "blocks/CConfigBlocks.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "player/CInventoryManager.h"
#include "player/CPlayerManager.h"
#include "player/CVNFpsController.h"
#include "world/WorldTestKit.h"

namespace
{

using T = EBlockType;
using engine::Vector3;

// Each test gets a stone floor, scripted keys and a 50-frames-a-second clock. A test places its
// blocks, calls Build, then Spawn, and schedules keys for frameCount() + 1, the next frame to run.
// Feet at 0.5 stand on the floor, and a block in cell y = 1 tops out at 1.5.
class MovementOnBlocks : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    // Besides the framework's call before each test, the ledge test calls this again for every
    // case, so it has to replace everything an earlier call left.
    void SetUp() override
    {
        // The old runner is destroyed before the new one is built; assigning alone would construct
        // the second while the first still exists.
        runner.reset();
        runner = std::make_unique<engine::TestRunner>(1.0f / 50.0f);
        engine::InputSystem::Install();
        // The fixture only borrows the source, and the pointer is renewed with each set-up.
        input = &engine::Input::UseSource<engine::ScriptedInputSource>();
        runner->LoadScene([] {}, "Movement");
        worldtest::SetUpWorldTest();
        blocks = std::make_unique<worldtest::TestWorld>();
        blocks->Fill(blocks->Chunk({0, 0, 0}), T::Stones, 100);
    }
    void TearDown() override { blocks.reset(); }

    // Runs the queued chunk updates and then four world updates, so it belongs after the last
    // Place and before Spawn.
    void Build()
    {
        blocks->world->UpdateChunksInQueue();
        for (int i = 0; i < 4; ++i)
            blocks->world->Update();
    }
    /// A player as the game scene lays it out, feet at pFeet, facing +z.
    void Spawn(Vector3 pFeet)
    {
        auto object = engine::GameObject::Create("Player");
        // The object stays inactive until its components, references and child camera are in
        // place, so it does not start half wired.
        object->SetActive(false);
        object->SetLayer(Layer::kPlayer);
        object->transform()->SetPosition(pFeet);
        auto body = object->AddComponent<engine::CharacterController>();
        body->SetHeight(1.8f);
        body->SetRadius(0.3f);
        // Half of the 1.8 height puts the bottom of the body at the object's own position, which
        // is why feet() can return that position directly.
        body->SetCenter({0.0f, 0.9f, 0.0f});
        // The controller's own step of 0.55 is lower than a block, so a one-block ledge can only
        // be climbed by the automatic jump.
        body->stepOffset = 0.55f;
        body->skinWidth = 0.08f;
        fps = object->AddComponent<CVNFpsController>();
        fps->m_WalkSpeed = 4.3f;
        fps->m_JumpSpeed = 7.0f;
        fps->m_GravityMultiplier = 2.0f;
        fps->m_MouseLook.smoothFactor = 0.0f;
        fps->world = blocks->world;
        player = object->AddComponent<CPlayerManager>();
        player->inventory = object->AddComponent<CInventoryManager>();
        fps->player = player;
        auto camera = engine::GameObject::Create("Main Camera", object->transform());
        camera->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
        camera->AddComponent<engine::Camera>();
        object->SetActive(true);
        player->Init(false, false);
        // One frame runs here, so anything a test wants in force from the start has to be set
        // before Spawn.
        runner->Step();
    }
    Vector3 feet() const { return fps->transform()->position(); }

    std::unique_ptr<engine::TestRunner> runner;
    engine::ScriptedInputSource* input = nullptr;
    std::unique_ptr<worldtest::TestWorld> blocks;
    engine::Ref<CVNFpsController> fps;
    engine::Ref<CPlayerManager> player;
};

TEST_F(MovementOnBlocks, WalkingIntoALedgeJumpsOnlyWhereTwoCellsAreFreeAboveIt)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<CPosition3, T>> blocks;
        bool climbs;
    };
    // The player stands in cell y = 1 and walks along +z to the ledge at z = 4. Climbing needs
    // cells 2 and 3 free over the ledge: the wall fills 2, the low ceiling fills 3. The fourth
    // case leaves the ledge open but blocks height 3 over the player's own path, which refuses the
    // jump as well.
    const Case cases[] = {
        {"a one-block step with two free above", {{{2, 1, 4}, T::Stones}}, true},
        {"a two-block wall", {{{2, 1, 4}, T::Stones}, {{2, 2, 4}, T::Stones}}, false},
        {"a step under a low ceiling", {{{2, 1, 4}, T::Stones}, {{2, 3, 4}, T::Stones}}, false},
        {"a ceiling two above the player", {{{2, 1, 4}, T::Stones}, {{2, 3, 2}, T::Stones}, {{2, 3, 3}, T::Stones}},
         false},
        {"a block with only its box collider", {{{2, 1, 4}, T::WoodSpikes}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case needs a new world and player, or blocks from the previous case would remain.
        SetUp();
        for (const auto& [cell, type] : c.blocks)
            blocks->Place(type, cell, ESource::WorldGenerator);
        Build();
        Spawn({2.0f, 0.5f, 2.0f});
        input->KeyDown(engine::Time::frameCount() + 1, engine::KeyCode::W);
        // The ledge is one block deep: a walk that climbs it goes on and drops down behind it.
        float highest = feet().y;
        // 100 frames are two seconds, enough at 4.3 units a second to cover the two units to the
        // ledge and go on past it. The highest point is tracked because the final height is back
        // on the floor after a climb.
        for (int i = 0; i < 100; ++i)
        {
            runner->Step();
            highest = std::max(highest, feet().y);
        }
        // The ledge's top is at 1.5 and the floor at 0.5, so 1.4 tells a climb from a walk that
        // stayed below.
        EXPECT_EQ(highest > 1.4f, c.climbs) << "highest feet at " << highest << ", z " << feet().z;
        if (!c.climbs)
        {
            // The ledge's near face is at z = 3.5, so a refused body must not have got past it.
            EXPECT_LT(feet().z, 3.6f);
        }
    }
}

TEST_F(MovementOnBlocks, WhilePausedTheBodyFallsButDoesNotWalk)
{
    Build();
    Spawn({2.0f, 3.0f, 2.0f});
    fps->enabledMove = false;
    input->KeyDown(engine::Time::frameCount() + 1, engine::KeyCode::W);
    // 30 frames are 0.6 seconds, in which an unpaused walk would cover about 4.3 * 0.6 = 2.6 units
    // along z.
    runner->RunFrames(30);
    EXPECT_LT(feet().y, 2.0f) << "gravity goes on";
    EXPECT_NEAR(feet().z, 2.0f, 1e-3f);
    EXPECT_NEAR(feet().x, 2.0f, 1e-3f);
}

TEST_F(MovementOnBlocks, SpikesUnderTheFeetHurtAtMostOnceASecond)
{
    blocks->Place(T::WoodSpikes, {2, 1, 2}, ESource::WorldGenerator);
    Build();
    // Every block type now deals 4, so the expected loss does not depend on the real tables. It is
    // set before Spawn because Spawn already runs a frame.
    CBlock::services().GetWeaponInfo = [](EBlockType) { return WeaponInfo{4, EWeaponType::Hand, 0.0f}; };
    Spawn({2.0f, 1.6f, 2.0f});
    // Read after Spawn, so only damage from the frames below is counted.
    const int before = player->health();
    // 75 frames pass on the spikes; one hit per contact frame would cost far more than 8.
    runner->RunSeconds(1.5f);
    EXPECT_EQ(before - player->health(), 8) << "two hits of 4 in a second and a half of contacts";
}

TEST_F(MovementOnBlocks, ALadderClimbsHoldsItsSpeedAndSlowsTheWalkAfterIt)
{
    // A ladder four blocks up a wall five blocks high: above the ladder's top the body still pushes the wall.
    for (int y = 1; y <= 5; ++y)
    {
        if (y <= 4) blocks->Place(T::WoodLadder, {2, y, 3}, ESource::WorldGenerator);
        blocks->Place(T::Stones, {2, y, 4}, ESource::WorldGenerator);
    }
    Build();
    Spawn({2.0f, 0.5f, 2.4f});
    fps->freezeTime = 0.5f;
    // Looking up while pushing forward climbs.
    fps->GetComponentInChildren<engine::Camera>()->transform()->SetLocalRotation(
        engine::Quaternion::Euler(-45.0f, 0.0f, 0.0f));
    input->KeyDown(engine::Time::frameCount() + 1, engine::KeyCode::W);
    const bool climbed = runner->RunUntil([&] { return feet().y > 2.0f; }, 150);
    ASSERT_TRUE(climbed) << "feet at " << feet().y << ", z " << feet().z;
    EXPECT_TRUE(fps->stuckOnLadder());
    EXPECT_GT(fps->moveDir().y, 0.0f);

    // Letting go (the key's axis eases out) ends the climb where it is: the body hangs in the ladder cell,
    // keeping its last vertical speed, without gravity.
    input->KeyUp(engine::Time::frameCount() + 1, engine::KeyCode::W);
    // 40 frames, 0.8 seconds, give the released key's axis time to reach rest before the hanging
    // state is sampled.
    runner->RunFrames(40);
    EXPECT_TRUE(fps->stuckOnLadder());
    EXPECT_FALSE(fps->climbing());
    const float height = feet().y;
    const float held = fps->moveDir().y;
    // 25 frames are half a second, hence held * 0.5 in the height check below.
    runner->RunFrames(25);
    EXPECT_TRUE(fps->stuckOnLadder());
    EXPECT_FLOAT_EQ(fps->moveDir().y, held) << "no gravity on the ladder";
    EXPECT_NEAR(feet().y, height + held * 0.5f, 0.02f);
    EXPECT_GT(feet().y, 2.0f) << "the body did not slide down";

    // Walking on again climbs out of the ladder's top; the first level push against the wall above it slows
    // the walk and keeps climbing.
    input->KeyDown(engine::Time::frameCount() + 1, engine::KeyCode::W);
    const bool slowed = runner->RunUntil([&] { return fps->slowPhase(); }, 200);
    ASSERT_TRUE(slowed) << "feet at " << feet().y << ", z " << feet().z;
    EXPECT_GT(feet().y, 4.0f);
    // The condition turns true within a frame; one more step lets the slowed speed show in
    // moveDir.
    runner->Step();
    const Vector3 walk = fps->moveDir();
    EXPECT_NEAR(std::sqrt(walk.x * walk.x + walk.z * walk.z), 4.3f / 5.0f, 0.05f) << "a fifth of the walk";
    EXPECT_GT(walk.y, 0.0f) << "still climbing";
    // 0.6 seconds outlasts the 0.5 given to freezeTime above.
    runner->RunSeconds(0.6f);
    EXPECT_FALSE(fps->slowPhase()) << "the slow phase lasts freezeTime";
}

/// Records the clip of every footstep.
class CListeningFps : public CVNFpsController
{
public:
    std::vector<std::shared_ptr<engine::AudioClip>> played;

protected:
    void PlayFootStepAudio() override
    {
        // The order is copied before the base call because that call reorders the list, and a
        // changed order is the sign that a clip played. A set of one clip cannot change order, so
        // it is counted by its size; an empty set records nothing.
        const auto before = m_FootstepSounds;
        CVNFpsController::PlayFootStepAudio();
        // The clip played is the one moved to the front.
        if (!m_FootstepSounds.empty() && (before != m_FootstepSounds || before.size() == 1))
            played.push_back(m_FootstepSounds.front());
    }
};

TEST_F(MovementOnBlocks, StepsSoundByTheGroundNeverTwiceTheSameAndTheHeadSwaysOnlyWhileWalking)
{
    Build();
    // The player is built by hand because Spawn would add the plain controller rather than the
    // listening one. It has no player manager or inventory.
    auto object = engine::GameObject::Create("Player");
    object->SetActive(false);
    object->SetLayer(Layer::kPlayer);
    object->transform()->SetPosition({2.0f, 0.6f, 1.0f});
    auto body = object->AddComponent<engine::CharacterController>();
    body->SetHeight(1.8f);
    body->SetRadius(0.3f);
    body->SetCenter({0.0f, 0.9f, 0.0f});
    body->skinWidth = 0.08f;
    object->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto walker = object->AddComponent<CListeningFps>();
    walker->m_WalkSpeed = 4.3f;
    walker->m_StepInterval = 2.0f;
    walker->m_UseHeadBob = true;
    walker->m_HeadBobVertical = 0.04f;
    walker->world = blocks->world;
    // Several distinct clips are needed for the no-repeat rule to be possible; the snow set gets
    // just one on purpose.
    for (int i = 0; i < 3; ++i)
        walker->normalFootstepSounds.push_back(engine::AudioClip::Create("Step" + std::to_string(i), 100, 1, 22050));
    walker->snowFootstepSounds.push_back(engine::AudioClip::Create("Snow", 100, 1, 22050));
    auto camera = engine::GameObject::Create("Main Camera", object->transform());
    camera->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    camera->AddComponent<engine::Camera>();
    object->SetActive(true);
    // The body starts slightly above the floor, so these frames let it land before the resting
    // height is read.
    runner->RunFrames(20);
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().y, 1.6f) << "standing still, the head rests";

    input->KeyDown(engine::Time::frameCount() + 1, engine::KeyCode::W);
    float lowest = 1.6f;
    for (int i = 0; i < 50; ++i)
    {
        runner->Step();
        lowest = std::min(lowest, camera->transform()->localPosition().y);
    }
    // This also guards the loop below, which would compare nothing with fewer than two steps.
    ASSERT_GE(walker->played.size(), 4u) << "a second of walking";
    for (std::size_t i = 1; i < walker->played.size(); ++i)
        EXPECT_NE(walker->played[i], walker->played[i - 1]) << "step " << i;
    EXPECT_LT(lowest, 1.6f - 0.01f) << "the head dips with the steps";

    // On snow the one clip of its set plays every time; standing still the head comes back.
    walker->SwitchFootstepsSound(CVNFpsController::EFootstepSoundType::Snow);
    // Cleared after the switch, so that whatever is recorded next was played from the snow set.
    walker->played.clear();
    runner->RunFrames(30);
    ASSERT_FALSE(walker->played.empty());
    EXPECT_EQ(walker->played.back()->name(), "Snow");
    input->KeyUp(engine::Time::frameCount() + 1, engine::KeyCode::W);
    // The axis has to ease out before the head can settle, so the check waits 60 frames, 1.2
    // seconds.
    runner->RunFrames(60);
    EXPECT_NEAR(camera->transform()->localPosition().y, 1.6f, 1e-4f);

    // Without clips, or in water (no set), nothing plays.
    walker->SwitchFootstepsSound(CVNFpsController::EFootstepSoundType::None);
    EXPECT_EQ(walker->footstepSounds(), nullptr);
}

} // namespace
