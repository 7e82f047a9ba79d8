// Order of lifecycle calls across frames: awake, enable, start, steps, disable, destroy and scene loads.
#include "Probe.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using scenetest::Events;
using scenetest::MakeProbe;
using scenetest::Probe;

namespace
{
// Checks the order of lifecycle calls by comparing one flat list of events. Probes record their
// own calls in Events(), and Mark adds the test's own markers, such as frame starts, to the same
// list, so the position of a call relative to a frame or a statement can be read off. Table cases
// cover waking, starting, disabling and destroying. Separate tests cover scene loads, changes made
// while the loop is walking its components, the object registry, application messages and steps
// that throw.
void Mark(const std::string& pText)
{
    Events().push_back(pText);
}

struct LifecycleCase
{
    std::string name;
    int frames;
    // Runs before the first frame with the runner already alive; what it records comes ahead of
    // "frame 1".
    std::function<void()> setup;
    std::vector<std::string> expected;
};

void PrintTo(const LifecycleCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.name;
}

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase>
{
};

// The frame marker is installed before setup runs, so each frame of the case is marked. Any
// unexpected extra call fails the test as well, since the whole list is compared.
TEST_P(LifecycleOrder, CallsComeInContractOrder)
{
    const LifecycleCase& c = GetParam();
    TestRunner runner;
    Time::SetFixedDeltaTime(10.0f); // keep fixed steps out of these sequences
    scenetest::ClearEvents();
    runner.OnBeforeFrame([](int pFrame) { Mark("frame " + std::to_string(pFrame)); });
    c.setup();
    runner.RunFrames(c.frames);
    EXPECT_EQ(Events(), c.expected);
}

std::vector<LifecycleCase> Cases()
{
    std::vector<LifecycleCase> cases;

    // "added" comes after a.Awake and a.OnEnable, so both ran before MakeProbe returned, while
    // Start waited for the first frame.
    cases.push_back({"AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdate",
                     2,
                     []
                     {
                         MakeProbe("a");
                         Mark("added");
                     },
                     {"a.Awake", "a.OnEnable", "added", "frame 1", "a.Start", "a.Update", "a.LateUpdate",
                      "frame 2", "a.Update", "a.LateUpdate"}});

    cases.push_back(
        {"ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate",
         2,
         []
         {
             Ref<Probe> a = MakeProbe("a");
             a->onUpdate = [](Probe&)
             {
                 // Limited to frame 1, or each further frame would add another b.
                 if (Time::frameCount() == 1) MakeProbe("b");
             };
         },
         {"a.Awake", "a.OnEnable", "frame 1", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate",
          "frame 2", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}});

    cases.push_back({"DisablingInUpdateStopsLaterSteps",
                     2,
                     []
                     {
                         Ref<Probe> a = MakeProbe("a");
                         // OnDisable follows at once, inside the Update call, and a's LateUpdate
                         // of the same frame is dropped. Frame 2 then holds nothing but its
                         // marker.
                         a->onUpdate = [](Probe& p) { p.SetEnabled(false); };
                     },
                     {"a.Awake", "a.OnEnable", "frame 1", "a.Start", "a.Update", "a.OnDisable", "frame 2"}});

    cases.push_back({"DestroyIsDeferredToFrameEndChildrenFirst",
                     2,
                     []
                     {
                         Ref<Probe> a = MakeProbe("a");
                         Ref<Probe> c = MakeProbe("c", a->transform());
                         // Leaves out Update and LateUpdate of the child; Awake, OnEnable, Start,
                         // OnDisable and OnDestroy are still recorded.
                         c->recordSteps = false;
                         // Holds the child by value, so the Ref stays usable after setup returns
                         // and can tell whether the object is still alive.
                         a->onUpdate = [c](Probe& p)
                         {
                             if (Time::frameCount() != 1) return;
                             Object::Destroy(p.gameObject());
                             Object::Destroy(p.gameObject()); // twice is harmless
                             Mark(std::string("alive ") +
                                  (c && p.gameObject()->activeInHierarchy() ? "yes" : "no"));
                         };
                     },
                     {"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable", "frame 1", "a.Start", "c.Start",
                      "a.Update", "alive yes", "a.LateUpdate", "c.OnDisable", "a.OnDisable", "c.OnDestroy",
                      "a.OnDestroy", "frame 2"}});

    cases.push_back({"DeactivationDisablesTheSubtreeReactivationEnablesWithoutSecondAwake",
                     1,
                     []
                     {
                         Ref<Probe> p = MakeProbe("p");
                         Ref<Probe> c = MakeProbe("c", p->transform());
                         p->recordSteps = c->recordSteps = false;
                         p->gameObject()->SetActive(false);
                         Mark("off");
                         p->gameObject()->SetActive(true);
                     },
                     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.OnDisable", "c.OnDisable", "off",
                      "p.OnEnable", "c.OnEnable", "frame 1", "p.Start", "c.Start"}});

    cases.push_back({"ObjectCreatedInactiveWakesWhenFirstActivated",
                     1,
                     []
                     {
                         Ref<GameObject> go = GameObject::Create("a");
                         // Must come before AddComponent: on an active object the probe would wake
                         // inside that call, ahead of the "activating" marker.
                         go->SetActive(false);
                         go->AddComponent<Probe>()->recordSteps = false;
                         Mark("activating");
                         go->SetActive(true);
                     },
                     {"activating", "a.Awake", "a.OnEnable", "frame 1", "a.Start"}});

    cases.push_back({"DisabledComponentWakesButStartsOnlyOnceEnabled",
                     2,
                     []
                     {
                         Ref<GameObject> go = GameObject::Create("a");
                         go->SetActive(false);
                         Ref<Probe> p = go->AddComponent<Probe>();
                         // Disabled while its object is still inactive, so activation brings Awake
                         // without OnEnable, and Start stays pending.
                         p->SetEnabled(false);
                         p->recordSteps = false;
                         go->SetActive(true);
                         Mark("awake, still disabled");
                         p->onAwake = nullptr;
                         // Enabled between frame 1 and 2: Start in frame 2.
                         Ref<Probe> switcher = MakeProbe("s");
                         switcher->recordSteps = false;
                         // LateUpdate of frame 1 is after that frame's starts, so enabling p here
                         // gives OnEnable at once and Start only in frame 2.
                         switcher->onLateUpdate = [p](Probe&)
                         {
                             if (Time::frameCount() == 1) p->SetEnabled(true);
                         };
                     },
                     {"a.Awake", "awake, still disabled", "s.Awake", "s.OnEnable", "frame 1", "s.Start",
                      "a.OnEnable", "frame 2", "a.Start"}});

    // Inside a builder, AddComponent does not wake the probe at once as it does elsewhere. Both
    // "built" markers come first, then Awake for a and b, then OnEnable for both, so an OnEnable
    // can rely on the other objects of the scene being awake.
    cases.push_back({"SceneObjectsWakeAfterTheBuilderFinishedAllAwakeBeforeAnyEnable",
                     1,
                     []
                     {
                         SceneManager::LoadSceneFromBuilder("Built",
                                                            []
                                                            {
                                                                MakeProbe("a")->recordSteps = false;
                                                                Mark("built a");
                                                                MakeProbe("b")->recordSteps = false;
                                                                Mark("built b");
                                                            });
                     },
                     {"built a", "built b", "a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable", "frame 1",
                      "a.Start", "b.Start"}});

    return cases;
}

// Cases() builds the whole table once for the suite, and the case name becomes the suffix of each
// test's name.
INSTANTIATE_TEST_SUITE_P(Scene, LifecycleOrder, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LifecycleCase>& pInfo)
                         { return pInfo.param.name; });

// A scene load requested in a frame happens at its end: old objects are disabled and destroyed, the new
// scene wakes, persistent objects stay and hear of the load through the event only.
TEST(SceneLoad, ReplacesTheSceneAtFrameEndAndKeepsPersistentObjects)
{
    TestRunner runner;
    Time::SetFixedDeltaTime(10.0f);
    scenetest::ClearEvents();
    SceneManager::RegisterScene("One",
                                []
                                {
                                    Ref<Probe> o = MakeProbe("o");
                                    o->recordSteps = false;
                                    o->onUpdate = [](Probe&)
                                    {
                                        // The load must wait for the end of this frame:
                                        // "requested" is recorded before o.OnDisable, which shows
                                        // that LoadScene returned with the old scene still in
                                        // place.
                                        if (Time::frameCount() == 1)
                                        {
                                            SceneManager::LoadScene("Two");
                                            Mark("requested");
                                        }
                                    };
                                });
    SceneManager::RegisterScene("Two", [] { MakeProbe("t")->recordSteps = false; });
    ASSERT_TRUE(runner.LoadScene("One"));

    // Created after scene One is loaded, so it starts without being replaced by that load. Being
    // persistent, it then survives the load of Two.
    Ref<Probe> keeper = MakeProbe("k");
    keeper->recordSteps = false;
    Object::DontDestroyOnLoad(keeper->gameObject());
    // Subscribed after One is loaded, so the handler hears only of Two.
    SceneManager::sceneLoaded().Subscribe([](Scene pScene, LoadSceneMode)
                                          { Mark("loaded " + pScene.name()); });
    scenetest::ClearEvents();
    runner.OnBeforeFrame([](int pFrame) { Mark("frame " + std::to_string(pFrame)); });

    runner.RunFrames(2);
    // At the end of frame 1 the old scene is torn down completely before t wakes, and the event
    // comes after t.OnEnable, so a handler sees a scene that is already awake. t.Start waits for
    // frame 2, and the keeper records no OnDisable at all.
    const std::vector<std::string> expected = {"frame 1",     "o.Start",     "k.Start", "requested",
                                               "o.OnDisable", "o.OnDestroy", "t.Awake", "t.OnEnable",
                                               "loaded Two",  "frame 2",     "t.Start"};
    EXPECT_EQ(Events(), expected);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    // Scenes get their build index in the order of registration, and Two was registered last.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), SceneManager::sceneCountInBuildSettings() - 1);
    EXPECT_EQ(keeper->gameObject()->scene(), SceneManager::GetPersistentScene());
}

TEST(SceneLoad, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed)
{
    TestRunner runner;
    SceneManager::RegisterScene("Held", [] { GameObject::Create("held-object"); });
    Ref<GameObject> old = GameObject::Create("old");
    auto op = SceneManager::LoadSceneAsync("Held");
    // Set before the first frame runs, so the load cannot activate on its own.
    op->SetAllowSceneActivation(false);
    runner.RunFrames(3);
    // Three frames do not move the progress past 0.9, and the old scene's object stays alive as
    // long as activation is held back.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(old);
    op->SetAllowSceneActivation(true);
    // One frame is enough to activate: the old object goes, the builder's object appears and the
    // progress jumps to 1.
    runner.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(old);
    EXPECT_TRUE(GameObject::Find("held-object"));
}

TEST(SceneLoad, UnknownSceneIsIgnored)
{
    TestRunner runner;
    Ref<GameObject> keep = GameObject::Create("keep");
    // The name was never registered, so the request leaves nothing pending and the current scene
    // stays as it is.
    SceneManager::LoadScene("NoSuchScene");
    runner.Step();
    EXPECT_TRUE(keep);
    EXPECT_FALSE(SceneManager::isLoadPending());
}

// The loop walks a stable view: removing, disabling and adding components from inside a step neither skips
// nor repeats any live component.
TEST(FrameLoopIteration, ChangesDuringUpdateNeverSkipOrRepeatLiveComponents)
{
    TestRunner runner;
    std::vector<Ref<Probe>> probes;
    for (int i = 0; i < 6; ++i)
    {
        probes.push_back(MakeProbe("p" + std::to_string(i)));
        probes.back()->recordSteps = false;
    }
    // Without this frame the probes would still have their Start ahead of them; here the test is
    // about components that are already running.
    runner.Step(); // everyone started
    std::map<std::string, int> updates;
    // Gives each probe the plain counter first; p0 and p3 get their own versions below, which
    // count as well.
    for (auto& p : probes)
        p->onUpdate = [&updates](Probe& self) { ++updates[self.name()]; };
    // p0 destroys p1 at once, disables and re-enables p2 (not yet run), disables p4, adds a new one.
    probes[0]->onUpdate = [&](Probe& self)
    {
        ++updates[self.name()];
        Object::DestroyImmediate(probes[1]->gameObject());
        probes[2]->SetEnabled(false);
        probes[2]->SetEnabled(true);
        probes[4]->SetEnabled(false);
        // The new probe is awake at once but starts in the next frame, so "late" must be missing
        // from the counts.
        MakeProbe("late")->onUpdate = [&updates](Probe& s) { ++updates[s.name()]; };
    };
    // p3 disables and re-enables p0 (already run): p0 must not run twice.
    probes[3]->onUpdate = [&](Probe& self)
    {
        ++updates[self.name()];
        probes[0]->SetEnabled(false);
        probes[0]->SetEnabled(true);
    };
    runner.Step();
    // p1 was destroyed and p4 disabled before their turn, so neither has an entry. p2 still runs
    // once after being switched off and on, and p0 is not run again although p3 does the same to
    // it afterwards.
    const std::map<std::string, int> expected = {{"p0", 1}, {"p2", 1}, {"p3", 1}, {"p5", 1}};
    EXPECT_EQ(updates, expected);
    EXPECT_FALSE(probes[1]);
}

TEST(ObjectRegistry, ObjectsMovedUpByAnEarlierDestroyAreStillFoundAndDestroyed)
{
    TestRunner runner;
    std::vector<Ref<GameObject>> objects;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        objects.push_back(GameObject::Create(name));
    // Each destroy gets a frame of its own, so the next one has to find its object at the place to
    // which the last compaction moved it. Destroying all four in one frame would not test that.
    const auto destroyInTurn = [&](std::vector<std::size_t> pOrder)
    {
        for (std::size_t index : pOrder)
        {
            Object::Destroy(objects[index]);
            runner.Step(); // the registry is compacted at the frame's end
        }
    };
    // c is the first to move up, e moves twice, a never moves.
    destroyInTurn({1, 2, 4, 0});
    // d and f are left. d moved up for b, c and a, and f moved for each of the four.
    EXPECT_EQ(FrameLoop::objectCount(), 2u);
    // Compares the found object with the original Ref and not just by name, so a stale place that
    // leads to another object would fail.
    for (std::size_t i : {3u, 5u})
        EXPECT_TRUE(GameObject::Find(objects[i]->name()) == objects[i]) << objects[i]->name();
    for (std::size_t i : {0u, 1u, 2u, 4u})
        EXPECT_FALSE(objects[i]) << i;
}

TEST(ApplicationMessages, ReachEveryWokenBehaviourOnActiveObjects)
{
    TestRunner runner;
    scenetest::ClearEvents();
    MakeProbe("on")->recordSteps = false;
    Ref<Probe> off = MakeProbe("off");
    // This probe has already woken, so it is the inactive object alone that keeps the messages
    // from it.
    off->gameObject()->SetActive(false);
    Ref<Probe> disabled = MakeProbe("disabled");
    disabled->SetEnabled(false);
    scenetest::ClearEvents();
    // Sent without a single frame having run: the messages need a woken behaviour but not a
    // started one. A disabled component on an active object receives them too.
    FrameLoop::SendApplicationPause(true);
    FrameLoop::SendApplicationQuit();
    const std::vector<std::string> expected = {"on.Pause1", "disabled.Pause1", "on.Quit", "disabled.Quit"};
    EXPECT_EQ(Events(), expected);
}
} // namespace

namespace
{
// A failing step is logged with the object's name and the frame goes on for everyone else.
TEST(FrameLoopErrors, AThrowingStepIsLoggedAndTheOthersRun)
{
    TestRunner runner;
    // Collects log entries while it is in scope, so the errors raised below can be counted.
    log::ScopedCapture capture;
    Ref<Probe> bad = MakeProbe("bad");
    bad->recordSteps = false;
    // The failure comes from using a null Ref inside Update, and the loop has to catch it.
    bad->onUpdate = [](Probe&)
    {
        Ref<GameObject> gone;
        gone->SetActive(true); // a null Ref
    };
    bad->onAwake = nullptr;
    // Created after bad, so its Update comes after the failing one and would be lost if the error
    // ended the frame.
    Ref<Probe> good = MakeProbe("good");
    good->recordSteps = false;
    int goodUpdates = 0;
    good->onUpdate = [&](Probe&) { ++goodUpdates; };
    runner.RunFrames(2);
    EXPECT_EQ(goodUpdates, 2);
    int errors = 0;
    // Counts only errors that name the object in their context and the type of the null Ref in
    // their text. Two frames give two entries, so bad is still called after its first failure.
    for (const auto& e : capture.Entries())
        if (e.level == log::Level::Error && e.context.find("bad") != std::string::npos &&
            e.text.find("GameObject") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 2);
}
} // namespace
