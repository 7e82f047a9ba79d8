/*
 * Shapes a progress value by a formula chosen through a switch; it keeps no state, so the same
 * input gives the same output. The input is clamped first and each formula then works on 0..1
 * alone, with the bounce curve split out into a helper of four parabolas.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Each arc is a parabola of the same steepness whose inner ends touch 1: 7.5625 is 2.75 squared,
// so the first reaches 1 at t = 1/2.75, and the second, 0.5/2.75 either side of its middle, gives
// 0.25 + 0.75 = 1.
float OutBounce(float t)
{
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f)
    {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f)
    {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
} // namespace

float Evaluate(Ease pEase, float pT)
{
    // Without the clamp the circle curves would take the root of a negative number past 1.
    const float t = std::clamp(pT, 0.0f, 1.0f);
    switch (pEase)
    {
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * (1.0f - t) * (1.0f - t) * (1.0f - t);
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * kPi));
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                        : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    case Ease::InExpo:
        // The power is still 1/1024 at 0, so the start is set to 0 exactly.
        return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t == 0.0f || t == 1.0f)
            return t;
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InBack:
        // Dips below 0 early on: at t = 0.5 it is about -0.088.
        return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InOutBack: {
        const float s = kBack * 1.525f;
        if (t < 0.5f)
            return 0.5f * (4.0f * t * t * ((s + 1.0f) * 2.0f * t - s));
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::OutElastic:
        if (t == 0.0f || t == 1.0f)
            return t;
        return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * (2.0f * kPi) / 0.3f) + 1.0f;
    case Ease::Punch:
        // Out and back: 0 at both ends, a damped swing between.
        if (t == 0.0f || t == 1.0f)
            return 0.0f;
        // Three half waves, up, down, up, fading to 0: at t = 1/6 the value is 5/6.
        return std::sin(t * kPi * 3.0f) * (1.0f - t);
    case Ease::Linear:
    default:
        return t;
    }
}
} // namespace engine
