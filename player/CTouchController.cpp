/*
 * Reduces the engine's touch list to the state of one tracked finger. Update clears the results
 * that last a single frame, then hands each touch to a handler chosen by its phase. mLastFingerId
 * names the finger that counts: HandleBegin claims it, the other handlers drop touches with a
 * different id, and HandleEnd or Reset frees it. A moved touch also passes through
 * HandleStationary, so a hold can begin in either phase.
 */
#include "player/CTouchController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

void CTouchController::Init()
{
    // At 320 dpi the scale is 3.2, so a minimumTouchMovement of 1 becomes 3.2 pixels; a reported 0
    // falls back to 1.5.
    const float density = engine::Input::screenDpi();
    // Densities outside what screens report (or none at all) get a typical phone's scale.
    const float scale =
        std::isfinite(density) && density >= 25.0f && density <= 1000.0f ? density * 0.01f : 1.5f;
    mMinimumTouchMovementPx = minimumTouchMovement * scale;
    mTouchData.clear();
    mLastTouchDeltaIntern = engine::Vector2::zero();
}

void CTouchController::Update()
{
    // These two last for one update, while isHold and hasMoved carry over from frame to frame
    // until the touch handlers or Reset change them.
    isTap = false;
    lastTouchDelta = engine::Vector2::zero();
    for (const engine::Touch& touch : engine::Input::touches())
    {
        switch (touch.phase)
        {
        case engine::TouchPhase::Began:
            HandleBegin(touch);
            break;
        case engine::TouchPhase::Moved:
            HandleMoved(touch);
            break;
        case engine::TouchPhase::Stationary:
            HandleStationary(touch);
            break;
        case engine::TouchPhase::Ended:
            HandleEnd(touch, false);
            break;
        case engine::TouchPhase::Canceled:
            HandleEnd(touch, true);
            break;
        }
    }
}

void CTouchController::Reset()
{
    isTap = false;
    isHold = false;
    lastTouchDelta = engine::Vector2::zero();
    lastTouchPosition = engine::Vector2::zero();
    mTouchData.clear();
    mLastFingerId = -1;
    isAnyTouch = false;
    hasMoved = false;
}

void CTouchController::SetProgressiveMovement(bool pValue, engine::AnimationCurve pTouchSensitivityCurve)
{
    mProgressiveMovement = pValue;
    mTouchSensitivityCurve = std::move(pTouchSensitivityCurve);
}

bool CTouchController::IntersectsWithUI(engine::Vector2 pPoint) const
{
    for (const auto& rect : uiObjectsToIgnore)
        if (rect && rect->gameObject()->activeInHierarchy() &&
            engine::RectTransformUtility::RectangleContainsScreenPoint(rect, pPoint))
            return true;
    return false;
}

void CTouchController::HandleBegin(const engine::Touch& pTouch)
{
    // Tracking starts in the Began phase alone, so a second finger, or one that lands on listed
    // UI, stays ignored for its whole touch even if it later slides onto free screen.
    if (mLastFingerId != -1 || IntersectsWithUI(pTouch.position)) return;
    mTouchData[pTouch.fingerId] = TouchInfo{engine::Time::time(), pTouch.position, false};
    mLastFingerId = pTouch.fingerId;
    startPosition = pTouch.position;
    lastTouchPosition = pTouch.position;
    firstTap = false;
    isAnyTouch = true;
    hasMoved = false;
    timeFromStart = 0.0f;
}

float CTouchController::GetProgressiveMultiplic(float pDelta) const
{
    // The drag length is mapped to 0..1 for the curve: 150 pixels give 0.5, and 300 or more give
    // 1. The result is held within 0.05..1, so the curve can damp a drag but neither stop nor
    // amplify it.
    const float t = std::clamp(std::fabs(pDelta), 0.01f, 300.0f) / 300.0f;
    return std::clamp(mTouchSensitivityCurve.Evaluate(t), 0.05f, 1.0f);
}

void CTouchController::HandleMoved(const engine::Touch& pTouch)
{
    if (pTouch.fingerId != mLastFingerId) return;
    const auto found = mTouchData.find(pTouch.fingerId);
    if (found == mTouchData.end()) return;
    TouchInfo& info = found->second;
    // Measured from the start point, not summed along the path. Once set, the flag survives a
    // return to the start, so such a touch no longer ends as a tap.
    if ((pTouch.position - info.startPos).magnitude() > mMinimumTouchMovementPx) hasMoved = true;
    timeFromStart = engine::Time::time() - info.startTime;
    info.hasMoved = true;

    const float dt = std::clamp(pTouch.deltaTime, 0.04f, 0.5f);
    const engine::Vector2 d = pTouch.deltaPosition;
    if (mProgressiveMovement)
        mLastTouchDeltaIntern = {d.y * GetProgressiveMultiplic(d.y), d.x * GetProgressiveMultiplic(d.x)};
    else
    {
        // With a frame of 0.02 s and a touch interval of 0.02 s, dt is raised to 0.04 and the
        // factor is 0.02 / 0.04 / 2.6, about 0.19.
        const float factor = std::clamp(engine::Time::deltaTime() / dt / 2.6f, 0.01f, 10.0f);
        const engine::Vector2 scaled(d.y * factor, d.x * factor);
        // Goes halfway to the new value on each move event: a steady 8 starting from 0 gives 4,
        // then 6, then 7.
        mLastTouchDeltaIntern = mLastTouchDeltaIntern + (scaled - mLastTouchDeltaIntern) * 0.5f;
    }
    lastTouchDelta = mLastTouchDeltaIntern;
    lastTouchPosition = pTouch.position;
    // Runs after hasMoved is updated, so a finger that has just crossed the threshold cannot
    // become a hold here.
    HandleStationary(pTouch);
}

void CTouchController::HandleStationary(const engine::Touch& pTouch)
{
    if (pTouch.fingerId != mLastFingerId || isHold) return;
    const auto found = mTouchData.find(pTouch.fingerId);
    if (found == mTouchData.end()) return;
    lastTouchPosition = pTouch.position;
    timeFromStart = engine::Time::time() - found->second.startTime;
    if (!hasMoved && timeFromStart > holdDelay)
    {
        isHold = true;
        found->second.startPos = pTouch.position;
    }
}

void CTouchController::HandleEnd(const engine::Touch& pTouch, bool pCanceled)
{
    if (pTouch.fingerId != mLastFingerId) return;
    const auto found = mTouchData.find(pTouch.fingerId);
    if (found == mTouchData.end()) return;
    // A touch the system took away was never lifted on purpose: it is no tap.
    if (!hasMoved && !pCanceled)
    {
        // A motionless hold also ends with isTap set; wasHold, copied before isHold is cleared,
        // tells the two apart.
        isTap = true;
        lastTouchPosition = pTouch.position;
    }
    wasHold = isHold;
    mLastFingerId = -1;
    isHold = false;
    mTouchData.erase(found);
    isAnyTouch = !mTouchData.empty();
}
