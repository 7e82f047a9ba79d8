// Scripted input reaches behaviours through the frame loop: read once at the start of each frame.
#include "support/ScriptedRunner.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/InputSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace
{
// Filled by InputWatcher through a pointer and read by the test after the frames have run.
struct Seen
{
    std::vector<int> backKeyDowns; // frames (1-based) in which Update saw the back key go down
    std::vector<int> lateBackKeyDowns;
    std::vector<TouchPhase> phases;
};

class InputWatcher : public Behaviour
{
public:
    explicit InputWatcher(Seen* pSeen) : m_seen(pSeen) {}
    void Update() override
    {
        // Counted in Update, which runs before LateUpdate, so both record the same number for the
        // same frame.
        ++m_frame;
        if (Input::GetKeyDown(Input::backKey))
            m_seen->backKeyDowns.push_back(m_frame);
        // Adds one phase for each frame with a touch, so the list's length shows how many frames
        // the touch lasted.
        if (Input::touchCount() > 0)
            m_seen->phases.push_back(Input::GetTouch(0).phase);
    }
    void LateUpdate() override
    {
        if (Input::GetKeyDown(Input::backKey))
            m_seen->lateBackKeyDowns.push_back(m_frame);
    }

private:
    Seen* m_seen;
    int m_frame = 0;
};
} // namespace

TEST(InputSystem, EveryStepOfAFrameSeesTheSameInputAndEachPressOnce)
{
    Seen seen;
    vmtest::ScriptedRunner runner(0.02f);
    auto& source = runner.input();
    runner.LoadScene([&] { GameObject::Create("Watcher")->AddComponent<InputWatcher>(&seen); });
    // The first frame run polls script frame 0.
    source.KeyPress(2, KeyCode::Escape, 2);
    // Script frames count from 0 and the watcher from 1, so the key pressed at script frame 2 is
    // seen in frame 3. It is held for two frames, yet only the first counts as going down. The tap
    // held for two frames gives three phases, the last on release.
    source.Tap(4, 0, {10, 10}, 2);
    runner.RunFrames(8);
    EXPECT_EQ(seen.backKeyDowns, std::vector<int>{3});
    EXPECT_EQ(seen.lateBackKeyDowns, std::vector<int>{3});
    EXPECT_EQ(seen.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended}));
}

TEST(InputSystem, TouchTimesFollowTheFixedFrameTime)
{
    TestRunner runner(0.05f);
    InputSystem::Install();
    auto& source = Input::UseSource<ScriptedInputSource>();
    source.TouchDown(0, 0, {0, 0});
    source.TouchMove(3, 0, {0, 9});
    runner.RunFrames(4);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The touch goes down at script frame 0 and next changes at frame 3, the last of the four run.
    // Its time spans all three frames, 3 · 0.05 = 0.15, and not just the latest.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.15f, 1e-4);
}
