/*
 * Runs timed changes of values and properties once per frame. A factory builds a shared state with
 * a begin and an apply closure and puts it in the one system's list; the returned handle adjusts
 * that same state. Each update steps the states through delay, begin, eased apply, loops and
 * completion. Cancelling only clears the alive flag, and finished entries leave the list after the
 * pass, which lets callbacks start or cancel tweens while it runs.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace engine
{
namespace detail
{
struct TweenState
{
    std::uint64_t id = 0;
    Ref<GameObject> owner;
    // Tells a tween started without an owner, which runs on, from one whose owner has since been
    // destroyed, which ends.
    bool owned = false;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool started = false;
    bool alive = true;
    int loops = 1;
    int loopsDone = 0;
    bool pingPong = false;
    bool forward = true;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};
} // namespace detail

namespace
{
using detail::TweenState;

class TweenSystem final : public ISystem
{
public:
    std::vector<std::shared_ptr<TweenState>> tweens;
    std::uint64_t lastId = 0;

    void Update() override
    {
        // Fixed before the loop, so a tween started by a callback waits for the next frame.
        const std::size_t count = tweens.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            // A copy of the pointer, since a callback that starts a tween may make the vector
            // reallocate.
            const std::shared_ptr<TweenState> t = tweens[i];
            if (!t->alive)
                continue;
            try
            {
                Step(*t);
            }
            catch (const std::exception& e)
            {
                t->alive = false;
                log::Error(std::string("Tween failed: ") + e.what(), t->owner ? t->owner->name() : std::string());
            }
        }
        std::erase_if(tweens, [](const std::shared_ptr<TweenState>& t) { return !t->alive; });
    }

    static void Step(TweenState& t)
    {
        if (t.owned && !t.owner)
        {
            t.alive = false;
            return;
        }
        float dt = t.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (t.delay > 0.0f)
        {
            // Time left over after the delay goes into the first step: delay 0.1 at 0.04 per frame
            // leaves 0.02 on the third frame.
            t.delay -= dt;
            if (t.delay > 0.0f)
                return;
            dt = -t.delay;
            t.delay = 0.0f;
        }
        if (!t.started)
        {
            // begin runs once, after the delay, so start values are read then and not again on
            // later loops.
            t.started = true;
            if (t.begin)
                t.begin();
        }
        t.elapsed += dt;
        const float progress = t.duration > 0.0f ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
        // On the way back the curve itself is run in reverse, from 1 to 0.
        const float eased = Evaluate(t.ease, t.forward ? progress : 1.0f - progress);
        if (t.apply)
            t.apply(eased);
        if (t.onUpdate)
            t.onUpdate(eased);
        // A callback may have cancelled the tween just now; then neither loops nor onComplete
        // follow.
        if (progress < 1.0f || !t.alive)
            return;
        ++t.loopsDone;
        if (t.loops < 0 || t.loopsDone < t.loops)
        {
            // Keeps the overshoot so looping does not drift: duration 1 at 1.05 goes on from 0.05.
            // One step counts as one pass, however long the frame.
            t.elapsed = t.duration > 0.0f ? std::fmod(t.elapsed, t.duration) : 0.0f;
            if (t.pingPong)
                t.forward = !t.forward;
            return;
        }
        // Cleared first, so onComplete already sees the tween as finished.
        t.alive = false;
        if (t.onComplete)
            t.onComplete();
    }
};

TweenSystem& System()
{
    static TweenSystem system;
    static bool hooked = false;
    if (!hooked)
    {
        hooked = true;
        AddResetHook([] { System().tweens.clear(); });
    }
    // Checked on each access, so the system is entered again should the loop have dropped it.
    if (!FrameLoop::IsRegistered(&system))
        FrameLoop::RegisterSystem(&system, SystemOrder::kTween);
    return system;
}

Tween Start(const Ref<GameObject>& pOwner, float pDuration, std::function<void()> pBegin,
            std::function<void(float)> pApply)
{
    auto state = std::make_shared<TweenState>();
    TweenSystem& system = System();
    // Ids start at 1 and go on after a reset; 0 is left for an empty handle.
    state->id = ++system.lastId;
    state->owner = pOwner;
    state->owned = static_cast<bool>(pOwner);
    state->duration = std::max(0.0f, pDuration);
    state->begin = std::move(pBegin);
    state->apply = std::move(pApply);
    system.tweens.push_back(state);
    return Tween(state);
}

// pT is not clamped, so overshooting curves go past the end value.
Vector3 LerpV(Vector3 pA, Vector3 pB, float pT) { return pA + (pB - pA) * pT; }
} // namespace

// Like the other setters this does nothing on an empty handle, so a chain also works on the
// Tween() returned for a null target.
Tween& Tween::SetEase(Ease pEase)
{
    if (m_state)
        m_state->ease = pEase;
    return *this;
}
Tween& Tween::SetDelay(float pSeconds)
{
    // A delay set while the tween runs pauses it for that long.
    if (m_state)
        m_state->delay = std::max(0.0f, pSeconds);
    return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool pIgnore)
{
    if (m_state)
        m_state->unscaled = pIgnore;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void(float)> pAction)
{
    if (m_state)
        m_state->onUpdate = std::move(pAction);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> pAction)
{
    if (m_state)
        m_state->onComplete = std::move(pAction);
    return *this;
}
Tween& Tween::SetLoops(int pLoops, bool pPingPong)
{
    if (m_state)
    {
        // With ping-pong each direction is one pass, so there and back takes 2.
        m_state->loops = pLoops == 0 ? 1 : pLoops;
        m_state->pingPong = pPingPong;
    }
    return *this;
}
void Tween::Cancel()
{
    // The value stays where it is and onComplete is not called.
    if (m_state)
        m_state->alive = false;
}
bool Tween::isAlive() const { return m_state && m_state->alive; }
std::uint64_t Tween::id() const { return m_state ? m_state->id : 0; }

namespace tween
{
namespace
{
float Lerp(float a, float b, float e) { return a + (b - a) * e; }
Vector2 Lerp(Vector2 a, Vector2 b, float e) { return a + (b - a) * e; }
Vector3 Lerp(Vector3 a, Vector3 b, float e) { return LerpV(a, b, e); }
Color Lerp(Color a, Color b, float e)
{
    return Color(a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e);
}

template <class V> Tween ValueTween(const Ref<GameObject>& pOwner, V pFrom, V pTo, float pDuration,
                                    std::function<void(V)> pSet)
{
    return Start(pOwner, pDuration, nullptr, [=](float e) {
        if (pSet)
            pSet(Lerp(pFrom, pTo, e));
    });
}

// A tween of one property of pTarget from its value when the tween starts to pTo.
template <class T, class V, class Get, class Set>
Tween PropertyTween(const Ref<T>& pTarget, const Ref<GameObject>& pOwner, V pTo, float pDuration, Get pGet, Set pSet)
{
    if (!pTarget)
        return Tween();
    // The two closures hold separate copies of their captures; the shared value carries the start
    // value from begin to apply.
    auto from = std::make_shared<V>();
    Ref<T> target = pTarget;
    return Start(
        pOwner, pDuration, [=] { *from = pGet(*target); },
        [=](float e) {
            // A component can be gone while its game object, the owner, still lives.
            if (target)
                pSet(*target, Lerp(*from, pTo, e));
        });
}

// A tween of one transform property from its value at the start to pTo.
Tween TransformTween(const Ref<GameObject>& pObject, Vector3 pTo, float pDuration, Vector3 (Transform::*pGet)() const,
                     void (Transform::*pSet)(Vector3))
{
    return PropertyTween(
        pObject, pObject, pTo, pDuration, [=](GameObject& o) { return (o.transform().Get()->*pGet)(); },
        [=](GameObject& o, Vector3 v) { (o.transform().Get()->*pSet)(v); });
}
} // namespace

Tween Value(const Ref<GameObject>& pOwner, float pFrom, float pTo, float pDuration, std::function<void(float)> pSet)
{
    return ValueTween(pOwner, pFrom, pTo, pDuration, std::move(pSet));
}

Tween Value(const Ref<GameObject>& pOwner, Vector3 pFrom, Vector3 pTo, float pDuration, std::function<void(Vector3)> pSet)
{
    return ValueTween(pOwner, pFrom, pTo, pDuration, std::move(pSet));
}

Tween Value(const Ref<GameObject>& pOwner, Color pFrom, Color pTo, float pDuration, std::function<void(Color)> pSet)
{
    return ValueTween(pOwner, pFrom, pTo, pDuration, std::move(pSet));
}

Tween ValueInt(const Ref<GameObject>& pOwner, int pFrom, int pTo, float pDuration, std::function<void(int)> pSet)
{
    return Start(pOwner, pDuration, nullptr, [=](float e) {
        // Rounds to nearest instead of cutting: 0 to 10 at 0.25 is 2.5 and gives 3.
        if (pSet)
            pSet(static_cast<int>(std::lround(static_cast<float>(pFrom) + static_cast<float>(pTo - pFrom) * e)));
    });
}

Tween Scale(const Ref<GameObject>& pObject, Vector3 pTo, float pDuration)
{
    return TransformTween(pObject, pTo, pDuration, &Transform::localScale, &Transform::SetLocalScale);
}

Tween Move(const Ref<GameObject>& pObject, Vector3 pTo, float pDuration)
{
    // Written as a world position each frame, so the goal stays put even when the parent moves.
    return TransformTween(pObject, pTo, pDuration, &Transform::position, &Transform::SetPosition);
}

Tween MoveLocal(const Ref<GameObject>& pObject, Vector3 pTo, float pDuration)
{
    return TransformTween(pObject, pTo, pDuration, &Transform::localPosition, &Transform::SetLocalPosition);
}

Tween RotateLocal(const Ref<GameObject>& pObject, Vector3 pTo, float pDuration)
{
    if (!pObject)
        return Tween();
    auto from = std::make_shared<Vector3>();
    Ref<GameObject> object = pObject;
    return Start(
        pObject, pDuration, [=] { *from = object->transform()->localEulerAngles(); },
        [=](float e) {
            const Vector3 f = *from;
            // DeltaAngle takes the short way round: from 350 to 10 is +20, so the angle runs up to
            // 370, not back through 180.
            object->transform()->SetLocalEulerAngles(Vector3(f.x + Mathf::DeltaAngle(f.x, pTo.x) * e,
                                                             f.y + Mathf::DeltaAngle(f.y, pTo.y) * e,
                                                             f.z + Mathf::DeltaAngle(f.z, pTo.z) * e));
        });
}

Tween AnchoredPosition(const Ref<RectTransform>& pRect, Vector2 pTo, float pDuration)
{
    // The owner is looked up before PropertyTween tests the target, hence the null check here.
    return PropertyTween(
        pRect, pRect ? pRect->gameObject() : Ref<GameObject>(), pTo, pDuration,
        [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

Tween Alpha(const Ref<Graphic>& pGraphic, float pTo, float pDuration)
{
    return PropertyTween(
        pGraphic, pGraphic ? pGraphic->gameObject() : Ref<GameObject>(), pTo, pDuration,
        [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; });
}

Tween Alpha(const Ref<CanvasGroup>& pGroup, float pTo, float pDuration)
{
    return PropertyTween(
        pGroup, pGroup ? pGroup->gameObject() : Ref<GameObject>(), pTo, pDuration,
        [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween ColorTo(const Ref<Graphic>& pGraphic, Color pTo, float pDuration)
{
    // Writes alpha as well; with an Alpha tween running on the same graphic, the one started later
    // wins each frame.
    return PropertyTween(
        pGraphic, pGraphic ? pGraphic->gameObject() : Ref<GameObject>(), pTo, pDuration,
        [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
}

void CancelAll(const Ref<GameObject>& pObject)
{
    // Reaches tweens of components too, as those are owned by their game object.
    for (const auto& t : System().tweens)
        if (t->owned && t->owner == pObject)
            t->alive = false;
}

void Cancel(std::uint64_t pId)
{
    for (const auto& t : System().tweens)
        if (t->id == pId)
            t->alive = false;
}

bool IsTweening(const Ref<GameObject>& pObject)
{
    for (const auto& t : System().tweens)
        if (t->alive && t->owned && t->owner == pObject)
            return true;
    return false;
}

std::size_t Count()
{
    std::size_t n = 0;
    // Cancelled entries stay in the list until the next update, so they are skipped.
    for (const auto& t : System().tweens)
        n += t->alive ? 1 : 0;
    return n;
}
} // namespace tween
} // namespace engine
