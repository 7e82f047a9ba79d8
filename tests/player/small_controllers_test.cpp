// The small controllers around the player: the under-water tint, the compass with its bed and flag markers,
// auto-aim towards a creature ahead, and the map editor's fast-build tool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blocks/CConfigBlocks.h"
#include "blocks/COutlineCube.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/Layer.h"
#include "player/CAutoaim.h"
#include "player/CCompass.h"
#include "player/CFastBuild.h"
#include "player/CFilterController.h"
#include "player/CHandPicker.h"
#include "world/WorldTestKit.h"

namespace
{

using T = EBlockType;
using engine::Vector3;

// The fixed time step handed to the runner: 0.02 seconds a frame, so ten frames cover 0.2 seconds.
constexpr float kFrame = 1.0f / 50.0f;

// Gives each test a scene, scripted input and a block world. The world's static setup runs once
// for the suite, while the scene and blocks are made anew in SetUp.
class SmallControllers : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override
    {
        runner = std::make_unique<engine::TestRunner>(kFrame);
        engine::InputSystem::Install();
        // The pointer is kept so that tests can schedule keys and wheel notches for a coming
        // frame.
        input = &engine::Input::UseSource<engine::ScriptedInputSource>();
        runner->LoadScene([] {}, "Controllers");
        Layer::RegisterNames();
        worldtest::SetUpWorldTest();
        blocks = std::make_unique<worldtest::TestWorld>();
        // The tests begin with stones in this chunk, so one that needs an empty cell clears it
        // first.
        blocks->Fill(blocks->Chunk({0, 0, 0}), T::Stones, 100);
    }
    // Drops the block world while the runner and its scene still exist.
    void TearDown() override { blocks.reset(); }
    // Works off the queued chunks and then updates the world four times. Tests that depend on
    // blocks call this before they create their player.
    void Build()
    {
        blocks->world->UpdateChunksInQueue();
        for (int i = 0; i < 4; ++i)
            blocks->world->Update();
    }

    std::unique_ptr<engine::TestRunner> runner;
    engine::ScriptedInputSource* input = nullptr;
    std::unique_ptr<worldtest::TestWorld> blocks;
};

// Moves one player through dry, submerged and wading positions and reads the tint and field of
// view after each, so the way back to normal is tested as well as the way in.
TEST_F(SmallControllers, TheHeadInWaterTintsTheScreenBlueAndWidensTheView)
{
    blocks->Place(T::Water01, {2, 2, 2}, ESource::WorldGenerator);
    Build();
    auto player = engine::GameObject::Create("Player");
    player->transform()->SetPosition({2.0f, 0.6f, 5.0f});
    auto camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // The starting view of 85 degrees is what the filter must return to once the head leaves the
    // water; under water it is 90.
    camera->SetFieldOfView(85.0f);
    auto filterObject = engine::GameObject::Create("Filter");
    // The object stays inactive until its camera, world and player are assigned, so the component
    // does not start with empty references.
    filterObject->SetActive(false);
    auto filter = filterObject->AddComponent<CFilterController>();
    filter->filter = filterObject->AddComponent<engine::Image>();
    filter->filter->color = filter->normalFilter;
    filter->cam = camera;
    filter->world = blocks->world;
    filter->playerPos = player->transform();
    filterObject->SetActive(true);

    struct Step
    {
        const char* name;
        Vector3 feet;
        // Alpha carries the tint: 0.2 under water and 0 otherwise. Blue stays at 1 throughout, so
        // it does not tell the two states apart.
        float alpha, blue, fieldOfView;
    };
    // The deciding cell is the one above the feet. At a height of 2.2 the feet are in the water
    // cell (2, 2, 2), but the head's cell (2, 3, 2) is dry, so there is no tint.
    const Step steps[] = {
        {"dry", {2.0f, 0.6f, 5.0f}, 0.0f, 1.0f, 85.0f},
        // The feet's cell is (2, 1, 2): the head's cell above it is the water.
        {"the head in water", {2.0f, 1.2f, 2.0f}, 0.2f, 1.0f, 90.0f},
        {"only the feet in water", {2.0f, 2.2f, 2.0f}, 0.0f, 1.0f, 85.0f},
        {"out again", {2.0f, 0.6f, 5.0f}, 0.0f, 1.0f, 85.0f},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        player->transform()->SetPosition(s.feet);
        // Frames must pass after the move, since the filter reads the position while the scene
        // runs.
        runner->RunFrames(2);
        EXPECT_FLOAT_EQ(filter->filter->color.a, s.alpha);
        EXPECT_FLOAT_EQ(filter->filter->color.b, s.blue);
        EXPECT_FLOAT_EQ(camera->fieldOfView(), s.fieldOfView);
    }

    // A respawn clears the picture and watches again, also after the tint was switched off.
    player->transform()->SetPosition({2.0f, 1.2f, 2.0f});
    // Brings the tint back first, so that the zero alpha checked later is the work of Reset.
    runner->RunFrames(2);
    filter->active = false;
    // Gives the image a picture, so that finding none afterwards means Reset removed it.
    filter->filter->sprite = std::make_shared<engine::Sprite>();
    filter->Reset();
    EXPECT_EQ(filter->filter->sprite, nullptr);
    // Read with no frame in between: the head is still in the water, and Reset has switched the
    // watching on again.
    EXPECT_FLOAT_EQ(filter->filter->color.a, 0.0f);
    EXPECT_TRUE(filter->active);
}

// A plain test without the fixture, since SignedAngle is static and needs neither scene nor world.
TEST(CompassAngles, TheMarkerAngleIsSignedByTheSideOfTheTarget)
{
    struct Case
    {
        const char* name;
        Vector3 forward, direction;
        // Degrees from forward to the target: positive to the right, negative to the left.
        float angle;
    };
    // The directions have different lengths because only their bearing counts. Straight behind
    // gives plus 180, and a zero direction gives 0 instead of an undefined angle. Facing east, a
    // target to the south-east is 45 degrees to the right.
    const Case cases[] = {
        {"straight ahead", {0, 0, 1}, {0, 0, 5}, 0.0f},
        {"to the right (east of north)", {0, 0, 1}, {3, 0, 0}, 90.0f},
        {"to the left", {0, 0, 1}, {-3, 0, 0}, -90.0f},
        {"behind", {0, 0, 1}, {0, 0, -2}, 180.0f},
        {"ahead right while facing east", {1, 0, 0}, {1, 0, -1}, 45.0f},
        {"on the player's own cell", {0, 0, 1}, {0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(CCompass::SignedAngle(c.forward, c.direction), c.angle, 1e-3f);
    }
}

// Keeps the player still, facing east, and changes the world's lists of beds and flags instead,
// running two frames before each look at the markers.
TEST_F(SmallControllers, TheCompassScrollsByTheYawAndPointsAtTheBedPlacedLast)
{
    auto player = engine::GameObject::Create("Player");
    player->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    player->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto strip = engine::GameObject::Create("Compass");
    // Inactive while it is put together: switching it on makes the compass set up the texture and
    // measure the strip, which needs the image, icons and size in place.
    strip->SetActive(false);
    auto rect = strip->AddComponent<engine::RectTransform>();
    // A width of 360 gives half a width of 180, so an angle in degrees equals the marker's x
    // position and the numbers below can be read as either.
    rect->SetSizeDelta({360, 24});
    auto image = strip->AddComponent<engine::Image>();
    image->material = std::make_shared<engine::Material>("UI/Default");
    auto texture = std::make_shared<engine::Texture2D>(8, 8);
    // Starts from the opposite setting, so that Repeat afterwards can only have come from the
    // compass.
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    image->material->mainTexture(texture);
    // Icons begin at y = -20, which lets the test see that the compass moves a marker sideways and
    // keeps its height.
    auto icon = [&](const char* pName)
    {
        auto object = engine::GameObject::Create(pName, strip->transform());
        object->AddComponent<engine::RectTransform>()->SetAnchoredPosition({0, -20});
        return object;
    };
    auto compass = strip->AddComponent<CCompass>();
    compass->bedIcon = icon("Bed");
    compass->flagIcon = icon("Flag");
    compass->playerTransform = player->transform();
    compass->world = blocks->world;
    strip->SetActive(true);
    EXPECT_EQ(texture->wrapMode, engine::TextureWrapMode::Repeat) << "the strip repeats around";
    EXPECT_FLOAT_EQ(compass->maxIconXPosition, 180.0f);

    runner->RunFrames(2);
    EXPECT_FALSE(compass->bedIcon->activeSelf()) << "no bed placed";
    EXPECT_FALSE(compass->flagIcon->activeSelf());
    // The offset is a share of a full turn: the yaw of 90, a half turn and the fixed texture
    // offset, divided by 360.
    EXPECT_NEAR(image->material->mainTextureOffset().x, (90.0f + 180.0f + CCompass::TextureOffset) / 360.0f, 1e-4f);

    // Facing east: a bed to the north lies 90 degrees to the left; the second bed, to the east, straight ahead.
    blocks->world->bedPositions.push_back({0, 1, 10});
    runner->RunFrames(2);
    ASSERT_TRUE(compass->bedIcon->activeSelf());
    // The bed lies to the north and the player looks east, so the signed angle is -90 and so is
    // the position.
    EXPECT_NEAR(compass->bedIconRect->anchoredPosition().x, -90.0f, 1e-2f);
    EXPECT_FLOAT_EQ(compass->bedIconRect->anchoredPosition().y, -20.0f);
    blocks->world->bedPositions.push_back({10, 1, 0});
    runner->RunFrames(2);
    // The last entry in the list decides: the first bed is still there and would have kept the
    // marker at -90.
    EXPECT_NEAR(compass->bedIconRect->anchoredPosition().x, 0.0f, 1e-2f);
    EXPECT_FALSE(compass->flagIcon->activeSelf());

    // A flag behind the player sits at the strip's end; with the beds gone their marker hides again.
    blocks->world->flagPositions.push_back({-10, 1, 0});
    blocks->world->bedPositions.clear();
    runner->RunFrames(2);
    ASSERT_TRUE(compass->flagIcon->activeSelf());
    // Straight behind is a half turn either way, so the marker may stand at either end, and the
    // sign is left out of the comparison.
    EXPECT_NEAR(std::abs(compass->flagIconRect->anchoredPosition().x), 180.0f, 1e-2f);
    EXPECT_FALSE(compass->bedIcon->activeSelf());
}

// Each case places one box in front of a player looking along z and lets the aim run for ten
// frames. The first and third boxes stand in the same spot, so only the layer separates them.
TEST_F(SmallControllers, AutoAimTurnsTheBodyOnlyTowardsACreatureAlmostStraightAhead)
{
    struct Case
    {
        const char* name;
        Vector3 creature;
        int layer;
        bool turns;
    };
    // The first creature is about 5.7 degrees off the view line, the second 45. The last is nearly
    // straight ahead but 14 units away, so distance alone rules it out.
    const Case cases[] = {
        {"a creature a little to the right", {0.6f, 1.6f, 6.0f}, Layer::kNPC, true},
        {"a creature far to the side", {3.0f, 1.6f, 3.0f}, Layer::kNPC, false},
        {"a box that is no creature", {0.6f, 1.6f, 6.0f}, 0, false},
        {"a creature beyond the sweep", {0.6f, 1.6f, 14.0f}, Layer::kNPC, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts a new scene for each case, so a creature from an earlier one cannot be hit by the
        // next sweep.
        SetUp();
        auto body = engine::GameObject::Create("Player");
        auto camera = engine::GameObject::Create("Camera", body->transform());
        // The camera sits at the height of the creatures' centres, so the turn needed is purely
        // sideways.
        camera->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
        auto aim = camera->AddComponent<CAutoaim>();
        auto creature = engine::GameObject::Create("Creature");
        creature->SetLayer(c.layer);
        creature->transform()->SetPosition(c.creature);
        creature->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.6f, 0.6f});
        runner->RunFrames(10);
        // The component is on the camera, but the yaw is read from the parent body, which is what
        // has to turn.
        const float yaw = body->transform()->eulerAngles().y;
        if (c.turns)
        {
            EXPECT_GT(yaw, 1.0f) << "turned right";
            // The creature stands at atan(0.6 / 6), about 5.7 degrees, so a yaw of 6 or more would
            // have swung past it.
            EXPECT_LT(yaw, 6.0f) << "never past the creature";
            EXPECT_NEAR(body->transform()->eulerAngles().x, 0.0f, 1e-3f) << "the body does not tilt";
        }
        else
        {
            EXPECT_NEAR(yaw, 0.0f, 1e-3f);
        }
        (void)aim;
    }
}

// Runs the tool through one long session in which every step starts from the cursor, axis and mode
// the previous one left, so the order of the calls matters.
TEST_F(SmallControllers, FastBuildTakesTheAimedBlockAndBuildsOrRemovesARowByTheWheel)
{
    Build();
    auto body = engine::GameObject::Create("Player");
    body->transform()->SetPosition({2.0f, 0.5f, 2.0f});
    auto camera = engine::GameObject::Create("Main Camera", body->transform());
    camera->SetTag("MainCamera");
    camera->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    camera->transform()->SetLocalRotation(engine::Quaternion::Euler(60.0f, 0.0f, 0.0f));
    camera->AddComponent<engine::Camera>()->SetFieldOfView(70.0f);
    auto handObject = engine::GameObject::Create("Hand", camera->transform());
    // Held inactive until the hand, the world and the outline are linked, because the two
    // components on it refer to one another.
    handObject->SetActive(false);
    auto hand = handObject->AddComponent<CHandPicker>();
    hand->world = blocks->world;
    auto tool = handObject->AddComponent<CFastBuild>();
    tool->handPicker = hand;
    tool->world = blocks->world;
    tool->editorOutlineBox = engine::GameObject::Create("EditorOutline")->AddComponent<COutlineCube>();
    // The outline starts hidden, so seeing it active later shows that the tool switched it on.
    tool->editorOutlineBox->gameObject()->SetActive(false);
    handObject->SetActive(true);
    runner->Step();

    auto frame = [&](engine::KeyCode pKey)
    {
        // The key is scheduled for the next frame, and the tool is called by hand while that frame
        // still reports it as pressed. The closing step moves on, so the next press counts as a
        // new one.
        input->KeyPress(engine::Time::frameCount() + 1, pKey);
        // The tool runs in the frame the key went down.
        ASSERT_TRUE(runner->RunUntil([&] { return engine::Input::GetKeyDown(pKey); }, 5));
        tool->HandleFastBuild();
        runner->Step();
    };
    // The hand has no touch to cast through here, so it aims at the cell (0, 0, 0): empty, nothing to take,
    // and the tool stays off.
    blocks->world->RemoveBlock({0, 0, 0}, ESource::PlayerGod);
    frame(engine::KeyCode::B);
    EXPECT_FALSE(tool->isFastBuildEnabled);
    EXPECT_FALSE(tool->editorOutlineBox->gameObject()->activeSelf());

    // With a block there the tool takes its type and marks it.
    ASSERT_NE(blocks->world->CreateBlock(T::RedBrick, {0, 0, 0}, SDirectionInfo::defaultDirection, ESource::PlayerGod),
              nullptr);
    // The same key on the same cell now succeeds, which shows that the earlier refusal came from
    // the empty cell.
    frame(engine::KeyCode::B);
    ASSERT_TRUE(tool->isFastBuildEnabled);
    EXPECT_EQ(tool->blockType, T::RedBrick);
    EXPECT_EQ(tool->pos, CPosition3(0, 0, 0));
    EXPECT_TRUE(tool->editorOutlineBox->gameObject()->activeSelf());
    // Puts the cursor on a known cell, so the rows below can be followed by their coordinates.
    tool->pos = {2, 0, 3};

    // The wheel builds along z, one cell a notch, then X turns the row to x.
    auto wheel = [&](float pNotch)
    {
        // Works like the key helper, but waits for a wheel value other than zero. The sign of the
        // notch gives the direction along the current axis.
        input->Scroll(engine::Time::frameCount() + 1, {0.0f, pNotch});
        ASSERT_TRUE(runner->RunUntil([&] { return engine::Input::GetAxis("Mouse ScrollWheel") != 0.0f; }, 5));
        tool->HandleFastBuild();
        runner->Step();
    };
    // Clears the target cell, so a brick found there has been built by the tool.
    blocks->world->RemoveBlock({2, 0, 4}, ESource::PlayerGod);
    // One notch moves the cursor from (2, 0, 3) to (2, 0, 4) and then builds there, in the type
    // taken with B.
    wheel(1.0f);
    EXPECT_EQ(tool->pos, CPosition3(2, 0, 4));
    ASSERT_NE(blocks->world->GetBlock({2, 0, 4}, true), nullptr);
    EXPECT_EQ(blocks->world->GetBlock({2, 0, 4}, true)->type, T::RedBrick);
    // The outline's position is converted to a cell before comparing, so an offset within the cell
    // does not matter.
    EXPECT_EQ(CPosition3(tool->editorOutlineBox->transform()->position()), CPosition3(2, 0, 4));
    frame(engine::KeyCode::X);
    EXPECT_TRUE(tool->isXAxis);
    // C enters delete mode and takes the block at the cursor; the wheel then removes along x.
    frame(engine::KeyCode::C);
    EXPECT_TRUE(tool->isDeleteMode);
    // Entering the mode already removes the brick under the cursor, before the wheel has moved.
    EXPECT_EQ(blocks->world->GetBlock({2, 0, 4}, true), nullptr);
    // The cursor goes first and the block at the new cell is removed: x falls from 2 to 1, while z
    // stays at 4 because X changed the axis.
    wheel(-1.0f);
    EXPECT_EQ(tool->pos, CPosition3(1, 0, 4));
    EXPECT_EQ(blocks->world->GetBlock({1, 0, 4}, true), nullptr);
    // B again switches the tool off and hides its outline.
    frame(engine::KeyCode::B);
    EXPECT_FALSE(tool->isFastBuildEnabled);
    EXPECT_FALSE(tool->editorOutlineBox->gameObject()->activeSelf());
}

} // namespace
