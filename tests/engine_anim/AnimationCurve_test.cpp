/*
 * Checks keyframe curves from both sides: the values read between and beyond the keys, and the
 * order of the keys after they are added, moved or removed. Each table row has its own curve, so
 * no row depends on another.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, EvaluatesKnownCurvesAtKnownTimes)
{
    struct Case
    {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // The ease follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. An infinite outgoing
    // tangent makes a step, so at 0.9 the value is still that of the first key.
    const Case cases[] = {
        {"empty curve", AnimationCurve(), 3.0f, 0.0f},
        {"single key everywhere", AnimationCurve({Keyframe(1.0f, 7.0f)}), -5.0f, 7.0f},
        {"linear midpoint", AnimationCurve::Linear(0, 0, 2, 10), 1.0f, 5.0f},
        {"linear quarter", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear at end key", AnimationCurve::Linear(0, 0, 2, 10), 2.0f, 10.0f},
        {"ease midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter is smoothstep", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"clamped before start", AnimationCurve::Linear(1, 2, 3, 6), 0.0f, 2.0f},
        {"clamped after end", AnimationCurve::Linear(1, 2, 3, 6), 9.0f, 6.0f},
        {"constant", AnimationCurve::Constant(0, 5, 0.3f), 2.0f, 0.3f},
        {"infinite tangent holds the value",
         AnimationCurve({Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 5)}), 0.9f, 1.0f},
        {"keys given out of order are sorted", AnimationCurve({Keyframe(2, 10, 5, 5), Keyframe(0, 0, 5, 5)}), 1.0f,
         5.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, WrapModesRepeatOrMirrorOutsideTheKeys)
{
    struct Case
    {
        WrapMode mode;
        float time;
        float expected;
    };
    // With keys from 0 to 1, Loop takes the fraction, so 2.5 and -0.5 both read at 0.5. PingPong
    // runs back on odd passes: 1.25 reads at 0.75 and gives 7.5.
    const Case cases[] = {
        {WrapMode::Loop, 2.5f, 5.0f},      {WrapMode::Loop, -0.5f, 5.0f},    {WrapMode::PingPong, 2.5f, 5.0f},
        {WrapMode::PingPong, 1.5f, 5.0f},  {WrapMode::PingPong, 1.25f, 7.5f}, {WrapMode::Clamp, 1.5f, 10.0f},
        {WrapMode::ClampForever, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 10);
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
}

TEST(AnimationCurve, KeyEditingKeepsTimesUniqueAndSorted)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 1.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1) << "a second key at the same time is refused";
    // Moving the key from 0 to 2 carries it past the one at 1, so its index changes to 1 and index
    // 0 now names the other key.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 4.0f)), 1);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 4.0f)), -1) << "moving onto another key's time is refused";
    EXPECT_FLOAT_EQ(curve[0].time, 1.0f);
    // An index out of range is ignored; the next call removes the key at 1 and leaves (2, 4),
    // which holds at every time.
    curve.RemoveKey(5);
    curve.RemoveKey(0);
    ASSERT_EQ(curve.length(), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 4.0f);
}
