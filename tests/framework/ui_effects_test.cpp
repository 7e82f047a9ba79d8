/*
 * Drives three groups of UI effects through simulated frames and checks what a player would see.
 * The text helpers are called straight or through a small routine host, while bursts and rotation
 * run on rigs that build an inactive scene object, fill in its component and then activate it.
 * Each rig takes one step in its constructor, because the pools and the trigger bindings exist
 * only after that. From there a test calls or sends an event, advances its runner by frames or
 * seconds, and reads the component's public state. Time moves only through the runner, so the
 * frame length fixes what each check can see.
 */
#include "framework/effects/CMenuEffect.h"
#include "framework/effects/CModelRotator.h"
#include "framework/effects/CUIEffects.h"

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TolvarEngine;

TEST(CMenuEffect, NumbersAreGroupedInThousandsAndSigned)
{
    // Grouping and sign are separate formats: 1234567 becomes "1,234,567" in one and "+1234567",
    // without commas, in the other. Zero takes no sign.
    struct Case
    {
        int n;
        const char* grouped;
        const char* signedText;
    };
    const std::vector<Case> cases = {
        {1234567, "1,234,567", "+1234567"}, {0, "0", "0"},    {999, "999", "+999"},
        {1000, "1,000", "+1000"},           {-3, "-3", "-3"}, {-45678, "-45,678", "-45678"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CMenuEffect::GetNumber(c.n), c.grouped) << c.n;
        EXPECT_EQ(CMenuEffect::GetPlusMinusNumberI(c.n), c.signedText) << c.n;
    }
    EXPECT_EQ(CMenuEffect::GetPlusMinusNumberF(2.5f), "+2.5");
    EXPECT_EQ(CMenuEffect::GetPlusMinusNumberF(-0.25f), "-0.25");
    EXPECT_EQ(CMenuEffect::GetPlusMinusNumberF(0.0f), "0");
}

namespace
{
// Gives AnimateText a behaviour to run on. Start reads the three fields, so they must be set after
// AddComponent and before the first step.
class CTextTyper : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> text;
    std::string complete;
    float time = 0.0f;
    void Start() override { StartRoutine(CMenuEffect::AnimateText(text, complete, time)); }
};
} // namespace

TEST(CMenuEffect, TextIsTypedOneCharacterAtATime)
{
    struct Case
    {
        const char* complete;
        std::vector<std::string> shown; // after each half second
    };
    // The second word has four characters of three UTF-8 bytes each, so cutting by bytes would
    // show broken text. The repeated last entry checks that the finished text stays put, and the
    // empty string must give no character at all.
    const std::vector<Case> cases = {
        {"Ahoj", {"A", "Ah", "Aho", "Ahoj", "Ahoj"}},
        {"夜晚来临", {"夜", "夜晚", "夜晚来", "夜晚来临", "夜晚来临"}},
        {"", {"", ""}},
    };
    for (const Case& c : cases)
    {
        // Typing four characters over 2.0 s takes 0.5 s each, which is two frames of 0.25 s; hence
        // RunFrames(2) between checks.
        engine::TestRunner runner(0.25f);
        auto object = engine::GameObject::Create("label");
        auto text = object->AddComponent<engine::Text>();
        auto typer = object->AddComponent<CTextTyper>();
        typer->text = text;
        typer->complete = c.complete;
        typer->time = 2.0f;
        runner.Step(); // Start: the first character at once
        for (std::size_t i = 0; i < c.shown.size(); ++i)
        {
            EXPECT_EQ(text->text(), c.shown[i]) << c.complete << " step " << i;
            runner.RunFrames(2);
        }
    }
}

TEST(CMenuEffect, NumberAndSizeTweensEndOnTheirTargets)
{
    engine::TestRunner runner(0.05f);
    auto object = engine::GameObject::Create("score");
    auto rect = object->AddComponent<engine::RectTransform>();
    auto text = object->AddComponent<engine::Text>();
    bool counted = false;
    bool sized = false;
    // Both callbacks write to locals by reference, so the tweens have to end before this test
    // returns.
    CMenuEffect::AnimateNumberInText(text, "分数: ", " 点", 0, 12500, 1.0f, [&] { counted = true; });
    CMenuEffect::AnimateSizeDelta(rect, {100.0f, 40.0f}, {300.0f, 80.0f}, 0.5f, [&] { sized = true; });
    runner.RunSeconds(0.25f);
    // Halfway through the 0.5 s size tween only the bounds are checked, which leaves the easing
    // curve free.
    EXPECT_GT(rect->sizeDelta().x, 100.0f);
    EXPECT_LT(rect->sizeDelta().x, 300.0f);
    // 1.25 s have now passed, beyond the longer tween of 1.0 s, so the end values must be exact
    // and both callbacks done.
    runner.RunSeconds(1.0f);
    EXPECT_TRUE(counted);
    EXPECT_TRUE(sized);
    EXPECT_EQ(text->text(), "分数: 12,500 点");
    EXPECT_EQ(rect->sizeDelta().x, 300.0f);
    EXPECT_EQ(rect->sizeDelta().y, 80.0f);

    // Counts downwards on the same label; the result "0" also shows that the earlier prefix and
    // suffix are gone.
    CMenuEffect::AnimateNumber(text, 40, 0, 0.5f);
    runner.RunSeconds(0.6f);
    EXPECT_EQ(text->text(), "0");
}

namespace
{
// A reward scene with one particle type and a pool of five. The runner is the first member, so it
// exists before any object is created and is destroyed after the references.
struct BurstRig
{
    engine::TestRunner runner{0.05f};
    engine::Ref<CUIEffects> effects;
    engine::Ref<engine::Transform> holder;

    explicit BurstRig(CUIEffects::Effect pEffect)
    {
        auto canvas = engine::GameObject::Create("reward");
        // Kept inactive while it is built, so that the effect starts only once its particle type
        // is filled in.
        canvas->SetActive(false);
        canvas->AddComponent<engine::RectTransform>();
        auto coin = engine::GameObject::Create("coin", canvas->transform());
        coin->AddComponent<engine::RectTransform>();
        auto coinImage = coin->AddComponent<engine::Image>();
        coin->SetActive(false);
        auto from = engine::GameObject::Create("chest", canvas->transform())->transform();
        from->SetPosition({100.0f, 100.0f, 0.0f});
        auto to = engine::GameObject::Create("wallet", canvas->transform())->transform();
        to->SetPosition({600.0f, 400.0f, 0.0f});
        // The template coin hangs under the canvas and not here, so the child count of this holder
        // is the number of copies alone.
        holder = engine::GameObject::Create("coins", canvas->transform())->transform();

        effects = canvas->AddComponent<CUIEffects>();
        effects->playTweenParticles = true;
        CUIEffects::ParticleType type;
        type.sourceImageToPool = coinImage;
        type.localPoolSize = 5;
        type.fromPosition = from;
        type.toPosition = to;
        type.destinationOffset = {0.0f, 10.0f, 0.0f};
        type.particlesHolder = holder;
        type.tweenEffect = pEffect;
        type.tweenTime = 1.0f;
        effects->particleTypes.push_back(type);
        canvas->SetActive(true);
        runner.Step(); // the start step makes the pools
    }
    int InFlight() const
    {
        // Index 0 is the single type pushed by the constructor; the list is filled by the start
        // step.
        int n = 0;
        for (const auto& particle : effects->listForEachParticleType[0])
            n += particle->tweening ? 1 : 0;
        return n;
    }
    std::size_t Pooled() const { return effects->listForEachParticleType[0].size(); }
};
} // namespace

TEST(CUIEffects, BurstsTopThePoolUpAndFlyOnlyIdleCopies)
{
    for (auto effect : {CUIEffects::Effect::tweenStraight, CUIEffects::Effect::tweenExplosionThanStraight})
    {
        BurstRig rig(effect);
        EXPECT_EQ(rig.Pooled(), 5u);
        EXPECT_EQ(rig.holder->childCount(), 5);
        rig.effects->CallParticleEffect();
        EXPECT_EQ(rig.InFlight(), 5);
        // At 0.2 s of a 1.0 s flight no copy is idle, so the second call must add five: 5 + 5 =
        // 10.
        rig.runner.RunSeconds(0.2f);
        rig.effects->CallParticleEffect();
        EXPECT_EQ(rig.Pooled(), 10u) << "five new copies while the first burst flies";
        EXPECT_EQ(rig.InFlight(), 10);
        rig.runner.RunSeconds(3.0f);
        EXPECT_EQ(rig.InFlight(), 0) << "every copy came back";
        for (const auto& particle : rig.effects->listForEachParticleType[0])
        {
            EXPECT_FALSE(particle->objectToPool->activeSelf());
            EXPECT_NEAR(particle->particleTransform->position().x, 100.0f, 1e-3f) << "back at its start";
        }
        // Now all ten copies are idle and a burst needs five, so the pool must not grow.
        rig.effects->CallParticleEffect();
        EXPECT_EQ(rig.Pooled(), 10u) << "idle copies are reused";
        EXPECT_EQ(rig.InFlight(), 5);
    }
}

TEST(CUIEffects, CopiesLandOnTheTargetWithItsOffset)
{
    BurstRig rig(CUIEffects::Effect::tweenStraight);
    rig.effects->CallParticleEffect();
    const auto particle = rig.effects->listForEachParticleType[0][0];
    // A copy returns to its start on landing, so the end point can't be read afterwards. This
    // keeps the position from the last frame in flight.
    engine::Vector3 last;
    particle->objectToPool->transform(); // keep the copy alive in the check below
    bool arrived = false;
    // Sixty frames of 0.05 s allow 3 s for a 1 s flight; the limit keeps a copy that never lands
    // from hanging the test.
    for (int frame = 0; frame < 60 && !arrived; ++frame)
    {
        rig.runner.Step();
        if (particle->tweening) last = particle->particleTransform->position();
        arrived = !particle->tweening;
    }
    ASSERT_TRUE(arrived);
    // At even speed the 500 units in x take 25 per frame, so a margin of 40 covers the last frame
    // before landing. The expected y is 400 plus the offset of 10.
    EXPECT_NEAR(last.x, 600.0f, 40.0f) << "close to the target just before landing";
    EXPECT_NEAR(last.y, 410.0f, 40.0f);
}

TEST(CUIEffects, NoneEffectTopsUpButLaunchesNothing)
{
    // The five copies made at start stay idle, so the pool keeps its size.
    BurstRig rig(CUIEffects::Effect::none);
    rig.effects->CallParticleEffect();
    rig.runner.Step();
    EXPECT_EQ(rig.InFlight(), 0);
    EXPECT_EQ(rig.Pooled(), 5u);
}

namespace
{
// A preview panel whose drag events turn a separate model. The two arguments set the auto-rotation
// speed and whether the rotation coasts after a drag.
struct RotatorRig
{
    engine::TestRunner runner{0.02f}; // one physics step per frame
    engine::Ref<engine::EventTrigger> trigger;
    engine::Ref<CModelRotator> rotator;
    engine::Ref<engine::GameObject> model;

    explicit RotatorRig(float pAutorotate, bool pCoast)
    {
        model = engine::GameObject::Create("model");
        auto panel = engine::GameObject::Create("preview");
        panel->SetActive(false);
        panel->AddComponent<engine::RectTransform>();
        trigger = panel->AddComponent<engine::EventTrigger>();
        rotator = panel->AddComponent<CModelRotator>();
        rotator->objectToRotate = model;
        rotator->axis1Autorotate = pAutorotate;
        rotator->smoothMoving = pCoast;
        panel->SetActive(true);
        runner.Step(); // the start step binds the trigger
    }
    // The mouse's pointer id: the position must come from the event, not from a touch.
    engine::PointerEventData At(float pX, float pY) const
    {
        engine::PointerEventData data;
        data.pointerId = -1;
        data.position = {pX, pY};
        return data;
    }
};
} // namespace

TEST(CModelRotator, MouseDragTurnsByTheDistanceFromThePressPoint)
{
    RotatorRig rig(0.0f, false);
    auto down = rig.At(200.0f, 100.0f);
    rig.trigger->OnPointerDown(down);
    EXPECT_TRUE(rig.rotator->isDragging);
    auto drag = rig.At(230.0f, 120.0f);
    rig.trigger->OnDrag(drag);
    rig.runner.Step();
    EXPECT_FLOAT_EQ(rig.rotator->axis1.Value, -3.0f) << "-(30 px) x 0.1";
    EXPECT_FALSE(rig.rotator->axis1.MoveDirection);
    rig.runner.Step(); // the physics step turns by it, then the frame without a drag event clears it
    // DeltaAngle gives a signed difference, so an angle reported as 357 degrees still compares as
    // -3.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, rig.model->transform()->eulerAngles().y), -3.0f, 1e-3f);
    EXPECT_EQ(rig.rotator->axis1.Value, 0.0f) << "no drag event this frame";
    // With the value cleared, another physics step must leave the model where it is.
    rig.runner.Step();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, rig.model->transform()->eulerAngles().y), -3.0f, 1e-3f);
    auto end = rig.At(230.0f, 120.0f);
    rig.trigger->OnEndDrag(end);
    EXPECT_FALSE(rig.rotator->isDragging);

    // Passed to the rotator directly, since this event carries no pointer data. A press that was
    // accepted would set isDragging again.
    engine::BaseEventData plain;
    rig.rotator->OnPointerDown(plain); // wrong event kind: reported, nothing else
    EXPECT_FALSE(rig.rotator->isDragging);
}

TEST(CModelRotator, CoastingEndsAtTheAutoRotationSpeedInTheLastDragDirection)
{
    struct Case
    {
        float dragTo;
        float settled;
    };
    // Dragging from 200 to 300 gives -(100 x 0.1) = -10, which settles at -1; dragging to 100
    // gives +10 and settles at +1. The drag chooses the sign, the auto-rotation speed the size.
    for (const Case& c : std::vector<Case>{{300.0f, -1.0f}, {100.0f, 1.0f}})
    {
        RotatorRig rig(1.0f, true);
        EXPECT_TRUE(rig.rotator->axis1.IsAutoRotate);
        auto down = rig.At(200.0f, 0.0f);
        rig.trigger->OnPointerDown(down);
        auto drag = rig.At(c.dragTo, 0.0f);
        rig.trigger->OnDrag(drag);
        rig.runner.Step();
        auto end = rig.At(c.dragTo, 0.0f);
        rig.trigger->OnEndDrag(end);
        // 200 frames of 0.02 s give the coasting 4 s to settle.
        rig.runner.RunFrames(200);
        EXPECT_FLOAT_EQ(rig.rotator->axis1.Value, c.settled) << c.dragTo;
    }
}

TEST(CModelRotator, CoastingSpeedIsCappedAtTheAxisMaximum)
{
    RotatorRig rig(0.0f, true);
    auto down = rig.At(0.0f, 0.0f);
    rig.trigger->OnPointerDown(down);
    auto drag = rig.At(-900.0f, 0.0f);
    rig.trigger->OnDrag(drag);
    rig.runner.Step();
    // The cap doesn't apply while dragging: -(-900 x 0.1) = 90 passes whole. Only the first step
    // after the release brings it down to 30.
    EXPECT_FLOAT_EQ(rig.rotator->axis1.Value, 90.0f);
    auto end = rig.At(-900.0f, 0.0f);
    rig.trigger->OnEndDrag(end);
    rig.runner.Step();
    EXPECT_FLOAT_EQ(rig.rotator->axis1.Value, 30.0f);
    // The speed has to reach zero within 8 s, not merely come near it, as the float comparison
    // allows almost no slack there.
    rig.runner.RunFrames(400);
    EXPECT_FLOAT_EQ(rig.rotator->axis1.Value, 0.0f) << "no auto-rotation: it comes to rest";
}
