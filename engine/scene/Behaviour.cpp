/*
 * Guards the calls that switch a behaviour on or off and start its timed work, then passes the
 * work to shared services. SceneRuntime is told about changes of the enabled flag,
 * RoutineScheduler runs routines and InvokeScheduler holds delayed calls. Each request carries
 * this behaviour as its owner, which is how later stop, cancel and query calls find it.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/InvokeScheduler.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneRuntime.h"

namespace engine
{
// The physics bits depend on which callbacks the type overrides, so the copy can reuse them.
// Members not listed start from their defaults.
Behaviour::Behaviour(const Behaviour& pOther)
    : Component(pOther), m_enabled(pOther.m_enabled), m_emptyPhysicsCallbacks(pOther.m_emptyPhysicsCallbacks)
{
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool pEnabled)
{
    if (m_enabled == pEnabled) return;
    m_enabled = pEnabled;
    // The flag is already set, so Reconcile sees the new state. Without an owner, or during
    // release, only the flag changes.
    if (m_owner && !m_releasing) SceneRuntime::Get().Reconcile(this);
}

bool Behaviour::isActiveAndEnabled() const
{
    return m_enabled && m_owner && m_owner->activeInHierarchy() && !m_releasing && !m_owner->isTemplate();
}

RoutineHandle Behaviour::StartRoutine(Routine pRoutine)
{
    // An invalid routine gives an empty handle without a warning, unlike the refusal below.
    if (!pRoutine.valid()) return {};
    if (!isActiveAndEnabled())
    {
        log::Warning("StartRoutine refused: " + GetTypeName() + " is not active and enabled", name());
        return {};
    }
    return RoutineScheduler::Get().Start(std::move(pRoutine), this);
}

void Behaviour::StopRoutine(const RoutineHandle& pHandle)
{
    // Only slots listed for this behaviour are stopped, so a handle to another one's routine is
    // ignored. Returning right after Stop means the loop never continues over m_routines if the
    // scheduler has altered it.
    for (std::uint32_t slot : m_routines)
        if (slot == pHandle.slot())
        {
            RoutineScheduler::Get().Stop(pHandle.slot(), pHandle.generation());
            return;
        }
}

void Behaviour::StopAllRoutines()
{
    if (!m_routines.empty()) RoutineScheduler::Get().StopOwned(this);
}

void Behaviour::Invoke(std::function<void()> pAction, float pDelay)
{
    Invoke(std::string_view(), std::move(pAction), pDelay);
}

void Behaviour::Invoke(std::string_view pMethodName, std::function<void()> pAction, float pDelay)
{
    // m_enabled is deliberately absent from this test: a disabled behaviour on an active object
    // can still schedule calls, unlike StartRoutine.
    if (!m_owner || !m_owner->activeInHierarchy() || m_releasing)
    {
        log::Warning("Invoke refused: " + GetTypeName() + " is not on an active object", name());
        return;
    }
    InvokeScheduler::Get().Add(this, std::string(pMethodName), std::move(pAction), pDelay, 0.0f, false);
}

void Behaviour::InvokeRepeating(std::function<void()> pAction, float pDelay, float pRate)
{
    InvokeRepeating(std::string_view(), std::move(pAction), pDelay, pRate);
}

void Behaviour::InvokeRepeating(std::string_view pMethodName, std::function<void()> pAction, float pDelay,
                                float pRate)
{
    if (!m_owner || !m_owner->activeInHierarchy() || m_releasing)
    {
        log::Warning("InvokeRepeating refused: " + GetTypeName() + " is not on an active object", name());
        return;
    }
    // The closing true marks the call as repeating at pRate; Invoke passes 0 and false for a
    // single call.
    InvokeScheduler::Get().Add(this, std::string(pMethodName), std::move(pAction), pDelay, pRate, true);
}

void Behaviour::CancelInvoke()
{
    // A null name stands for every call of this behaviour; the named overload passes a pointer to
    // its own parameter, valid only during the call.
    InvokeScheduler::Get().Cancel(this, nullptr);
}

void Behaviour::CancelInvoke(std::string_view pMethodName)
{
    InvokeScheduler::Get().Cancel(this, &pMethodName);
}

bool Behaviour::IsInvoking() const
{
    return InvokeScheduler::Get().Has(this, nullptr);
}

bool Behaviour::IsInvoking(std::string_view pMethodName) const
{
    return InvokeScheduler::Get().Has(this, &pMethodName);
}
} // namespace engine
