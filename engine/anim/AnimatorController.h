#pragma once
// The description of an animation state machine, defined in code per model: parameters, layers of
// states with their clip lengths, speeds, events, curves and behaviours, and the transitions between
// states. One description may drive many animators.
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/StateMachineBehaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
struct AnimatorControllerParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// The starting value (a bool or int as a number; triggers start cleared).
    float defaultValue = 0.0f;
    /// StringToHash of the name.
    int nameHash = 0;
};

enum class AnimatorConditionMode
{
    /// A bool set, or a trigger raised.
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEqual,
};

struct AnimatorCondition
{
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

/// A transition leaves its state when all conditions hold (and, with an exit time, once the state's
/// normalised time has reached it). Transitions are instant.
struct AnimatorStateTransition
{
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

/// A call by name at a point of a clip, in seconds from its start.
struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0.0f;
};

/// What a clip curve drives on a transform below the animator.
enum class AnimatedProperty
{
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

/// One curve of a clip, keyed in seconds: the transform at a path below the animator's object ("" is
/// the object itself, "Arm/Hand" a grandchild).
struct AnimationCurveBinding
{
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
};

struct AnimatorState
{
    std::string name;
    /// StringToHash of the name.
    int nameHash = 0;
    /// Seconds of the state's clip; a state without a clip lasts this long too.
    float length = 1.0f;
    float speed = 1.0f;
    /// A looping clip repeats; normalised time keeps counting (1.5 is halfway through the second run).
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurveBinding> curves;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

struct AnimatorControllerLayer
{
    std::string name;
    std::vector<AnimatorState> states;
    /// Index of the state the layer starts in.
    int defaultState = 0;
    /// Transitions taken from whatever state runs.
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController
{
public:
    explicit AnimatorController(std::string pName = "Controller");

    const std::string& name() const { return m_name; }

    AnimatorController& AddParameter(std::string pName, AnimatorParameterType pType, float pDefault = 0.0f);
    /// Adds a layer; layer 0 ("Base Layer") exists from the start.
    int AddLayer(std::string pName);
    /// Adds a state to a layer and answers it for further set-up; the first state is the default.
    AnimatorState& AddState(std::string pName, float pLength, int pLayer = 0);
    /// Adds a transition from a state (by name) of a layer.
    AnimatorStateTransition& AddTransition(std::string_view pFrom, std::string pTo, int pLayer = 0);
    AnimatorStateTransition& AddAnyStateTransition(std::string pTo, int pLayer = 0);
    void SetDefaultState(std::string_view pName, int pLayer = 0);

    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorControllerLayer>& layers() const { return m_layers; }
    AnimatorState* FindState(int pLayer, int pNameHash);
    const AnimatorState* FindState(int pLayer, int pNameHash) const;
    int FindStateIndex(int pLayer, int pNameHash) const;
    int FindParameter(int pNameHash) const;

private:
    std::string m_name;
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<AnimatorControllerLayer> m_layers;
};
} // namespace engine
