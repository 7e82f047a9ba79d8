// The touch tracker, the look it drives and the on-screen stick, fed by scripted touches frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "player/CMouseLook.h"
#include "player/CTouchController.h"
#include "player/Joystick.h"

namespace
{

using engine::Vector2;

/// Updates a tracker once a frame and keeps what it showed.
class CTrackerProbe : public engine::Behaviour
{
public:
    // A copy of the tracker's public state for one frame. A tap shows for a single frame, so
    // reading the tracker after the run would miss it.
    struct SFrame
    {
        bool tap, hold, wasHold, anyTouch, moved;
        float timeFromStart;
    };
    CTouchController tracker;
    std::vector<SFrame> frames;
    void Update() override
    {
        tracker.Update();
        // Filled by position: the first five values are all bools, so a swapped pair would still
        // compile.
        frames.push_back({tracker.isTap, tracker.isHold, tracker.wasHold, tracker.isAnyTouch,
                          tracker.hasMoved, tracker.timeFromStart});
    }
    // Counts frames that showed a tap, not touches: a flag left up for two frames would give 2.
    int Taps() const
    {
        int n = 0;
        for (const SFrame& f : frames)
            n += f.tap ? 1 : 0;
        return n;
    }
};

class TouchAndLook : public ::testing::Test
{
protected:
    // The table test calls this again for each row, so it must also work on a fixture already in
    // use.
    void SetUp() override
    {
        // The old runner goes first: its end resets the engine.
        runner.reset();
        // Without the reset above, the new runner would be built before the assignment destroyed
        // the old one, whose end would then reset the engine under it.
        runner = std::make_unique<engine::TestRunner>(1.0f / 60.0f);
        engine::InputSystem::Install();
        input = &engine::Input::UseSource<engine::ScriptedInputSource>();
        runner->LoadScene([] {}, "Touch");
    }
    // The density is in place before Init runs. The probe belongs to the current scene, so a new
    // one is needed after another SetUp.
    CTrackerProbe& Probe(float pDpi)
    {
        engine::Input::SetScreenDpi(pDpi);
        auto probe = engine::GameObject::Create("Probe")->AddComponent<CTrackerProbe>();
        probe->tracker.Init();
        return *probe;
    }
    std::unique_ptr<engine::TestRunner> runner;
    engine::ScriptedInputSource* input = nullptr;
};

TEST_F(TouchAndLook, TapsHoldsAndMovesAreToldApart)
{
    // everHeld and moved are compared with the whole run, wasHold with the tracker after the last
    // frame. The frame count must reach past the last scripted event, because each row ends by
    // checking that no touch is left.
    struct Case
    {
        const char* name;
        float dpi;
        std::function<void(engine::ScriptedInputSource&)> script;
        int frames;
        int taps;
        bool everHeld;
        bool wasHold;
        bool moved;
    };
    const Vector2 p(300, 300);
    // Script calls take the frame first, then the finger. In the second row 80 frames of 1/60 s
    // keep the finger down for about 1.33 s; its lift still counts as a tap, so hold and tap do
    // not exclude each other.
    const Case cases[] = {
        {"down and up", 160, [&](auto& s) { s.Tap(0, 0, p, 1); }, 4, 1, false, false, false},
        {"held still past the delay", 160, [&](auto& s) { s.Tap(0, 0, p, 80); }, 84, 1, true, true, false},
        {"moved past 4 px at 400 dpi", 400,
         [&](auto& s)
         {
             s.TouchDown(0, 0, p);
             // 5 px is past the 4 px limit, so the lift in frame 3 no longer makes a tap.
             s.TouchMove(2, 0, p + Vector2(5, 0));
             s.TouchUp(3, 0, p + Vector2(5, 0));
         },
         6, 0, false, false, true},
        {"moved 3 px at 400 dpi", 400,
         [&](auto& s)
         {
             s.TouchDown(0, 0, p);
             s.TouchMove(2, 0, p + Vector2(3, 0));
             s.TouchUp(3, 0, p + Vector2(3, 0));
         },
         6, 1, false, false, false},
        {"no density: 1.5 px", 0,
         [&](auto& s)
         {
             s.TouchDown(0, 0, p);
             // 2 px would pass as still at 400 dpi, but it exceeds the 1.5 px used when the
             // density is 0.
             s.TouchMove(2, 0, p + Vector2(2, 0));
             s.TouchUp(3, 0, p + Vector2(2, 0));
         },
         6, 0, false, false, true},
        {"a density that is no number: 1.5 px", std::numeric_limits<float>::quiet_NaN(),
         [&](auto& s)
         {
             s.TouchDown(0, 0, p);
             // NaN fails every ordered comparison, so a check such as dpi <= 0 would not catch it.
             // 1 px stays under the 1.5 px fallback and the tap survives.
             s.TouchMove(2, 0, p + Vector2(1, 0));
             s.TouchUp(3, 0, p + Vector2(1, 0));
         },
         6, 1, false, false, false},
        {"cancelled without moving", 160,
         [&](auto& s)
         {
             s.TouchDown(0, 0, p);
             // The finger never moved, yet a cancel is not a lift: no tap may come of it.
             s.TouchCancel(3, 0, p);
         },
         6, 0, false, false, false},
        {"a second finger while one is tracked", 160,
         [&](auto& s)
         {
             s.TouchDown(0, 0, p);
             // Finger 1 lands while finger 0 is tracked and stays down until frame 6. The tracker
             // must neither adopt it after finger 0 lifts nor read the 200 px gap as movement,
             // hence one tap and no move.
             s.TouchDown(2, 1, p + Vector2(200, 0));
             s.TouchUp(4, 0, p);
             s.TouchUp(6, 1, p + Vector2(200, 0));
         },
         9, 1, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Scripts count frames from 0, so each row needs a fresh runner and input source.
        SetUp();
        CTrackerProbe& probe = Probe(c.dpi);
        c.script(*input);
        runner->RunFrames(c.frames);
        EXPECT_EQ(probe.Taps(), c.taps);
        bool held = false, moved = false;
        for (const auto& f : probe.frames)
        {
            held = held || f.hold;
            moved = moved || f.moved;
        }
        EXPECT_EQ(held, c.everHeld);
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(probe.tracker.wasHold, c.wasHold);
        EXPECT_FALSE(probe.frames.back().anyTouch);
        EXPECT_EQ(probe.tracker.lastFingerid(), -1);
    }
}

TEST_F(TouchAndLook, ATapShowsForOneFrameWithTheTimeUpToItsLastEvent)
{
    CTrackerProbe& probe = Probe(160);
    input->Tap(0, 0, {100, 100}, 1);
    runner->RunFrames(4);
    ASSERT_EQ(probe.frames.size(), 4u);
    EXPECT_FALSE(probe.frames[0].tap);
    EXPECT_TRUE(probe.frames[1].tap);
    EXPECT_FALSE(probe.frames[2].tap);
    // The lift comes one frame after the press, yet the time is 0 and not 1/60 s: the lifting
    // frame itself is not counted.
    EXPECT_FLOAT_EQ(probe.frames[1].timeFromStart, 0.0f);
}

// Frames 0 and 1 see finger 0 go down, 2 to 4 are skipped and hide its lift in frame 3, and 5 to 8
// see finger 1 tap in frames 6 and 7.
TEST_F(TouchAndLook, ResetLetsGoOfAFingerLiftedWhileNobodyLooked)
{
    CTrackerProbe& probe = Probe(160);
    input->TouchDown(0, 0, {100, 100});
    input->TouchUp(3, 0, {100, 100});
    input->Tap(6, 1, {200, 200}, 1);
    runner->RunFrames(2);
    probe.SetEnabled(false); // paused: the lift goes unseen
    runner->RunFrames(3);
    probe.tracker.Reset();
    probe.SetEnabled(true);
    runner->RunFrames(4);
    EXPECT_EQ(probe.Taps(), 1) << "the first touch after the pause is tracked";
    // Tells the two touches apart: a tap credited to the first finger would have started at (100,
    // 100).
    EXPECT_TRUE(probe.tracker.startPosition == Vector2(200, 200));
}

TEST_F(TouchAndLook, LookTurnsBodyAndCameraByTheirGainsAndClampsThePitch)
{
    auto body = engine::GameObject::Create("Body");
    auto camera = engine::GameObject::Create("Camera", body->transform());
    CTouchController tracker;
    CMouseLook look;
    look.XSensitivity = 40;
    look.YSensitivity = 30;
    look.lockCursor = false;
    // The tracker is never updated here; the test writes lastTouchDelta by hand, so no touches or
    // frames are needed.
    look.Init(body->transform(), camera->transform(), &tracker);
    const auto resolution = engine::Screen::currentResolution();
    // The division is between integers and the result is at least 1. A width of 1920 gives 19, not
    // 19.2, so a delta of 2 at gain 40 yaws by 80 / 19, about 4.21 degrees.
    const float width = static_cast<float>(std::max(1, resolution.width / 100));
    const float height = static_cast<float>(std::max(1, resolution.height / 100));

    // Horizontal finger motion arrives in y and yaws only the body.
    tracker.lastTouchDelta = {0.0f, 2.0f};
    look.LookRotation();
    EXPECT_NEAR(look.camRotation.y, 2.0f * 40 / width, 1e-4f);
    EXPECT_NEAR(body->transform()->eulerAngles().y, 2.0f * 40 / width, 1e-3f);
    EXPECT_NEAR(camera->transform()->localEulerAngles().x, 0.0f, 1e-3f);

    // Vertical motion pitches only the camera, up for a finger moving up, never past the clamp.
    tracker.lastTouchDelta = {1.0f, 0.0f};
    look.LookRotation();
    EXPECT_NEAR(look.camRotation.x, 30 / height, 1e-4f);
    const float yaw = body->transform()->eulerAngles().y;
    // The second sweep starts at one clamp and has to cross the full 180 degrees to the other. At
    // a height of 1080 a call turns 2 * 30 / 10 = 6 degrees, so 200 calls are ample.
    for (const float step : {2.0f, -2.0f})
    {
        tracker.lastTouchDelta = {step, 0.0f};
        for (int i = 0; i < 200; ++i)
        {
            look.LookRotation();
            float pitch = camera->transform()->localEulerAngles().x;
            // Folds the angle into -180 to 180, so that 350 reads as -10 and can be compared with
            // the clamp.
            if (pitch > 180.0f) pitch -= 360.0f;
            ASSERT_LE(std::fabs(pitch), 90.0f + 1e-3f);
        }
        float pitch = camera->transform()->localEulerAngles().x;
        if (pitch > 180.0f) pitch -= 360.0f;
        EXPECT_NEAR(std::fabs(pitch), 90.0f, 0.5f) << "held at the clamp";
    }
    EXPECT_NEAR(body->transform()->eulerAngles().y, yaw, 1e-3f);
}

TEST_F(TouchAndLook, TheStickClampsHasADeadZoneAndRestsAtZero)
{
    auto object = engine::GameObject::Create("Stick");
    auto stick = object->AddComponent<Joystick>();
    stick->MovementRange = 100.0f;
    stick->deadZone = 0.1f;
    runner->RunFrames(1); // Start registers the axes and hides the stick
    ASSERT_TRUE(engine::VirtualInput::AxisExists("Horizontal"));
    ASSERT_FALSE(object->activeSelf());
    stick->SetStart({200, 200});
    EXPECT_TRUE(object->activeSelf());
    engine::PointerEventData drag;
    struct Step
    {
        Vector2 pointer;
        float horizontal, vertical;
    };
    // An axis is the offset from the start over twice the range: 50 / 200 = 0.25. Offsets of 400
    // and -100 are clamped separately to 100 and -100, giving 0.5 and -0.5. The 5 px step falls in
    // the dead zone and leaves the former values standing. The last step writes 0 to the
    // horizontal axis, so the dead zone judges the whole offset, not each axis.
    for (const Step s : {Step{{250, 200}, 0.25f, 0.0f}, Step{{600, 100}, 0.5f, -0.5f},
                         Step{{205, 200}, 0.5f, -0.5f}, Step{{200, 230}, 0.0f, 0.15f}})
    {
        drag.position = s.pointer;
        stick->OnDrag(drag);
        EXPECT_NEAR(engine::VirtualInput::GetAxis("Horizontal"), s.horizontal, 1e-5f);
        EXPECT_NEAR(engine::VirtualInput::GetAxis("Vertical"), s.vertical, 1e-5f);
    }
    // The last drag left 0.15 on the vertical axis, so the zero below can only come from the
    // release.
    stick->OnPointerUp(drag);
    EXPECT_EQ(engine::VirtualInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(engine::VirtualInput::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(stick->isHolding);
}

} // namespace
