/*
 * Keeps keyframes sorted by time and blends between neighbouring ones with cubic Hermite segments.
 * The factories and editing methods maintain that order, which the binary searches in AddKey and
 * EvaluateInside rely on. Evaluate answers the trivial curves itself, folds a time outside the
 * keys back into their range by the wrap mode of that side, and passes the result to
 * EvaluateInside.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
bool ByTime(const Keyframe& pA, const Keyframe& pB) { return pA.time < pB.time; }

float Wrap(float pTime, float pStart, float pEnd, WrapMode pMode)
{
    const float span = pEnd - pStart;
    // Keys that share one time leave no span, and fmod by 0 would give NaN.
    if (span <= 0.0f)
        return pStart;
    switch (pMode)
    {
    case WrapMode::Loop: {
        // fmod keeps the sign of its first argument, hence the correction below. For keys from 1
        // to 3, time 6 gives 1 and lands on 2; time 0 gives -1, corrected to 1, and also lands on
        // 2.
        float t = std::fmod(pTime - pStart, span);
        if (t < 0.0f)
            t += span;
        return pStart + t;
    }
    case WrapMode::PingPong: {
        // The period is there and back, twice the span. For keys from 0 to 2, time 3 is on the way
        // back and maps to 4 - 3 = 1.
        float t = std::fmod(pTime - pStart, 2.0f * span);
        if (t < 0.0f)
            t += 2.0f * span;
        return pStart + (t <= span ? t : 2.0f * span - t);
    }
    default:
        return std::clamp(pTime, pStart, pEnd);
    }
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> pKeys) { SetKeys(std::move(pKeys)); }

AnimationCurve AnimationCurve::Linear(float pTimeStart, float pValueStart, float pTimeEnd, float pValueEnd)
{
    // Equal times would divide by zero in the slope, so the start value alone remains.
    if (pTimeStart == pTimeEnd)
        return AnimationCurve({Keyframe(pTimeStart, pValueStart)});
    const float slope = (pValueEnd - pValueStart) / (pTimeEnd - pTimeStart);
    // With the slope on both inner tangents the cubic reduces to a straight line: from (0, 0) to
    // (2, 4) the slope is 2 and time 1 gives 2.
    return AnimationCurve({Keyframe(pTimeStart, pValueStart, 0.0f, slope), Keyframe(pTimeEnd, pValueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float pTimeStart, float pValueStart, float pTimeEnd, float pValueEnd)
{
    if (pTimeStart == pTimeEnd)
        return AnimationCurve({Keyframe(pTimeStart, pValueStart)});
    // Tangents left at 0 flatten both ends: going from 0 to 1, a quarter of the way gives 0.15625.
    return AnimationCurve({Keyframe(pTimeStart, pValueStart), Keyframe(pTimeEnd, pValueEnd)});
}

AnimationCurve AnimationCurve::Constant(float pTimeStart, float pTimeEnd, float pValue)
{
    return AnimationCurve({Keyframe(pTimeStart, pValue), Keyframe(pTimeEnd, pValue)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> pKeys)
{
    // Keys with equal times are kept here, in the order given, unlike in AddKey. At that shared
    // time the last of them supplies the value, which makes a jump.
    std::stable_sort(pKeys.begin(), pKeys.end(), ByTime);
    m_keys = std::move(pKeys);
}

int AnimationCurve::AddKey(Keyframe pKey)
{
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), pKey, ByTime);
    if (at != m_keys.end() && at->time == pKey.time)
        return -1;
    const auto index = at - m_keys.begin();
    m_keys.insert(at, pKey);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int pIndex, Keyframe pKey)
{
    if (pIndex < 0 || pIndex >= length())
        return -1;
    // The check for a taken time runs before the erase, so a refused move leaves the curve
    // unchanged. The key's own time is allowed.
    for (int i = 0; i < length(); ++i)
        if (i != pIndex && m_keys[static_cast<std::size_t>(i)].time == pKey.time)
            return -1;
    m_keys.erase(m_keys.begin() + pIndex);
    // The index may change: with keys at 0, 1 and 2, moving key 0 to time 1.5 answers 1.
    return AddKey(pKey);
}

void AnimationCurve::RemoveKey(int pIndex)
{
    if (pIndex >= 0 && pIndex < length())
        m_keys.erase(m_keys.begin() + pIndex);
}

float AnimationCurve::Evaluate(float pTime) const
{
    if (m_keys.empty())
        return 0.0f;
    if (m_keys.size() == 1)
        return m_keys.front().value;
    const float start = m_keys.front().time;
    const float end = m_keys.back().time;
    // The end times themselves are not wrapped: with Loop and keys from 0 to 2, time 2 gives the
    // last key's value but time 4 the first's.
    if (pTime < start)
        pTime = Wrap(pTime, start, end, preWrapMode);
    else if (pTime > end)
        pTime = Wrap(pTime, start, end, postWrapMode);
    return EvaluateInside(pTime);
}

float AnimationCurve::EvaluateInside(float pTime) const
{
    // Finds the first key strictly later than pTime, so dt below is above 0 even when keys share a
    // time.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), pTime,
                                       [](float pT, const Keyframe& pKey) { return pT < pKey.time; });
    if (next == m_keys.begin())
        return m_keys.front().value;
    if (next == m_keys.end())
        return m_keys.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    // An infinite tangent makes a step: the value holds until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value;
    const float t = (pTime - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time while t runs from 0 to 1, so dt scales them to the
    // segment.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}
} // namespace engine
