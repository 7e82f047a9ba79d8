#pragma once
// Easing curves: a progress 0..1 in, a shaped progress out (0 at 0 and 1 at 1; back and elastic overshoot).
namespace engine
{
enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InCirc,
    OutCirc,
    InOutCirc,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
    Punch
};

/// The curve's value at progress pT (clamped to 0..1).
float Evaluate(Ease pEase, float pT);
} // namespace engine
