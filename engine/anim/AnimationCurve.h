#pragma once
// A curve of keyframes with tangents, evaluated by cubic Hermite segments (roll-off curves, easing, head bob).
#include <vector>

namespace engine
{
/// What a curve answers outside its first and last key.
enum class WrapMode
{
    Once,         ///< Holds the end value (same as Clamp for evaluation).
    Loop,         ///< Repeats the curve.
    PingPong,     ///< Runs the curve forward and back.
    Default,      ///< Same as Clamp.
    ClampForever, ///< Holds the end value.
    Clamp
};

/// One key: the value at a time and the slopes into and out of it.
struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float pTime, float pValue) : time(pTime), value(pValue) {}
    constexpr Keyframe(float pTime, float pValue, float pInTangent, float pOutTangent)
        : time(pTime), value(pValue), inTangent(pInTangent), outTangent(pOutTangent)
    {
    }
    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve
{
public:
    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> pKeys);

    /// A straight line from (pTimeStart, pValueStart) to (pTimeEnd, pValueEnd).
    static AnimationCurve Linear(float pTimeStart, float pValueStart, float pTimeEnd, float pValueEnd);
    /// An S-shaped curve with flat ends between the two points.
    static AnimationCurve EaseInOut(float pTimeStart, float pValueStart, float pTimeEnd, float pValueEnd);
    /// A flat line at pValue between the two times.
    static AnimationCurve Constant(float pTimeStart, float pTimeEnd, float pValue);

    /// The curve's value at pTime; 0 for a curve without keys, the key's value for a single key.
    float Evaluate(float pTime) const;

    /// Inserts a key and answers its index; -1 when a key at that time exists already.
    int AddKey(Keyframe pKey);
    int AddKey(float pTime, float pValue) { return AddKey(Keyframe(pTime, pValue)); }
    /// Replaces the key at pIndex (re-sorting); answers its new index, -1 when out of range or taken.
    int MoveKey(int pIndex, Keyframe pKey);
    /// Removes the key at pIndex; out-of-range indexes are ignored.
    void RemoveKey(int pIndex);

    const std::vector<Keyframe>& keys() const { return m_keys; }
    void SetKeys(std::vector<Keyframe> pKeys);
    int length() const { return static_cast<int>(m_keys.size()); }
    const Keyframe& operator[](int pIndex) const { return m_keys.at(static_cast<std::size_t>(pIndex)); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    friend bool operator==(const AnimationCurve& pA, const AnimationCurve& pB)
    {
        return pA.m_keys == pB.m_keys && pA.preWrapMode == pB.preWrapMode && pA.postWrapMode == pB.postWrapMode;
    }

private:
    float EvaluateInside(float pTime) const;
    std::vector<Keyframe> m_keys;
};
} // namespace engine
