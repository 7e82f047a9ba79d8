#pragma once

#include <map>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vector.h"
#include "engine/input/Touch.h"
#include "engine/scene/Ref.h"

namespace engine
{
class RectTransform;
}

/// Tracks one finger on the free part of the screen: a tap (lifted without moving), a hold (kept still
/// longer than holdDelay), whether it moved, how long it has been down, and this frame's look delta.
class CTouchController
{
public:
    /// A tracked touch's start.
    struct TouchInfo
    {
        float startTime = 0.0f;
        /// Moved to the finger when a hold starts: later movement counts from there.
        engine::Vector2 startPos;
        bool hasMoved = false;
    };

    /// Seconds a still finger needs to become a hold.
    float holdDelay = 1.0f;
    /// Movement threshold before the screen density scale.
    float minimumTouchMovement = 1.0f;
    /// A touch that begins inside one of these while it is active is not tracked.
    std::vector<engine::Ref<engine::RectTransform>> uiObjectsToIgnore;

    /// The threshold in pixels; the look's smoothing state is cleared.
    void Init();
    /// One update per frame.
    void Update();
    /// Clears tap, hold and this frame's look, and lets go of the tracked finger: a finger lifted while the
    /// tracker was not updated (a pause) would otherwise block every later touch.
    void Reset();
    void SetProgressiveMovement(bool pValue, engine::AnimationCurve pTouchSensitivityCurve);

    bool isTap = false;
    bool isHold = false;
    bool wasHold = false;
    bool isAnyTouch = false;
    bool hasMoved = false;
    engine::Vector2 startPosition;
    engine::Vector2 lastTouchPosition;
    /// This frame's look delta with the axes swapped: x the vertical motion, y the horizontal.
    engine::Vector2 lastTouchDelta;
    /// Seconds since the tracked touch began, up to its last moved or stationary event.
    float timeFromStart = 0.0f;
    /// Set by the hand when it used the one delayed tap of this touch.
    bool firstTap = false;

    float minimumTouchMovementPx() const { return mMinimumTouchMovementPx; }
    int lastFingerid() const { return mLastFingerId; }

private:
    void HandleBegin(const engine::Touch& pTouch);
    void HandleMoved(const engine::Touch& pTouch);
    void HandleStationary(const engine::Touch& pTouch);
    void HandleEnd(const engine::Touch& pTouch, bool pCanceled);
    bool IntersectsWithUI(engine::Vector2 pPoint) const;
    float GetProgressiveMultiplic(float pDelta) const;

    std::map<int, TouchInfo> mTouchData;
    float mMinimumTouchMovementPx = 1.5f;
    engine::Vector2 mLastTouchDeltaIntern;
    int mLastFingerId = -1;
    bool mProgressiveMovement = false;
    engine::AnimationCurve mTouchSensitivityCurve;
};
