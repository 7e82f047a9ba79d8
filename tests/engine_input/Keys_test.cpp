// Key, pointer-button and virtual-button edges across frames.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/VirtualInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
// What a reader sees of one key or button in one frame. The defaulted comparison covers all three
// flags, so an unexpected edge fails a case just as a missing one does.
struct KeyState
{
    bool held, down, up;
    friend bool operator==(const KeyState&, const KeyState&) = default;
};

std::string Show(const KeyState& k)
{
    return std::string(k.held ? "held " : "- ") + (k.down ? "down " : "- ") + (k.up ? "up" : "-");
}

// One scenario, shared by keys, pointer buttons and virtual buttons. The index into frames is the
// frame number, and script entries must be in ascending frame order because the virtual-button
// test walks them with a single forward index.
struct EdgeCase
{
    const char* name;
    std::vector<std::pair<int, bool>> script; // frame, true = press
    std::vector<KeyState> frames;
};

// Down and up never appear together in these tables. In the fourth case the release and press both
// belong to frame 1, yet frame 1 shows only the release; the press appears in frame 2, which has
// no script entry of its own.
const std::vector<EdgeCase> kEdgeCases = {
    {"press, hold, release",
     {{0, true}, {2, false}},
     {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
    {"press and release in one frame are seen on two frames",
     {{0, true}, {0, false}},
     {{true, true, false}, {false, false, true}, {false, false, false}}},
    {"a repeated press while held is no new edge",
     {{0, true}, {1, true}, {2, false}},
     {{true, true, false}, {true, false, false}, {false, false, true}}},
    {"release then press in one frame waits a frame for the press",
     {{0, true}, {1, false}, {1, true}},
     {{true, true, false}, {false, false, true}, {true, true, false}, {true, false, false}}},
    {"a release without a press is ignored", {{0, false}}, {{false, false, false}}},
};

// Runs the whole table against one kind of input. pQueue puts a press or release into the scripted
// source for a given frame, and pRead samples the state after BeginFrame, so the callers differ
// only in these two functions.
template <class Queue, class Read> void RunEdgeCases(Queue pQueue, Read pRead)
{
    for (const EdgeCase& ec : kEdgeCases)
    {
        SCOPED_TRACE(ec.name);
        // Input is static, and the fourth case ends with the key still held, so each case has to
        // start from a reset.
        Input::Reset();
        auto& source = Input::UseSource<ScriptedInputSource>();
        // The whole script is queued before the first frame; the source hands out each entry when
        // its frame comes.
        for (const auto& [frame, press] : ec.script)
            pQueue(source, frame, press);
        for (size_t i = 0; i < ec.frames.size(); ++i)
        {
            Input::BeginFrame(0.02 * static_cast<double>(i));
            const KeyState got = pRead();
            EXPECT_EQ(got, ec.frames[i]) << "frame " << i << ": " << Show(got) << ", wanted " << Show(ec.frames[i]);
        }
    }
}
} // namespace

TEST(KeyEdges, KeysGoDownAndUpOncePerPressAcrossFrames)
{
    RunEdgeCases(
        [](ScriptedInputSource& s, int f, bool press) {
            press ? s.KeyDown(f, KeyCode::Escape) : s.KeyUp(f, KeyCode::Escape);
        },
        [] {
            return KeyState{Input::GetKey(KeyCode::Escape), Input::GetKeyDown(KeyCode::Escape),
                            Input::GetKeyUp(KeyCode::Escape)};
        });
}

TEST(KeyEdges, PointerButtonsFollowTheSameRulesAndAreKeysToo)
{
    RunEdgeCases(
        [](ScriptedInputSource& s, int f, bool press) { press ? s.MouseButtonDown(f, 1) : s.MouseButtonUp(f, 1); },
        [] {
            // Pointer button 1 must also read as KeyCode::Mouse1, checked in every frame of every
            // case.
            EXPECT_EQ(Input::GetMouseButton(1), Input::GetKey(KeyCode::Mouse1));
            return KeyState{Input::GetMouseButton(1), Input::GetMouseButtonDown(1), Input::GetMouseButtonUp(1)};
        });
}

TEST(KeyEdges, VirtualButtonsShowEachPressForOneFrameAfterItHappened)
{
    // On-screen buttons are pressed from inside a frame; readers see the edge throughout the next one.
    for (const EdgeCase& ec : kEdgeCases)
    {
        SCOPED_TRACE(ec.name);
        Input::Reset();
        size_t next = 0;
        for (size_t i = 0; i < ec.frames.size(); ++i)
        {
            // Virtual buttons have no queue by frame number, so the entries for frame i are
            // applied just before BeginFrame(i) makes them visible. next carries over between
            // frames, so each entry is applied once.
            for (; next < ec.script.size() && ec.script[next].first == static_cast<int>(i); ++next)
                ec.script[next].second ? VirtualInput::SetButtonDown("Shoot") : VirtualInput::SetButtonUp("Shoot");
            Input::BeginFrame(0.02 * static_cast<double>(i));
            const KeyState got{Input::GetButton("Shoot"), Input::GetButtonDown("Shoot"), Input::GetButtonUp("Shoot")};
            EXPECT_EQ(got, ec.frames[i]) << "frame " << i << ": " << Show(got) << ", wanted " << Show(ec.frames[i]);
        }
    }
}

TEST(KeyEdges, NamedButtonsCombineTheirKeysWithTheVirtualButton)
{
    auto& source = Input::UseSource<ScriptedInputSource>();
    source.KeyDown(0, KeyCode::Space);
    source.KeyUp(1, KeyCode::Space);
    Input::BeginFrame(0);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));

    // Called after frame 0 has begun, so it shows up in the next frame, the same one in which
    // Space is released.
    VirtualInput::SetButtonDown("Jump");
    Input::BeginFrame(0.02);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));  // the key went up ...
    EXPECT_TRUE(Input::GetButton("Jump"));    // ... while the on-screen button holds it
    EXPECT_TRUE(Input::GetButtonDown("Jump"));

    // Defines a new name at run time with E as its key; the button reads work on it just as on
    // Jump.
    Input::SetAxisDefinition({"Use", AxisSource::Keys, KeyCode::None, KeyCode::E});
    source.KeyDown(2, KeyCode::E);
    Input::BeginFrame(0.04);
    EXPECT_TRUE(Input::GetButtonDown("Use"));
}

TEST(KeyEdges, AnyKeyAndTypedTextBelongToTheirFrame)
{
    auto& source = Input::UseSource<ScriptedInputSource>();
    source.KeyDown(0, KeyCode::A);
    source.Text(0, "a");
    // A second piece of text in the same frame is appended, so the expected string is "aü". The
    // umlaut also shows that characters beyond ASCII survive.
    source.Text(0, "ü");
    Input::BeginFrame(0);
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    EXPECT_EQ(Input::inputString(), "aü");
    // Nothing is queued for this frame. The down edge and the text are gone, but A was never
    // released, so anyKey stays true.
    Input::BeginFrame(0.02);
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    EXPECT_EQ(Input::inputString(), "");
}
