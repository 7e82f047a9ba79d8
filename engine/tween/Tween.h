#pragma once
// Tweens: a property of a scene object moved from its current value to a target over a duration, with
// easing, a delay, real or game time, per-step and completion callbacks. A tween ends by itself, by Cancel,
// by cancelling every tween of its object, or when its object is destroyed.
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Easing.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine
{
class CanvasGroup;
class Graphic;
class RectTransform;

namespace detail
{
struct TweenState;
}

/// A running tween; setters chain (`tween::Scale(go, v, 1).SetEase(Ease::OutBack).OnComplete(f)`).
/// A handle to a finished or cancelled tween is harmless: its setters do nothing.
class Tween
{
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> pState) : m_state(std::move(pState)) {}

    /// Curve of the progress (linear by default).
    Tween& SetEase(Ease pEase);
    /// Seconds before the tween starts; the start value is taken when it starts.
    Tween& SetDelay(float pSeconds);
    /// Runs on real time (ignores the time scale and pauses of game time).
    Tween& SetIgnoreTimeScale(bool pIgnore = true);
    /// Called after every step with the eased progress 0..1 applied.
    Tween& OnUpdate(std::function<void(float)> pAction);
    /// Called once after the last step.
    Tween& OnComplete(std::function<void()> pAction);
    /// Ping-pong or restart: -1 repeats without end; the completion runs after the last repeat.
    Tween& SetLoops(int pLoops, bool pPingPong = false);

    /// Stops without the completion callback (the value stays where it is).
    void Cancel();
    /// True until the tween completed or was cancelled.
    bool isAlive() const;
    std::uint64_t id() const;

private:
    std::shared_ptr<detail::TweenState> m_state;
};

namespace tween
{
/// A plain number from pFrom to pTo; pSet gets each value. Owned by pOwner (null: owned by nobody).
Tween Value(const Ref<GameObject>& pOwner, float pFrom, float pTo, float pDuration, std::function<void(float)> pSet);
Tween Value(const Ref<GameObject>& pOwner, Vector3 pFrom, Vector3 pTo, float pDuration,
            std::function<void(Vector3)> pSet);
Tween Value(const Ref<GameObject>& pOwner, Color pFrom, Color pTo, float pDuration, std::function<void(Color)> pSet);
/// Whole numbers, rounded from the eased value.
Tween ValueInt(const Ref<GameObject>& pOwner, int pFrom, int pTo, float pDuration, std::function<void(int)> pSet);

/// Local scale to pTo.
Tween Scale(const Ref<GameObject>& pObject, Vector3 pTo, float pDuration);
/// World position, or local position, to pTo.
Tween Move(const Ref<GameObject>& pObject, Vector3 pTo, float pDuration);
Tween MoveLocal(const Ref<GameObject>& pObject, Vector3 pTo, float pDuration);
/// Local Euler angles (degrees) to pTo, turning the short way per axis.
Tween RotateLocal(const Ref<GameObject>& pObject, Vector3 pTo, float pDuration);
/// A layout rectangle's anchored position to pTo.
Tween AnchoredPosition(const Ref<RectTransform>& pRect, Vector2 pTo, float pDuration);
/// Opacity of a widget (its colour's alpha) or of a canvas group.
Tween Alpha(const Ref<Graphic>& pGraphic, float pTo, float pDuration);
Tween Alpha(const Ref<CanvasGroup>& pGroup, float pTo, float pDuration);
/// The widget's colour (alpha included).
Tween ColorTo(const Ref<Graphic>& pGraphic, Color pTo, float pDuration);

/// Cancels every tween owned by the object (no completion callbacks).
void CancelAll(const Ref<GameObject>& pObject);
/// Cancels the tween with that id.
void Cancel(std::uint64_t pId);
/// True while the object owns a running tween.
bool IsTweening(const Ref<GameObject>& pObject);
/// Running tweens (for tests and statistics).
std::size_t Count();
} // namespace tween
} // namespace engine
