#pragma once
// Runs an animation state machine on a scene object: the current state of each layer with its
// normalised time, parameters and triggers that choose transitions, clip curves applied to the
// transforms below, clip events and state behaviours. Animators advance after Update, before the
// routines resume; unscaled animators run on while the time scale is 0.
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{
class Transform;

enum class AnimatorUpdateMode
{
    Normal,
    AnimatePhysics,
    /// Frame time that ignores the time scale.
    UnscaledTime,
};

/// A component that receives the clip events of an animator on its object.
class IAnimationEventReceiver
{
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& pEvent) = 0;
};

class Animator : public Behaviour
{
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    Animator() = default;
    /// A copy shares the description and starts from its default states.
    Animator(const Animator& pOther);

    /// The same hash for the same name, in every run.
    static int StringToHash(std::string_view pName);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return m_controller; }
    /// Takes a description: parameters at their defaults, every layer in its default state at time 0.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> pController);

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Multiplies every state's speed.
    float speed = 1.0f;

    /// Jumps to a state; pNormalizedTime below 0 (the default) keeps the running state's time when it
    /// is the same state, else starts at 0. pLayer -1 means layer 0. An unknown state is logged.
    void Play(std::string_view pStateName, int pLayer = -1,
              float pNormalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int pStateNameHash, int pLayer = -1,
              float pNormalizedTime = -std::numeric_limits<float>::infinity());

    void SetTrigger(std::string_view pName);
    void SetTrigger(int pId);
    void ResetTrigger(std::string_view pName);
    void ResetTrigger(int pId);
    void SetBool(std::string_view pName, bool pValue);
    void SetBool(int pId, bool pValue);
    void SetInteger(std::string_view pName, int pValue);
    void SetInteger(int pId, int pValue);
    void SetFloat(std::string_view pName, float pValue);
    void SetFloat(int pId, float pValue);
    bool GetBool(std::string_view pName) const;
    int GetInteger(std::string_view pName) const;
    float GetFloat(std::string_view pName) const;
    /// Whether a trigger is raised and not yet consumed.
    bool GetTrigger(std::string_view pName) const;
    /// The parameter table the state behaviours are given.
    AnimatorParameters& parameters() { return m_parameters; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int pLayer) const;
    bool HasState(int pLayer, int pStateNameHash) const;
    int layerCount() const;

    /// Calls pHandler for the clip events named pFunctionName (besides the receivers on the object).
    void AddEventListener(std::string pFunctionName, EventHandler pHandler);

    /// Advances by pDeltaTime seconds: transitions, times, events, curves and behaviours.
    void Step(float pDeltaTime);

    void Awake() override;
    void OnDestroy() override;

private:
    struct SLayerState
    {
        int state = -1;
        float normalizedTime = 0.0f;
        bool entered = false;
    };
    // The transforms a state's curves drive, found once by path and kept while the hierarchy below the
    // animator and the state's curve paths stay the same.
    struct SBoundCurves
    {
        const AnimatorState* state = nullptr;
        const Transform* root = nullptr;
        std::uint64_t stamp = 0;
        std::vector<std::string> paths;
        std::vector<Ref<Transform>> targets; // per curve; null where the path leads nowhere
    };
    const SBoundCurves& BoundCurves(const AnimatorState& pState);
    void ResetState();
    const AnimatorControllerParameter* Declared(const std::string& pName) const;
    bool ConditionsHold(const AnimatorStateTransition& pTransition, float pNormalizedTime) const;
    void ConsumeTriggers(const AnimatorStateTransition& pTransition);
    void ChangeState(int pLayer, int pState, float pNormalizedTime);
    void FireEvents(const AnimatorState& pState, float pFrom, float pTo);
    void ApplyCurves(const AnimatorState& pState, float pNormalizedTime);
    AnimatorStateInfo Info(int pLayer) const;

    std::shared_ptr<AnimatorController> m_controller;
    std::vector<SLayerState> m_layers;
    std::vector<SBoundCurves> m_bound;
    AnimatorParameters m_parameters;
    std::unordered_map<std::string, std::vector<EventHandler>> m_listeners;
};
} // namespace engine
