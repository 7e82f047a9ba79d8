// Named axes: key smoothing, pointer axes, scripted device axes and their combination with virtual axes.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/VirtualInput.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Axes, KeyAxesMoveTowardTheHeldKeyAtTheirSensitivityAndSnapBack)
{
    // Sensitivity and gravity 3 per second with 0.1 s frames: 0.3 per frame.
    struct Step
    {
        const char* keys; // keys held during the frame: "d", "a", "ad" or ""
        float raw;
        float smoothed;
    };
    const Step steps[] = {
        {"d", 1, 0.0f}, // the first frame has no time behind it
        {"d", 1, 0.3f}, {"d", 1, 0.6f}, {"d", 1, 0.9f}, {"d", 1, 1.0f},
        {"", 0, 0.7f},  {"a", -1, -0.3f}, // snap: the opposite key starts from 0
        {"ad", 0, 0.0f},                  // both keys cancel out
    };
    auto& source = Input::UseSource<ScriptedInputSource>();
    bool heldA = false, heldD = false;
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i)
    {
        const std::string keys = steps[i].keys;
        const bool a = keys.find('a') != std::string::npos, d = keys.find('d') != std::string::npos;
        if (a != heldA)
            a ? source.KeyDown(i, KeyCode::A) : source.KeyUp(i, KeyCode::A);
        if (d != heldD)
            d ? source.KeyDown(i, KeyCode::RightArrow) : source.KeyUp(i, KeyCode::RightArrow);
        heldA = a;
        heldD = d;
        Input::BeginFrame(0.1 * i);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), steps[i].raw) << "frame " << i;
        EXPECT_NEAR(Input::GetAxis("Horizontal"), steps[i].smoothed, 1e-5) << "frame " << i;
    }
}

TEST(Axes, DeviceAndVirtualValuesCombineByTheLargerMagnitude)
{
    struct Case
    {
        const char* name;
        bool keyHeld;        // W held (raw +1)
        float scripted;      // device axis value from the script, 0 = none
        float virtualValue;  // on-screen stick
        float expectedRaw;
    };
    const Case cases[] = {
        {"stick only", false, 0, 0.5f, 0.5f},
        {"key beats a weaker stick", true, 0, -0.5f, 1.0f},
        {"scripted stick", false, -0.75f, 0, -0.75f},
        {"virtual beats a weaker scripted value", false, 0.25f, -0.5f, -0.5f},
        {"nothing", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input::Reset();
        auto& source = Input::UseSource<ScriptedInputSource>();
        if (c.keyHeld)
            source.KeyDown(0, KeyCode::W);
        if (c.scripted != 0)
            source.Axis(0, "Vertical", c.scripted);
        if (c.virtualValue != 0)
            VirtualInput::SetAxis("Vertical", c.virtualValue);
        Input::BeginFrame(0);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.expectedRaw);
    }
}

TEST(Axes, VirtualOnlyAxesWorkWithoutADefinitionAndReadZeroOnceRemoved)
{
    log::ScopedCapture capture;
    VirtualInput::RegisterAxis("StickX");
    Input::BeginFrame(0);
    EXPECT_EQ(Input::GetAxis("StickX"), 0.0f);
    VirtualInput::SetAxis("StickX", 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("StickX"), 0.4f);
    VirtualInput::UnregisterAxis("StickX");
    EXPECT_EQ(Input::GetAxis("StickX"), 0.0f);
    EXPECT_EQ(capture.Count(log::Level::Warning), 1u); // the unknown name is reported once ...
    EXPECT_EQ(Input::GetAxis("StickX"), 0.0f);
    EXPECT_EQ(capture.Count(log::Level::Warning), 1u); // ... not every frame
}

TEST(Axes, PointerAxesReportThisFramesMotionAndScroll)
{
    auto& source = Input::UseSource<ScriptedInputSource>();
    source.MouseMove(0, {100, 100});
    source.MouseMove(1, {110, 95});
    source.MouseMove(1, {130, 90});
    source.Scroll(1, {0, 2});
    source.Queue(2, InputEvent::MouseMotion({130, 90}, {7, 0})); // locked pointer: motion without moving
    Input::BeginFrame(0);
    Input::BeginFrame(0.02);
    EXPECT_FLOAT_EQ(Input::mouseDelta().x, 30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_GT(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    Input::BeginFrame(0.04);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.7f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(130, 90));
}
