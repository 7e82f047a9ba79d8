/*
 * Advances animation state machines and writes their poses into transforms. A system registered
 * with the frame loop calls Step on the animators that Awake put in its list, with a time delta
 * picked by update mode. On each layer that has a state, Step enters it if that is still due,
 * takes at most one transition, moves normalised time on, fires the events passed on the way and
 * applies the curves at the new time. Play is a shorter path that changes state and poses at once,
 * without events. The controller is a shared description; running states, times, parameter values
 * and listeners belong to the animator.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ISystem.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine
{
namespace
{
// Steps every live animator once per frame, after Update (and per physics step for AnimatePhysics).
class AnimationSystem : public ISystem
{
public:
    // Raw pointers that the system does not own: Awake adds one, OnDestroy takes it out, and the
    // reset hook empties the list.
    std::vector<Animator*> animators;

    // Advances the AnimatePhysics animators by the physics step. Update has no branch for that
    // mode, so they do not move a second time in the frame.
    void FixedStep(float pFixedDeltaTime) override
    {
        for (Animator* animator : Snapshot())
            if (animator->updateMode == AnimatorUpdateMode::AnimatePhysics && Runs(animator))
                animator->Step(pFixedDeltaTime);
    }

    void Update() override
    {
        // An animator added during this pass is not in the copy, so it first steps on a later
        // pass.
        for (Animator* animator : Snapshot())
        {
            if (!Runs(animator)) continue;
            if (animator->updateMode == AnimatorUpdateMode::Normal)
                animator->Step(Time::deltaTime());
            else if (animator->updateMode == AnimatorUpdateMode::UnscaledTime)
                animator->Step(Time::unscaledDeltaTime());
        }
    }

private:
    // Animators may be added or removed by the steps they run (behaviours, events).
    std::vector<Animator*> Snapshot() const { return animators; }
    bool Runs(Animator* pAnimator) const
    {
        // The list is searched by address before the animator is touched, because an earlier step
        // in the pass may have destroyed it while the snapshot still holds its pointer.
        return std::find(animators.begin(), animators.end(), pAnimator) != animators.end() &&
               pAnimator->isActiveAndEnabled();
    }
};

AnimationSystem& System()
{
    static AnimationSystem system;
    static bool hooked = false;
    if (!hooked)
    {
        // Set before the hook is added, so that the lambda's own call to System() does not add a
        // second one.
        hooked = true;
        AddResetHook([] { System().animators.clear(); });
    }
    // Checked on each call, unlike the hook, so the system is put back if the frame loop no longer
    // holds it.
    if (!FrameLoop::IsRegistered(&system)) FrameLoop::RegisterSystem(&system, SystemOrder::kAnimation);
    return system;
}

void Set(Transform& pTransform, AnimatedProperty pProperty, float pValue)
{
    // A curve drives one axis, so the vector is read first and its other two axes are written back
    // as read.
    Vector3 p = pTransform.localPosition();
    Vector3 e = pTransform.localEulerAngles();
    Vector3 s = pTransform.localScale();
    switch (pProperty)
    {
    case AnimatedProperty::LocalPositionX:
        p.x = pValue;
        break;
    case AnimatedProperty::LocalPositionY:
        p.y = pValue;
        break;
    case AnimatedProperty::LocalPositionZ:
        p.z = pValue;
        break;
    case AnimatedProperty::LocalEulerX:
        e.x = pValue;
        break;
    case AnimatedProperty::LocalEulerY:
        e.y = pValue;
        break;
    case AnimatedProperty::LocalEulerZ:
        e.z = pValue;
        break;
    case AnimatedProperty::LocalScaleX:
        s.x = pValue;
        break;
    case AnimatedProperty::LocalScaleY:
        s.y = pValue;
        break;
    case AnimatedProperty::LocalScaleZ:
        s.z = pValue;
        break;
    }
    switch (pProperty)
    {
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalPositionZ:
        pTransform.SetLocalPosition(p);
        break;
    case AnimatedProperty::LocalEulerX:
    case AnimatedProperty::LocalEulerY:
    case AnimatedProperty::LocalEulerZ:
        pTransform.SetLocalEulerAngles(e);
        break;
    // The three scale axes end here. A new property in the enum would fall through to this branch
    // too, so it needs its own case in both switches.
    default:
        pTransform.SetLocalScale(s);
        break;
    }
}
} // namespace

// Parameter values, listeners and bound transforms are not carried over: the copy finds targets
// below its own transform, needs its own handlers and joins the system's list in its own Awake.
Animator::Animator(const Animator& pOther)
    : Behaviour(pOther), updateMode(pOther.updateMode), speed(pOther.speed), m_controller(pOther.m_controller)
{
    ResetState();
}

int Animator::StringToHash(std::string_view pName)
{
    return AnimatorParameters::StringToHash(pName);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> pController)
{
    // Listeners survive a change of controller, but the state that was running gets no
    // OnStateExit. A null controller leaves no layers, and Step then returns at once.
    m_controller = std::move(pController);
    ResetState();
}

void Animator::ResetState()
{
    m_layers.clear();
    // Bindings are keyed by the addresses of the controller's states, so they must not outlive a
    // change of controller.
    m_bound.clear();
    m_parameters = AnimatorParameters();
    if (!m_controller) return;
    for (const AnimatorControllerParameter& parameter : m_controller->parameters())
        m_parameters.AddParameter(parameter.name, parameter.type, parameter.defaultValue);
    // A layer without states gets index -1, which Step skips. The entered flag starts false, so
    // OnStateEnter waits for the first Step; a Play before that enters its own state instead, and
    // the default state's behaviours are not called.
    for (const AnimatorControllerLayer& layer : m_controller->layers())
        m_layers.push_back({layer.states.empty() ? -1 : layer.defaultState, 0.0f, false});
}

void Animator::Awake()
{
    System().animators.push_back(this);
}

void Animator::OnDestroy()
{
    auto& animators = System().animators;
    animators.erase(std::remove(animators.begin(), animators.end(), this), animators.end());
}

int Animator::layerCount() const
{
    return static_cast<int>(m_layers.size());
}

void Animator::Play(std::string_view pStateName, int pLayer, float pNormalizedTime)
{
    Play(StringToHash(pStateName), pLayer, pNormalizedTime);
}

void Animator::Play(int pStateNameHash, int pLayer, float pNormalizedTime)
{
    const int layer = pLayer < 0 ? 0 : pLayer;
    // FindStateIndex answers -1 for a layer out of range as well, so the one test below covers a
    // bad layer, an unknown state and a missing controller.
    const int state = m_controller ? m_controller->FindStateIndex(layer, pStateNameHash) : -1;
    if (state < 0)
    {
        log::Warning("Animator.Play: no state " + std::to_string(pStateNameHash) + " on layer " +
                         std::to_string(layer),
                     gameObject() ? gameObject()->name() : std::string());
        return;
    }
    SLayerState& current = m_layers[static_cast<std::size_t>(layer)];
    // With state 2 at time 0.6, playing state 2 without a time keeps 0.6, while playing state 3
    // starts at 0.
    const float time =
        pNormalizedTime >= 0.0f ? pNormalizedTime : (current.state == state ? current.normalizedTime : 0.0f);
    // Playing the state that already runs still calls its exit and enter behaviours.
    ChangeState(layer, state, time);
    // Jumping to a time shows that pose at once, as a paused animator would.
    ApplyCurves(
        m_controller->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)],
        time);
}

void Animator::SetTrigger(std::string_view pName)
{
    m_parameters.SetTrigger(pName);
}
// The id is the StringToHash of the parameter's name, the same value the controller keeps as
// nameHash. The other overloads that take an id work alike.
void Animator::SetTrigger(int pId)
{
    m_parameters.SetTrigger(pId);
}
void Animator::ResetTrigger(std::string_view pName)
{
    m_parameters.ResetTrigger(pName);
}
void Animator::ResetTrigger(int pId)
{
    m_parameters.ResetTrigger(pId);
}
void Animator::SetBool(std::string_view pName, bool pValue)
{
    m_parameters.SetBool(pName, pValue);
}
void Animator::SetBool(int pId, bool pValue)
{
    m_parameters.SetBool(pId, pValue);
}
void Animator::SetInteger(std::string_view pName, int pValue)
{
    m_parameters.SetInteger(pName, pValue);
}
void Animator::SetInteger(int pId, int pValue)
{
    m_parameters.SetInteger(pId, pValue);
}
void Animator::SetFloat(std::string_view pName, float pValue)
{
    m_parameters.SetFloat(pName, pValue);
}
void Animator::SetFloat(int pId, float pValue)
{
    m_parameters.SetFloat(pId, pValue);
}
bool Animator::GetBool(std::string_view pName) const
{
    return m_parameters.GetBool(pName);
}
bool Animator::GetTrigger(std::string_view pName) const
{
    return m_parameters.GetTrigger(AnimatorParameters::StringToHash(pName));
}
int Animator::GetInteger(std::string_view pName) const
{
    return m_parameters.GetInteger(pName);
}
float Animator::GetFloat(std::string_view pName) const
{
    return m_parameters.GetFloat(pName);
}

const AnimatorControllerParameter* Animator::Declared(const std::string& pName) const
{
    // The result points into the controller's parameter list, so it holds until a parameter is
    // added there. Null means no controller or an undeclared name.
    const int index = m_controller ? m_controller->FindParameter(StringToHash(pName)) : -1;
    return index < 0 ? nullptr : &m_controller->parameters()[static_cast<std::size_t>(index)];
}

AnimatorStateInfo Animator::Info(int pLayer) const
{
    AnimatorStateInfo info;
    // A missing controller, a layer out of range or a layer without a state gives a default info,
    // not an error.
    if (!m_controller || pLayer < 0 || pLayer >= static_cast<int>(m_layers.size())) return info;
    const SLayerState& layer = m_layers[static_cast<std::size_t>(pLayer)];
    if (layer.state < 0) return info;
    const AnimatorState& state = m_controller->layers()[static_cast<std::size_t>(pLayer)]
                                     .states[static_cast<std::size_t>(layer.state)];
    info.shortNameHash = state.nameHash;
    // Layer and state name are joined with a dot, as in "Base Layer.Run", which tells apart states
    // of the same name on different layers.
    info.fullPathHash =
        StringToHash(m_controller->layers()[static_cast<std::size_t>(pLayer)].name + "." + state.name);
    info.normalizedTime = layer.normalizedTime;
    info.length = state.length;
    info.speed = state.speed * speed;
    info.loop = state.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int pLayer) const
{
    return Info(pLayer);
}

bool Animator::HasState(int pLayer, int pStateNameHash) const
{
    return m_controller && m_controller->FindStateIndex(pLayer, pStateNameHash) >= 0;
}

void Animator::AddEventListener(std::string pFunctionName, EventHandler pHandler)
{
    m_listeners[std::move(pFunctionName)].push_back(std::move(pHandler));
}

bool Animator::ConditionsHold(const AnimatorStateTransition& pTransition, float pNormalizedTime) const
{
    // Normalised time keeps counting in a looping clip, so an exit time of 0.75 still holds at
    // 1.2, not just late in a run.
    if (pTransition.hasExitTime && pNormalizedTime < pTransition.exitTime) return false;
    // With neither an exit time nor a condition there is nothing to wait for, and the transition
    // is not taken.
    if (!pTransition.hasExitTime && pTransition.conditions.empty()) return false;
    for (const AnimatorCondition& condition : pTransition.conditions)
    {
        const AnimatorControllerParameter* declared = Declared(condition.parameter);
        // One undeclared parameter blocks the whole transition, whatever its other conditions say.
        if (!declared) return false;
        // Every type is turned into a float so that one set of comparisons serves them all.
        // Reading a trigger here does not clear it; Step does that once a transition is chosen.
        float value = 0.0f;
        switch (declared->type)
        {
        case AnimatorParameterType::Float:
            value = m_parameters.GetFloat(declared->nameHash);
            break;
        case AnimatorParameterType::Int:
            value = static_cast<float>(m_parameters.GetInteger(declared->nameHash));
            break;
        case AnimatorParameterType::Bool:
            value = m_parameters.GetBool(declared->nameHash) ? 1.0f : 0.0f;
            break;
        case AnimatorParameterType::Trigger:
            value = m_parameters.GetTrigger(declared->nameHash) ? 1.0f : 0.0f;
            break;
        }
        bool holds = false;
        switch (condition.mode)
        {
        case AnimatorConditionMode::If:
            holds = value != 0.0f;
            break;
        case AnimatorConditionMode::IfNot:
            holds = value == 0.0f;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = value == condition.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = value != condition.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& pTransition)
{
    // Clears just the triggers this transition tests. Others stay raised for later transitions,
    // and bools keep their values.
    for (const AnimatorCondition& condition : pTransition.conditions)
        if (const AnimatorControllerParameter* declared = Declared(condition.parameter);
            declared && declared->type == AnimatorParameterType::Trigger)
            m_parameters.ResetTrigger(declared->nameHash);
}

void Animator::ChangeState(int pLayer, int pState, float pNormalizedTime)
{
    SLayerState& layer = m_layers[static_cast<std::size_t>(pLayer)];
    const auto& states = m_controller->layers()[static_cast<std::size_t>(pLayer)].states;
    // A state that was set by ResetState but not yet entered has no exit to report.
    if (layer.state >= 0 && layer.entered)
    {
        // Taken before the layer changes, so the exit behaviours get the old state and the time it
        // had reached.
        const AnimatorStateInfo old = Info(pLayer);
        for (const auto& behaviour : states[static_cast<std::size_t>(layer.state)].behaviours)
            if (behaviour) behaviour->OnStateExit(m_parameters, old, pLayer);
    }
    layer.state = pState;
    layer.normalizedTime = pNormalizedTime;
    layer.entered = true;
    // Read again after the switch, so the enter behaviours get the new state and its starting
    // time.
    const AnimatorStateInfo info = Info(pLayer);
    for (const auto& behaviour : states[static_cast<std::size_t>(pState)].behaviours)
        if (behaviour) behaviour->OnStateEnter(m_parameters, info, pLayer);
}

void Animator::FireEvents(const AnimatorState& pState, float pFrom, float pTo)
{
    // Time that stands still or runs backwards, as with a negative speed, fires nothing. The
    // length test also guards the division below.
    if (pState.events.empty() || pTo <= pFrom || pState.length <= 0.0f) return;
    // Each event fires once per run of the clip it lies in; a looping clip fires it every run.
    const int firstRun = static_cast<int>(std::floor(pFrom));
    // A clip that does not loop has run 0 alone: a step from 1.2 gives firstRun 1, and the loop
    // ends before it starts.
    const int lastRun = pState.loop ? static_cast<int>(std::floor(pTo)) : 0;
    for (int run = firstRun; run <= lastRun; ++run)
        for (const AnimationEvent& event : pState.events)
        {
            // In normalised time over all runs. For a looping 2 second clip with an event at 0.5
            // seconds, a step from 0.9 to 2.3 tries 0.25, 1.25 and 2.25, and the last two fire.
            const float at = static_cast<float>(run) + event.time / pState.length;
            // The range leaves out pFrom and takes in pTo, so an event on the border of two steps
            // fires once. The second test lets in an event at the very start, which the open end
            // would drop.
            if (!(at > pFrom && at <= pTo) && !(pFrom == 0.0f && at == 0.0f)) continue;
            // The handlers run from a copy, since one of them may add a listener and move the
            // stored vector.
            if (auto found = m_listeners.find(event.functionName); found != m_listeners.end())
                for (const EventHandler& handler : std::vector<EventHandler>(found->second))
                    handler(event);
            if (gameObject())
                for (const Ref<Component>& component : gameObject()->GetComponents<Component>())
                    if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.Get()))
                        receiver->OnAnimationEvent(event);
        }
}

void Animator::ApplyCurves(const AnimatorState& pState, float pNormalizedTime)
{
    if (pState.curves.empty() || !transform()) return;
    float t = pNormalizedTime;
    // At time 1.5 a looping clip shows its middle, 0.5, while one that does not loop holds its
    // last pose at 1.0.
    if (pState.loop)
        t = t - std::floor(t);
    else
        t = std::clamp(t, 0.0f, 1.0f);
    const float seconds = t * pState.length;
    const SBoundCurves& bound = BoundCurves(pState);
    for (std::size_t i = 0; i < pState.curves.size(); ++i)
    {
        const Ref<Transform>& target = bound.targets[i];
        if (!target) continue;
        const AnimationCurveBinding& binding = pState.curves[i];
        Set(*target, binding.property, binding.curve.Evaluate(seconds));
    }
}

// Keeps one entry per state and rebuilds it in place when it is stale. The caller must have a
// transform, and the reference holds until a later call adds an entry.
const Animator::SBoundCurves& Animator::BoundCurves(const AnimatorState& pState)
{
    const Transform* root = transform().Get();
    SBoundCurves* bound = nullptr;
    for (SBoundCurves& entry : m_bound)
        if (entry.state == &pState) bound = &entry;
    // The sizes are compared first because std::equal checks no length for the second range.
    // Comparing paths also catches a state whose curves were edited at the same address.
    if (bound && bound->root == root && bound->stamp == root->hierarchyStamp() &&
        bound->paths.size() == pState.curves.size() &&
        std::equal(bound->paths.begin(), bound->paths.end(), pState.curves.begin(),
                   [](const std::string& pPath, const AnimationCurveBinding& pBinding)
                   { return pPath == pBinding.path; }))
        return *bound;
    if (!bound) bound = &m_bound.emplace_back();
    bound->state = &pState;
    bound->root = root;
    bound->stamp = root->hierarchyStamp();
    bound->paths.clear();
    bound->targets.clear();
    for (const AnimationCurveBinding& binding : pState.curves)
    {
        bound->paths.push_back(binding.path);
        // A null target is kept like the others, so a path that leads nowhere is not searched
        // again each frame.
        bound->targets.push_back(binding.path.empty() ? transform() : transform()->Find(binding.path));
    }
    return *bound;
}

void Animator::Step(float pDeltaTime)
{
    if (!m_controller) return;
    // Layers run in index order, so where two of them drive the same property the later one's
    // value stays.
    for (int l = 0; l < static_cast<int>(m_layers.size()); ++l)
    {
        SLayerState& layer = m_layers[static_cast<std::size_t>(l)];
        const AnimatorControllerLayer& description = m_controller->layers()[static_cast<std::size_t>(l)];
        if (layer.state < 0) continue;
        if (!layer.entered) ChangeState(l, layer.state, layer.normalizedTime);

        // One transition per frame: any-state transitions first, then the state's own.
        const AnimatorState* current = &description.states[static_cast<std::size_t>(layer.state)];
        // Conditions see the time reached by the previous step, so an exit time passed in this
        // step is acted on in the next.
        const AnimatorStateTransition* taken = nullptr;
        // The name test keeps an any-state transition from restarting its own destination on each
        // step while, say, a bool stays true.
        for (const AnimatorStateTransition& transition : description.anyStateTransitions)
            if (ConditionsHold(transition, layer.normalizedTime) && transition.destination != current->name)
            {
                taken = &transition;
                break;
            }
        if (!taken)
            for (const AnimatorStateTransition& transition : current->transitions)
                if (ConditionsHold(transition, layer.normalizedTime))
                {
                    taken = &transition;
                    break;
                }
        if (taken)
        {
            const int next = m_controller->FindStateIndex(l, StringToHash(taken->destination));
            // Cleared before ChangeState, so a trigger raised while states change is kept for the
            // next step.
            ConsumeTriggers(*taken);
            if (next >= 0)
            {
                ChangeState(l, next, 0.0f);
                // The new state also gets this step's time, events and curves, starting from 0.
                current = &description.states[static_cast<std::size_t>(next)];
            }
        }

        // Turns seconds into runs of the clip: a 2 second state at speed 1 moves 0.05 in a 0.1
        // second step. A zero length gives rate 0, so its time stands still.
        const float rate = current->length > 0.0f ? current->speed * speed / current->length : 0.0f;
        const float from = layer.normalizedTime;
        layer.normalizedTime += pDeltaTime * rate;
        FireEvents(*current, from, layer.normalizedTime);
        ApplyCurves(*current, layer.normalizedTime);
    }
}
} // namespace engine
