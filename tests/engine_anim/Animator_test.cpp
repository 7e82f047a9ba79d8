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
struct SRecorder : StateMachineBehaviour
{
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
    AnimatorState& attack = controller->AddState("Attack", 0.5f);
    attack.events.push_back({0.25f, "Hit", "", 0, 0.0f});
    controller->AddTransition("Idle", "Walk").conditions.push_back({AnimatorConditionMode::If, "Move", 0});
    controller->AddTransition("Walk", "Idle").conditions.push_back({AnimatorConditionMode::IfNot, "Move", 0});
    controller->AddAnyStateTransition("Attack").conditions.push_back(
        {AnimatorConditionMode::If, "Attack", 0});
    AnimatorStateTransition& back = controller->AddTransition("Attack", "Idle");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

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
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    runner.RunFrames(2);
    EXPECT_EQ(hits, 1) << "the event at 0.25 s of a 0.5 s clip";
    // Once played through, the exit-time transition goes back to Idle; Move still set, on to Walk.
    animator->SetBool("Move", false);
    runner.RunFrames(4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(hits, 1);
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
    Time::SetTimeScale(1.0f);
}

TEST(Animator, ClipCurvesMoveTheTransformsBelowTheAnimator)
{
    TestRunner runner(0.25f);
    auto controller = std::make_shared<AnimatorController>("Door");
    AnimatorState& swing = controller->AddState("Swing", 1.0f);
    swing.curves.push_back({"Hinge", AnimatedProperty::LocalEulerY, AnimationCurve::Linear(0, 0, 1, 90)});
    swing.curves.push_back({"", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 2)});
    Ref<Animator> animator = Make(controller);
    Ref<GameObject> hinge = GameObject::Create("Hinge", animator->transform());
    runner.RunFrames(2);
    EXPECT_NEAR(hinge->transform()->localEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(animator->transform()->localScale().x, 1.5f, 1e-5f);
    runner.RunFrames(4);
    EXPECT_NEAR(hinge->transform()->localEulerAngles().y, 90.0f, 1e-3f)
        << "a clip that does not loop holds its end";
}
