// The text form of scripted input used by `vennmoor --script`.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(InputScript, AScriptPlaysItsEventsOnTheirFrames)
{
    auto& source = Input::UseSource<ScriptedInputSource>();
    source.LoadScript("# look around, then open the menu\n"
                      "0 touch_down 0 100 200\n"
                      "2 touch_move 0 150 200   # drag right\n"
                      "3 touch_up 0 150 200\n"
                      "1 key_press Escape\n"
                      "1 axis Mouse ScrollWheel 0.5\n"
                      "\n"
                      "4 tap 1 10 20 2\n");
    // The tap on frame 4 is held for 2 frames, so its release on frame 4 + 2 = 6 is the last
    // event. Script lines may stand out of frame order, as frame 3 does before frame 1 here.
    EXPECT_EQ(source.lastQueuedFrame(), 6);
    Input::BeginFrame(0.0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame(0.1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 0.5f);
    Input::BeginFrame(0.2);
    // A key press without a hold count lasts one frame: down on frame 1, up on frame 2.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50, 0));
    Input::BeginFrame(0.3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame(0.4);
    // Frame 5 lies inside the tap's two-frame hold. Finger 0 ended on frame 3 and has been
    // dropped, so finger 1 now sits at index 0.
    Input::BeginFrame(0.5);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::BeginFrame(0.6);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputScript, AFaultyLineIsNamedAndNothingOfTheScriptIsQueued)
{
    const struct
    {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"x touch_down 0 1 2", "whole number"},
        {"0 touch_down 0 1", "takes 3 arguments"},
        {"0 touch_down 0 1 y", "not a number"},
        {"0 key_down Hyper", "unknown key"},
        {"0 jump", "unknown event"},
        {"0 mouse_down 9", "does not exist"},
        {"0 axis 0.5", "a name and a value"},
        {"0 touch_down 0 nan 1", "not a number"},
        // Releases and drag steps past the last frame number, and drags too long to queue.
        {"2147483647 tap 0 1 1", "past frame"},
        {"2147483000 key_press A 1000", "past frame"},
        {"2147483640 drag 0 0 0 1 1 7", "past frame"},
        {"0 drag 0 0 0 1 1 2147483647", "at most"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        ScriptedInputSource source;
        try
        {
            source.LoadScript(std::string("0 key_down A\n") + c.line + "\n");
            ADD_FAILURE() << "no error";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        // -1 stands for an empty queue: the valid first line must be dropped along with the bad
        // one.
        EXPECT_EQ(source.lastQueuedFrame(), -1);
    }
}

TEST(InputScript, FramesAlreadyPlayedAreRefused)
{
    ScriptedInputSource source;
    std::vector<InputEvent> events;
    // A poll uses up its frame even when it has no events to give, so these two play frames 0 and
    // 1.
    source.Poll(events);
    source.Poll(events);
    EXPECT_EQ(source.nextFrame(), 2);
    EXPECT_THROW(source.KeyDown(1, KeyCode::A), std::invalid_argument);
    EXPECT_THROW(source.LoadScript("1 key_down A"), std::invalid_argument);
    // The frame that the next poll will play still accepts events.
    EXPECT_NO_THROW(source.KeyDown(2, KeyCode::A));
}
