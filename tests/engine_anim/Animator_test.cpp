// The animation state machine: states timed by their clip lengths, parameters and triggers choosing
// transitions, jumps to a normalised time, unscaled updates, behaviours, events and clip curves.
#include "engine/anim/Animator.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// Writes down the order in which states are entered and left. Several recorders share one list, so
// the order holds across states and not just within one.
struct SRecorder : StateMachineBehaviour
{
    // Not owned: it points at the test's own vector, which has to outlive the callbacks, and it
    // must be set before the first state is entered.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnStateEnter(AnimatorParameters&, const AnimatorStateInfo&, int) override
    {
        log->push_back("enter " + name);
    }
    void OnStateExit(AnimatorParameters&, const AnimatorStateInfo&, int) override
    {
        log->push_back("exit " + name);
    }
};

// Idle -> Walk while "Move" is set, back when it is cleared; "Attack" from any state, back to Idle once
// its 0.5 s clip has played.
std::shared_ptr<AnimatorController> Creature(std::vector<std::string>* pLog)
{
    // The first state added is the one the machine starts in; no call names a start state.
    auto controller = std::make_shared<AnimatorController>("Creature");
    controller->AddParameter("Move", AnimatorParameterType::Bool);
    controller->AddParameter("Attack", AnimatorParameterType::Trigger);
    controller->AddParameter("Speed", AnimatorParameterType::Float);
    for (const char* name : {"Idle", "Walk"})
    {
        AnimatorState& state = controller->AddState(name, 1.0f);
        state.loop = true;
        auto recorder = std::make_shared<SRecorder>();
        recorder->log = pLog;
        recorder->name = name;
        state.behaviours.push_back(recorder);
    }
    // This state has no recorder, so attacks leave no entry of their own in the log.
    AnimatorState& attack = controller->AddState("Attack", 0.5f);
    // The time is in seconds from the start of the clip, so the event falls halfway through its
    // 0.5 s.
    attack.events.push_back({0.25f, "Hit", "", 0, 0.0f});
    controller->AddTransition("Idle", "Walk").conditions.push_back({AnimatorConditionMode::If, "Move", 0});
    controller->AddTransition("Walk", "Idle").conditions.push_back({AnimatorConditionMode::IfNot, "Move", 0});
    controller->AddAnyStateTransition("Attack").conditions.push_back(
        {AnimatorConditionMode::If, "Attack", 0});
    AnimatorStateTransition& back = controller->AddTransition("Attack", "Idle");
    // Without conditions this transition depends on time alone: an exit time of 1.0 is one full
    // pass of the clip.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

// The animator belongs to an object of its own, while the controller may be shared by several
// animators, each with its own current state and time.
Ref<Animator> Make(const std::shared_ptr<AnimatorController>& pController)
{
    Ref<Animator> animator = GameObject::Create("Model")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(pController);
    return animator;
}
} // namespace

TEST(Animator, ParametersAndTriggersChooseTheTransitions)
{
    TestRunner runner(0.1f);
    std::vector<std::string> log;
    Ref<Animator> animator = Make(Creature(&log));
    int hits = 0;
    animator->AddEventListener("Hit", [&](const AnimationEvent&) { ++hits; });

    // A frame is 0.1 s, a tenth of the 1 s Idle clip.
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    animator->SetBool("Move", true);
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    animator->SetTrigger("Attack");
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_FALSE(animator->GetTrigger("Attack")) << "the transition consumes its trigger";
    // The state is entered and advanced in the same frame: 0.1 s of a 0.5 s clip is 0.2 already.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    // Brings the attack to 0.3 s, just past the event.
    runner.RunFrames(2);
    EXPECT_EQ(hits, 1) << "the event at 0.25 s of a 0.5 s clip";
    // Once played through, the exit-time transition goes back to Idle; Move still set, on to Walk.
    animator->SetBool("Move", false);
    runner.RunFrames(4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(hits, 1);
    // "exit Walk" is followed directly by "enter Idle" because the attack between them is not
    // recorded.
    EXPECT_EQ(log,
              (std::vector<std::string>{"enter Idle", "exit Idle", "enter Walk", "exit Walk", "enter Idle"}));
}

TEST(Animator, PlayJumpsToANormalisedTimeAndUnscaledAnimatorsIgnoreTheTimeScale)
{
    TestRunner runner(0.1f);
    auto controller = std::make_shared<AnimatorController>("Menu");
    controller->AddState("Empty", 0.0f);
    controller->AddState("Open", 0.5f);
    Ref<Animator> scaled = Make(controller);
    Ref<Animator> unscaled = Make(controller);
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    scaled->Play("Open", 0, 0.3f);
    unscaled->Play("Open", 0, 0.3f);
    // Play takes effect at once; no frame has run yet.
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
    Time::SetTimeScale(0.0f);
    runner.Step();
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // Without a time, playing the running state keeps its time; another state starts at 0.
    unscaled->Play("Open");
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    unscaled->Play("Empty");
    EXPECT_TRUE(unscaled->GetCurrentAnimatorStateInfo(0).IsName("Empty"));
    EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // The time scale is global, so it is put back for whatever runs next in the same process.
    Time::SetTimeScale(1.0f);
}

TEST(Animator, ClipCurvesMoveTheTransformsBelowTheAnimator)
{
    TestRunner runner(0.25f);
    auto controller = std::make_shared<AnimatorController>("Door");
    AnimatorState& swing = controller->AddState("Swing", 1.0f);
    // A curve names its target by a path of object names below the animator; the empty path in the
    // next curve is the animator's own transform.
    swing.curves.push_back({"Hinge", AnimatedProperty::LocalEulerY, AnimationCurve::Linear(0, 0, 1, 90)});
    swing.curves.push_back({"", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 2)});
    Ref<Animator> animator = Make(controller);
    Ref<GameObject> hinge = GameObject::Create("Hinge", animator->transform());
    // Two frames of 0.25 s reach the middle of the 1 s clip: half of 90 degrees, and a scale
    // halfway between 1 and 2.
    runner.RunFrames(2);
    EXPECT_NEAR(hinge->transform()->localEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(animator->transform()->localScale().x, 1.5f, 1e-5f);
    // The total is now 1.5 s, past the end of the clip. Looping would have brought the hinge back
    // to 45.
    runner.RunFrames(4);
    EXPECT_NEAR(hinge->transform()->localEulerAngles().y, 90.0f, 1e-3f)
        << "a clip that does not loop holds its end";
}

TEST(Animator, ClipCurvesFollowTheirPathsAsTheHierarchyBelowChanges)
{
    // The driven transforms are found once; every change below the animator that moves a path elsewhere
    // must be seen in the next frame.
    TestRunner runner(0.25f);
    auto controller = std::make_shared<AnimatorController>("Arm");
    AnimatorState& raise = controller->AddState("Raise", 1.0f);
    // Looping keeps the clip running for as many frames as the test needs, and the constant curve
    // writes the same 5 in each of them.
    raise.loop = true;
    raise.curves.push_back({"Arm/Hand", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0, 1, 5)});
    Ref<Animator> animator = Make(controller);
    Ref<GameObject> arm = GameObject::Create("Arm", animator->transform());
    Ref<GameObject> hand = GameObject::Create("Hand", arm->transform());
    runner.RunFrames(1);
    // ASSERT, because the checks below mean nothing unless the curve drives the hand to begin
    // with.
    ASSERT_FLOAT_EQ(hand->transform()->localPosition().y, 5.0f);

    // Setting the position back to zero before a frame is what makes the next check meaningful: a
    // 5 found afterwards must have been written in that frame and not left over from an earlier
    // one.
    auto reset = [](const Ref<GameObject>& pObject) { pObject->transform()->SetLocalPosition(Vector3::zero()); };
    auto driven = [](const Ref<GameObject>& pObject) { return pObject->transform()->localPosition().y == 5.0f; };

    // Renamed: the path leads nowhere, then back to it.
    reset(hand);
    hand->SetName("Palm");
    runner.RunFrames(1);
    EXPECT_FALSE(driven(hand)) << "renamed";
    // The hand has its name back but its parent has lost one, so the path still breaks at the
    // first part.
    arm->SetName("Limb");
    hand->SetName("Hand");
    runner.RunFrames(1);
    EXPECT_FALSE(driven(hand)) << "its parent renamed";
    arm->SetName("Arm");
    runner.RunFrames(1);
    EXPECT_TRUE(driven(hand)) << "both names back";

    // An earlier sibling of the same name takes the path over (the first match counts).
    Ref<GameObject> other = GameObject::Create("Hand", arm->transform());
    reset(hand);
    runner.RunFrames(1);
    EXPECT_TRUE(driven(hand)) << "a later sibling of the same name";
    EXPECT_FALSE(driven(other));
    // Only the order of the siblings changes here, no name and no parent, and that alone must
    // redirect the curve.
    other->transform()->SetAsFirstSibling();
    reset(hand);
    runner.RunFrames(1);
    EXPECT_TRUE(driven(other)) << "moved before it";
    EXPECT_FALSE(driven(hand));

    // Moved away, destroyed, and replaced by a new object of the same name.
    reset(other);
    // An empty parent takes the object out of the animator's hierarchy. With its namesake gone,
    // the path leads to the first hand again.
    other->transform()->SetParent(Ref<Transform>(), false);
    runner.RunFrames(1);
    EXPECT_FALSE(driven(other)) << "moved out";
    EXPECT_TRUE(driven(hand));
    Object::DestroyImmediate(hand);
    // A frame with nothing at the end of the path: the curve has no target and the animator must
    // carry on without one.
    runner.RunFrames(1);
    Ref<GameObject> replacement = GameObject::Create("Hand", arm->transform());
    runner.RunFrames(1);
    EXPECT_TRUE(driven(replacement)) << "a new object on the path";
    // A grandchild moved in under a renamed subtree from elsewhere.
    Ref<GameObject> outside = GameObject::Create("Arm");
    // Takes the replacement hand below it along, so the path is empty again before the other
    // subtree arrives.
    Object::DestroyImmediate(arm);
    runner.RunFrames(1);
    reset(other);
    other->transform()->SetParent(outside->transform(), false);
    // The hand itself is not touched by this call, only its parent moves; the change has to be
    // noticed for the whole subtree that comes in.
    outside->transform()->SetParent(animator->transform(), false);
    runner.RunFrames(1);
    EXPECT_TRUE(driven(other)) << "a subtree moved in under the animator";
}
