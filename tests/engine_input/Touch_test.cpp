// Touch phases, deltas and tap counts that the input layer derives from scripted downs, moves and ups.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

namespace
{
constexpr double kFrame = 0.05;

// Drives the input layer from a scripted source, one frame per Step. The source belongs to Input
// and is only referred to here, so a Player must not be used after Input has been given another
// source.
struct Player
{
    ScriptedInputSource& source = Input::UseSource<ScriptedInputSource>();
    int frame = 0;

    // The time is taken before the counter goes up, so the first Step plays frame 0 at time 0 and
    // the third plays frame 2 at 0.10 s.
    void Step() { Input::BeginFrame(kFrame * frame++); }
};

struct ExpectedTouch
{
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
    float deltaTime;
};

struct PhaseCase
{
    const char* name;
    std::vector<std::pair<int, InputEvent>> events; // frame, event
    // The length of this list also sets how many frames are played; an empty entry demands a touch
    // count of 0 on that frame.
    std::vector<std::optional<ExpectedTouch>> frames; // finger 0 per frame; nullopt: no touch
};

// Goes into the scoped trace, so that a failed check on one field shows the whole touch.
std::string Describe(const Touch& t)
{
    return "phase " + std::to_string(static_cast<int>(t.phase)) + " at (" + std::to_string(t.position.x) + ", " +
           std::to_string(t.position.y) + ") delta (" + std::to_string(t.deltaPosition.x) + ", " +
           std::to_string(t.deltaPosition.y) + ") dt " + std::to_string(t.deltaTime);
}
} // namespace

TEST(TouchPhases, ScriptedSequencesGiveThePhasesDeltasAndTimesOfEachFrame)
{
    // The points differ along one axis at a time, so a to b gives the delta (30, 0) and b to c
    // gives (0, 40).
    const Vector2 a{100, 200}, b{130, 200}, c{130, 240};
    const float f = static_cast<float>(kFrame);
    // Two cases queue a down and an up or move on the same frame. The began frame then shows no
    // delta, and an up that came with the down is held back to the next frame, so that Began is
    // still seen.
    const std::vector<PhaseCase> cases = {
        {"down, still, move, up",
         {{0, InputEvent::TouchDown(0, a)}, {2, InputEvent::TouchMove(0, b)}, {3, InputEvent::TouchUp(0, c)}},
         {ExpectedTouch{TouchPhase::Began, a, {0, 0}, 0},
          ExpectedTouch{TouchPhase::Stationary, a, {0, 0}, f},
          // The first move after a still frame reports the time since the touch last moved.
          ExpectedTouch{TouchPhase::Moved, b, {30, 0}, 2 * f},
          ExpectedTouch{TouchPhase::Ended, c, {0, 40}, f},
          std::nullopt}},
        {"moves within one frame add up",
         {{0, InputEvent::TouchDown(0, a)},
          {1, InputEvent::TouchMove(0, {110, 200})},
          {1, InputEvent::TouchMove(0, b)},
          {2, InputEvent::TouchUp(0, b)}},
         {ExpectedTouch{TouchPhase::Began, a, {0, 0}, 0},
          ExpectedTouch{TouchPhase::Moved, b, {30, 0}, f},
          ExpectedTouch{TouchPhase::Ended, b, {0, 0}, f},
          std::nullopt}},
        {"a move back to the same place is stationary",
         {{0, InputEvent::TouchDown(0, a)},
          {1, InputEvent::TouchMove(0, b)},
          {1, InputEvent::TouchMove(0, a)}},
         {ExpectedTouch{TouchPhase::Began, a, {0, 0}, 0}, ExpectedTouch{TouchPhase::Stationary, a, {0, 0}, f}}},
        {"down and up in one frame still show one began frame",
         {{0, InputEvent::TouchDown(0, a)}, {0, InputEvent::TouchUp(0, a)}},
         {ExpectedTouch{TouchPhase::Began, a, {0, 0}, 0},
          ExpectedTouch{TouchPhase::Ended, a, {0, 0}, f},
          std::nullopt}},
        {"moves during the began frame move the start",
         {{0, InputEvent::TouchDown(0, a)}, {0, InputEvent::TouchMove(0, b)}},
         {ExpectedTouch{TouchPhase::Began, b, {0, 0}, 0}, ExpectedTouch{TouchPhase::Stationary, b, {0, 0}, f}}},
        {"cancel ends the touch",
         {{0, InputEvent::TouchDown(0, a)}, {1, InputEvent::TouchCancel(0, a)}},
         {ExpectedTouch{TouchPhase::Began, a, {0, 0}, 0},
          ExpectedTouch{TouchPhase::Canceled, a, {0, 0}, f},
          std::nullopt}},
        {"a move or up without a down is ignored",
         {{0, InputEvent::TouchMove(0, a)}, {1, InputEvent::TouchUp(0, a)}},
         {std::nullopt, std::nullopt}},
    };

    for (const PhaseCase& pc : cases)
    {
        SCOPED_TRACE(pc.name);
        // Two of the cases end with the finger still down. Without the reset that touch would
        // carry over into the next case.
        Input::Reset();
        Player p;
        // The whole sequence is queued before the first Step, because the source refuses events
        // for frames it has already played.
        for (const auto& [frame, event] : pc.events)
            p.source.Queue(frame, event);
        for (size_t i = 0; i < pc.frames.size(); ++i)
        {
            SCOPED_TRACE("frame " + std::to_string(i));
            p.Step();
            const auto& want = pc.frames[i];
            if (!want)
            {
                EXPECT_EQ(Input::touchCount(), 0);
                continue;
            }
            // This has to stop the test on failure, since GetTouch throws when the index is out of
            // range.
            ASSERT_EQ(Input::touchCount(), 1);
            const Touch& t = Input::GetTouch(0);
            SCOPED_TRACE(Describe(t));
            EXPECT_EQ(t.fingerId, 0);
            EXPECT_EQ(t.phase, want->phase);
            EXPECT_FLOAT_EQ(t.position.x, want->position.x);
            EXPECT_FLOAT_EQ(t.position.y, want->position.y);
            EXPECT_FLOAT_EQ(t.deltaPosition.x, want->delta.x);
            EXPECT_FLOAT_EQ(t.deltaPosition.y, want->delta.y);
            // The expected value is a rounded float and the actual one comes from frame times, so
            // a small difference is allowed.
            EXPECT_NEAR(t.deltaTime, want->deltaTime, 1e-5);
        }
    }
}

TEST(TouchPhases, TwoFingersKeepTheirOwnPhasesInTheOrderTheyWentDown)
{
    Player p;
    // Finger 3 goes down before finger 1, so an order by finger id would swap the two indices
    // checked below.
    p.source.TouchDown(0, 3, {10, 10});
    p.source.TouchDown(1, 1, {50, 50});
    p.source.TouchMove(2, 1, {60, 50});
    p.source.TouchUp(2, 3, {10, 10});
    // These two steps play frames 0 and 1. Finger 3 is then in its second frame while finger 1 has
    // just begun.
    p.Step();
    p.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    p.Step();
    // A touch that ends is still listed on its last frame, so the count stays at 2 here and falls
    // to 1 on the next step.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    p.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // With finger 3 gone, finger 1 moves up to index 0. An index is therefore no lasting name for
    // a finger; fingerId is.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST(TouchPhases, QuickTapsAtOnePlaceCountUpAndAnythingElseStartsAgain)
{
    struct TapCase
    {
        const char* name;
        int gapFrames;  // frames between the end of one tap and the next down
        Vector2 second; // where the second and third taps land
        int secondCount;
        int thirdCount;
    };
    const Vector2 first{300, 300};
    // In the far case the third tap lands on the second, so the count starts again at 1 and then
    // rises to 2. In the late case each gap is too long, so both later taps count 1.
    const std::vector<TapCase> cases = {
        {"same place, quick", 1, first, 2, 3},
        {"a little off, quick", 1, {305, 298}, 2, 3},
        {"far away", 1, {600, 300}, 1, 2},
        {"too late", 12, first, 1, 1}, // 12 frames of 0.05 s is past the half second
    };
    for (const TapCase& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        Input::Reset();
        Player p;
        int frame = 0;
        std::vector<std::pair<int, Vector2>> downs = {{frame, first}};
        // The 1 is the frame for which a tap is held. With a gap of 1 the downs fall on frames 0,
        // 2 and 4; with a gap of 12 they fall on 0, 13 and 26.
        frame += 1 + tc.gapFrames;
        downs.push_back({frame, tc.second});
        frame += 1 + tc.gapFrames;
        downs.push_back({frame, tc.second});
        for (const auto& [at, where] : downs)
            p.source.Tap(at, 0, where);

        std::vector<int> counts;
        // Runs through the frame after the last down, on which the last tap is released.
        for (int i = 0; i <= frame + 1; ++i)
        {
            p.Step();
            // Only the began frame is read, so each tap adds one count however long it is held.
            if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began)
                counts.push_back(Input::GetTouch(0).tapCount);
        }
        // The list is indexed below, so a missing or extra tap must stop the test here.
        ASSERT_EQ(counts.size(), 3u);
        EXPECT_EQ(counts[0], 1);
        EXPECT_EQ(counts[1], tc.secondCount);
        EXPECT_EQ(counts[2], tc.thirdCount);
    }
}

TEST(TouchPhases, ADragIsNotCountedAsATapForTheNextTouch)
{
    Player p;
    p.source.Drag(0, 0, {100, 100}, {300, 100}, 2); // up at frame 3
    // This tap comes one frame after the drag's release and at the same place. Time and distance
    // alone would make it a second tap; only the movement of the drag rules that out.
    p.source.Tap(4, 0, {300, 100});
    for (int i = 0; i < 5; ++i)
        p.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST(TouchPhases, TheFirstFingerDrivesThePointerAndItsPrimaryButton)
{
    Player p;
    p.source.TouchDown(0, 0, {40, 60});
    p.source.TouchDown(1, 1, {500, 500});
    // Falls on the same frame as the second finger's down, so the pointer has two candidates and
    // must follow finger 0.
    p.source.TouchMove(1, 0, {45, 70});
    p.source.TouchUp(2, 0, {45, 70});
    p.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(40, 60));
    p.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(45, 70)); // the second finger does not move it
    p.Step();
    // On the release frame the button already counts as not held, while the up flag is set for
    // that frame.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::Reset();
    // With the simulation switched off, the same touch must leave the primary button alone.
    Input::SetSimulateMouseWithTouches(false);
    Player q;
    q.source.TouchDown(0, 0, {40, 60});
    q.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}
