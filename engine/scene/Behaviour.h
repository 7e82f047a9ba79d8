#pragma once
// Base of every scripted component: lifecycle callbacks, the enabled flag, routines and delayed calls.
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Collision;
class Collider;
class ControllerColliderHit;

class Behaviour : public Component
{
public:
    Behaviour() = default;
    /// Copies the enabled flag and the derived values; lifecycle state, routines and invokes start afresh.
    Behaviour(const Behaviour& pOther);
    ~Behaviour() override;

    /// The component's own switch; OnEnable/OnDisable follow it together with the object's activity.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool pEnabled);
    /// Enabled, and its object active in the hierarchy (and not yet released).
    bool isActiveAndEnabled() const;

    // --- Routines
    // -------------------------------------------------------------------------------------------
    /// Starts a routine owned by this behaviour; its first step runs inside this call. Refused (with a
    /// warning) unless the behaviour is active and enabled. It ends with the behaviour's disable, its
    /// object's deactivation or destruction.
    RoutineHandle StartRoutine(Routine pRoutine);
    /// Ends one routine of this behaviour (a running one ends when it next suspends).
    void StopRoutine(const RoutineHandle& pHandle);
    /// Ends every routine of this behaviour.
    void StopAllRoutines();

    // --- Delayed calls (scaled time; they end with deactivation or destruction, not with disable)
    // -----------
    /// Calls `pAction` once after `pDelay` seconds (in the first frame that reaches it, after Update).
    void Invoke(std::function<void()> pAction, float pDelay);
    /// Same, keyed by a method name for CancelInvoke/IsInvoking by name.
    void Invoke(std::string_view pMethodName, std::function<void()> pAction, float pDelay);
    /// Calls `pAction` after `pDelay` seconds, then every `pRate` seconds (at most once per frame when
    /// `pRate` is 0 or less).
    void InvokeRepeating(std::function<void()> pAction, float pDelay, float pRate);
    void InvokeRepeating(std::string_view pMethodName, std::function<void()> pAction, float pDelay,
                         float pRate);
    /// Cancels every pending delayed call of this behaviour.
    void CancelInvoke();
    /// Cancels the delayed calls with this method name.
    void CancelInvoke(std::string_view pMethodName);
    /// True when any delayed call is pending.
    bool IsInvoking() const;
    /// True when a delayed call with this method name is pending.
    bool IsInvoking(std::string_view pMethodName) const;

    // --- Lifecycle (override what you need) --------------------------------------------------------------
    /// Once, when the component first exists on an active object (after its builder has finished).
    virtual void Awake() {}
    /// Each time the component becomes enabled and active.
    virtual void OnEnable() {}
    /// Once, before the first Update (in the frame after the component was added or enabled first).
    virtual void Start() {}
    // The empty defaults of the three per-frame calls note that this behaviour does not take the call, so
    // the frame loop stops making it (most behaviours - renderers, colliders - take none). An override
    // must not call them.
    /// Each fixed step (fixedDeltaTime), before the physics step.
    virtual void FixedUpdate() { m_emptyFrameCalls |= kFixedUpdateCall; }
    /// Each frame.
    virtual void Update() { m_emptyFrameCalls |= kUpdateCall; }
    /// Each frame after Update and the routines.
    virtual void LateUpdate() { m_emptyFrameCalls |= kLateUpdateCall; }
    /// Each time the component stops being enabled and active (also before OnDestroy).
    virtual void OnDisable() {}
    /// Once at release, for components that woke.
    virtual void OnDestroy() {}
    /// The application was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool) {}
    /// The application gained (true) or lost (false) focus.
    virtual void OnApplicationFocus(bool) {}
    /// The application is about to quit.
    virtual void OnApplicationQuit() {}

    // Physics callbacks, delivered after the physics step of a fixed step. The empty defaults note that
    // this behaviour does not take the call, so the physics step stops building and sending it (an
    // override need not call them).
    virtual void OnCollisionEnter(const Collision&) { m_emptyPhysicsCallbacks |= kCollisionEnter; }
    virtual void OnCollisionStay(const Collision&) { m_emptyPhysicsCallbacks |= kCollisionStay; }
    virtual void OnCollisionExit(const Collision&) { m_emptyPhysicsCallbacks |= kCollisionExit; }
    virtual void OnTriggerEnter(Collider&) { m_emptyPhysicsCallbacks |= kTriggerEnter; }
    virtual void OnTriggerStay(Collider&) { m_emptyPhysicsCallbacks |= kTriggerStay; }
    virtual void OnTriggerExit(Collider&) { m_emptyPhysicsCallbacks |= kTriggerExit; }
    /// The character controller of this object hit something while moving.
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    /// The physics callbacks as bits, for `TakesPhysicsCallback`.
    enum PhysicsCallback : std::uint8_t
    {
        kCollisionEnter = 1,
        kCollisionStay = 2,
        kCollisionExit = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32
    };
    /// False once the empty default of that callback has run on this behaviour: its type does not take it.
    bool TakesPhysicsCallback(PhysicsCallback pCallback) const { return (m_emptyPhysicsCallbacks & pCallback) == 0; }

private:
    friend class SceneRuntime;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class InvokeScheduler;

    /// The per-frame calls as bits, for the frame loop's list of running behaviours.
    enum FrameCall : std::uint8_t
    {
        kFixedUpdateCall = 1,
        kUpdateCall = 2,
        kLateUpdateCall = 4
    };

    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledState = false; // OnEnable delivered without the matching OnDisable
    bool m_startQueued = false;
    bool m_destroyed = false;      // OnDestroy delivered / being released
    std::int64_t m_liveIndex = -1; // slot in the frame loop's list of running behaviours (last one held)
    bool m_inLive = false;
    std::vector<std::uint32_t> m_routines; // task slots owned by this behaviour
    std::uint32_t m_invokeCount = 0;
    std::uint8_t m_emptyPhysicsCallbacks = 0; // PhysicsCallback bits whose default has run
    std::uint8_t m_emptyFrameCalls = 0;       // FrameCall bits whose default has run (not copied)
};
} // namespace engine
