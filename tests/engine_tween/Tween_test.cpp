/*
 * Checks the easing curves against known values, then runs tweens through a TestRunner whose
 * argument sets the frame length, so an expected value follows from frames times step length. A
 * tween is started on an object or component and moves on as frames run, reporting through
 * callbacks. Those callbacks write to locals by reference, so the locals must stay in scope while
 * frames run. Later tests cover delay, real against scaled time, cancelling, destroyed owners, and
 * a tween started from another's completion.
 */
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(Easing, KnownValuesAtKnownTimes)
{
    struct Case
    {
        Ease ease;
        float t, expected;
    };
    // InOutQuad at 0.25 gives 2 * 0.25 * 0.25 = 0.125, and InCirc at 0.6 gives 1 - sqrt(1 - 0.36)
    // = 0.2. The Back curves may leave the range 0 to 1, but the time may not: in the last two
    // rows 1.5 counts as 1 and -1 as 0.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f}, {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutBack, 0.5f, 1.08770f},   {Ease::InBack, 0.5f, -0.08770f},   {Ease::OutBounce, 1.0f, 1.0f},
        {Ease::Linear, 1.5f, 1.0f},        {Ease::InQuad, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
    // Walks the enum by number, relying on values without gaps from 0 to OutElastic; an ease
    // placed after OutElastic would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e)
    {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
}

TEST(Tween, ScaleReachesTheTargetAndCompletesOnce)
{
    TestRunner runner(0.1f);
    Ref<GameObject> go = GameObject::Create("box");
    int completions = 0;
    std::vector<float> steps;
    tween::Scale(go, Vector3(3, 3, 3), 1.0f).OnUpdate([&](float p) { steps.push_back(p); }).OnComplete([&] { ++completions; });
    runner.RunFrames(5);
    // The scale runs from 1 to 3, so half of the second gives 2.
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f) << "halfway after 0.5 s";
    runner.RunFrames(10);
    // Compared exactly, so the last step must land on the target itself without rounding error.
    EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(completions, 1);
    // Of the 15 frames the first 10 fill the second; the other five must add neither an update nor
    // a completion.
    EXPECT_EQ(steps.size(), 10u);
    EXPECT_FALSE(tween::IsTweening(go));
}

TEST(Tween, DelayEasingAndUnscaledTime)
{
    TestRunner runner(0.1f);
    Ref<GameObject> go = GameObject::Create("box");
    float value = -1.0f;
    tween::Value(go, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetDelay(0.5f).SetEase(Ease::InQuad);
    runner.RunFrames(4);
    // The callback is not run during the delay; had it reported the start value, this would be 0.
    EXPECT_EQ(value, -1.0f) << "still waiting";
    runner.RunFrames(6); // 0.5 s into the tween
    // Ten frames make 1 s, of which 0.5 s was delay. InQuad at 0.5 gives 0.25, and a quarter of
    // the way from 0 to 10 is 2.5.
    EXPECT_NEAR(value, 2.5f, 1e-3f);

    Time::SetTimeScale(0.0f);
    float scaled = 0.0f, real = 0.0f;
    tween::Value(go, 0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    tween::Value(go, 0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).SetIgnoreTimeScale();
    runner.RunFrames(5);
    EXPECT_EQ(scaled, 0.0f) << "game time stands still";
    EXPECT_FLOAT_EQ(real, 1.0f) << "real time goes on";
    Time::SetTimeScale(1.0f);
}

TEST(Tween, WidgetAlphaColourAndAnchoredPosition)
{
    TestRunner runner(0.25f);
    Ref<GameObject> go = GameObject::Create("widget");
    auto rt = go->AddComponent<RectTransform>();
    auto image = go->AddComponent<Image>();
    auto group = go->AddComponent<CanvasGroup>();
    image->color = Color(1, 0, 0, 1);
    tween::Alpha(image.As<Graphic>(), 0.0f, 1.0f);
    tween::Alpha(group, 0.5f, 0.5f);
    tween::AnchoredPosition(rt, Vector2(100, 40), 1.0f);
    // Two frames of 0.25 s bring the one-second tweens halfway and finish the half-second one on
    // the group.
    runner.RunFrames(2);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(image->color.r, 1.0f) << "only the opacity changes";
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_NEAR(rt->anchoredPosition().x, 50.0f, 1e-3f);
    tween::ColorTo(image.As<Graphic>(), Color(0, 0, 1, 1), 0.5f);
    runner.RunFrames(2);
    // The opacity tween on the same image is still in its last half second here, so the check
    // keeps to the blue channel.
    EXPECT_NEAR(image->color.b, 1.0f, 1e-4f);
}

TEST(Tween, CancelAllAndDestroyedOwnersStopQuietly)
{
    TestRunner runner(0.1f);
    Ref<GameObject> a = GameObject::Create("a");
    Ref<GameObject> b = GameObject::Create("b");
    bool completed = false;
    tween::Scale(a, Vector3(2, 2, 2), 1.0f).OnComplete([&] { completed = true; });
    tween::MoveLocal(a, Vector3(5, 0, 0), 1.0f);
    tween::Scale(b, Vector3(2, 2, 2), 1.0f);
    runner.RunFrames(2);
    tween::CancelAll(a);
    // Read after the cancel, when the scale is partway to its target. The 20 frames below last 2
    // s, longer than the tweens, so one that was still running would show up as a change.
    const Vector3 held = a->transform()->localScale();
    Object::Destroy(b);
    runner.RunFrames(20);
    EXPECT_EQ(a->transform()->localScale(), held);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tween::Count(), 0u);
}

TEST(Tween, PingPongLoopsAndChainedTweens)
{
    TestRunner runner(0.25f);
    Ref<GameObject> go = GameObject::Create("pulse");
    std::vector<float> values;
    // A loop counts one pass, so two loops with ping-pong mean once up and once back: 0.5, 1, 0.5,
    // 0 over four frames. Completion comes only after the second pass and starts a tween one frame
    // long, which adds the single 6.
    tween::Value(go, 0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); }).SetLoops(2, true).OnComplete([&] {
        tween::Value(go, 5.0f, 6.0f, 0.25f, [&](float v) { values.push_back(v); });
    });
    runner.RunFrames(6);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f, 6.0f}));
}
