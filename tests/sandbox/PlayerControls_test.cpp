// The sandbox player's controls: the look pad's response and its one pointer, the pitch limits, the
// jetpack's energy, throwing, and death with its revive.
#include "SandboxKit.h"

#include <memory>

#include "sandbox/player/ButtonDragging.h"
#include "sandbox/player/EnergyItem.h"
#include "sandbox/player/LookJoystick.h"
#include "sandbox/weapons/Throw.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/Templates.h"
#include "engine/ui/PointerEventData.h"

using namespace sandboxkit;

namespace
{
class PlayerControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameMsg::Clear();
        pad = engine::GameObject::Create("LookPad")->AddComponent<LookJoystick>();
        runner.Step(); // its start lets go of any pointer
    }
    void TearDown() override { GameMsg::Clear(); }

    engine::TestRunner runner;
    engine::Ref<LookJoystick> pad;
};
} // namespace

TEST_F(PlayerControls, TheLookPadGivesATenthOfTheMotionCappedAtOne)
{
    struct Case
    {
        const char* what;
        engine::Vector2 move;
        engine::Vector2 input;
    };
    const Case cases[] = {
        {"5 px", {5, 0}, {0.5f, 0}},
        {"10 px upwards", {0, 10}, {0, 1}},
        {"50 px", {50, 0}, {1, 0}},
        {"30, 40 px", {30, 40}, {0.6f, 0.8f}},
        {"a resting finger's tremble", {0.5f, 0}, {0.5f, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        pad->Press(3, {100, 100});
        runner.Step();
        EXPECT_FALSE(pad->HaveInput());
        pad->DragBy(3, engine::Vector2(100, 100) + c.move);
        runner.Step();
        EXPECT_NEAR(pad->Horizontal(), c.input.x, 1e-5f);
        EXPECT_NEAR(pad->Vertical(), c.input.y, 1e-5f);
        // The finger stops: no look from the next frame on.
        runner.Step();
        runner.Step();
        EXPECT_FALSE(pad->HaveInput());
        pad->Release(3);
    }
}

TEST_F(PlayerControls, OnlyThePointerHoldingThePadSteersIt)
{
    pad->Press(1, {100, 100});
    pad->Press(2, {500, 500}); // ignored: the pad is held
    runner.Step();
    pad->DragBy(2, {540, 500});
    runner.Step();
    EXPECT_FALSE(pad->HaveInput());
    pad->Release(2);
    EXPECT_TRUE(pad->touched);
    pad->DragBy(1, {105, 100});
    runner.Step();
    EXPECT_NEAR(pad->Horizontal(), 0.5f, 1e-5f);
    pad->Release(1);
    EXPECT_FALSE(pad->touched);
    EXPECT_FALSE(pad->HaveInput());

    // Through the fire button, which passes its own pointer on.
    auto button = engine::GameObject::Create("FireBtn")->AddComponent<ButtonDragging>();
    button->lookJoy = pad;
    // The button outlives this body (the engine resets after the test) and lets go when it is disabled then,
    // so its actions hold their flag themselves rather than a reference into this frame.
    auto firingFlag = std::make_shared<bool>(false);
    const bool& firing = *firingFlag;
    button->pointDownEvent.push_back([firingFlag] { Player::Attacking(*firingFlag = true); });
    button->pointUpEvent.push_back([firingFlag] { *firingFlag = false; });
    engine::PointerEventData down;
    down.pointerId = 7;
    down.position = {300, 200};
    button->OnPointerDown(down);
    EXPECT_TRUE(firing);
    runner.Step();
    engine::PointerEventData other;
    other.pointerId = 8;
    other.position = {900, 200};
    pad->OnDrag(other);
    runner.Step();
    EXPECT_FALSE(pad->HaveInput());
    engine::PointerEventData move = down;
    move.position = {350, 200};
    button->OnDrag(move);
    runner.Step();
    EXPECT_NEAR(pad->Horizontal(), 1.0f, 1e-5f);
    button->OnPointerUp(move);
    EXPECT_FALSE(firing);
    EXPECT_FALSE(pad->touched);
}

TEST_F(PlayerControls, DragsTurnTheBodyAndThePitchStaysWithinItsLimits)
{
    Field field;
    field.Build();
    auto controller = field.player->GetComponent<PlayerController>();
    controller->look = pad;
    controller->control = true;
    pad->Press(1, {0, 0});
    runner.Step();
    pad->DragBy(1, {5, 0});
    // The controller may read the pad's output of this frame or of the one before.
    runner.Step();
    runner.Step();
    EXPECT_NEAR(controller->angle_H, 0.5f * controller->rotateSpeed, 1e-4f);

    struct Case
    {
        const char* what;
        float step; // pixels per frame, upwards positive
        float limit;
    };
    const Case cases[] = {{"looking down", -50, PlayerController::kMaxPitch},
                          {"looking up", 50, PlayerController::kMinPitch}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        controller->rotateSpeed = 10;
        engine::Vector2 at{5, 0};
        for (int frame = 0; frame < 120; ++frame)
        {
            at.y += c.step;
            pad->DragBy(1, at);
            runner.Step();
            EXPECT_GE(controller->angle_V, PlayerController::kMinPitch);
            EXPECT_LE(controller->angle_V, PlayerController::kMaxPitch);
        }
        EXPECT_FLOAT_EQ(controller->angle_V, c.limit);
    }
}

TEST_F(PlayerControls, TheJetpackFliesOnEnergyAndJumpsWithoutIt)
{
    Field field;
    field.Build();
    auto controller = field.player->GetComponent<PlayerController>();
    field.player->energy = 1.0f;
    auto button = engine::GameObject::Create("JetBtn")->AddComponent<EnergyItem>();
    button->Press();
    EXPECT_TRUE(controller->jetted);
    runner.RunSeconds(0.5f);
    EXPECT_TRUE(controller->jetted);
    EXPECT_NEAR(Player::Energy(), 0.5f, 0.11f);
    runner.RunSeconds(0.7f);
    EXPECT_FALSE(controller->jetted) << "out of energy after about a second";
    EXPECT_LE(Player::Energy(), 1e-4f);
    button->Release();
    button->Press();
    EXPECT_FALSE(controller->jetted);
    EXPECT_TRUE(controller->jumped);
}

TEST_F(PlayerControls, DeathRollsOnceAndAReviveArmsAgain)
{
    Field field;
    field.Build();
    field.player->Init();
    auto health = field.player->healthItem;
    health->Hurt(60);
    EXPECT_FALSE(field.player->death);
    health->Hurt(60);
    EXPECT_TRUE(field.player->death);
    EXPECT_FALSE(field.player->controller->control);
    field.player->Death(); // a second death callback during the roll
    runner.RunSeconds(0.6f);
    const float roll = field.player->transform()->eulerAngles().z;
    EXPECT_TRUE(std::abs(roll - 90.0f) < 0.5f || std::abs(roll - 270.0f) < 0.5f) << roll;

    int revived = 0;
    field.player->Revive([&] { ++revived; });
    runner.RunSeconds(0.6f);
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(field.player->death);
    EXPECT_TRUE(field.player->controller->control);
    EXPECT_FLOAT_EQ(health->value, 100.0f);
    const float back = field.player->transform()->eulerAngles().z;
    EXPECT_TRUE(back < 0.5f || back > 359.5f) << back;
    // Alive: a revive does nothing.
    field.player->Revive([&] { ++revived; });
    runner.RunSeconds(0.6f);
    EXPECT_EQ(revived, 1);
}
