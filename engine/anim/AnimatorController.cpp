/*
 * Builds the description of a state machine and looks things up in it by name hash. The Add
 * methods append to the layer and parameter lists and hand back the new entry, its index or the
 * controller for further set-up. Source states are looked up at once and must already exist, while
 * destinations stay names that an animator resolves when it takes the transition.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

#include <stdexcept>

namespace engine
{
AnimatorController::AnimatorController(std::string pName) : m_name(std::move(pName))
{
    m_layers.push_back({"Base Layer", {}, 0, {}});
}

AnimatorController& AnimatorController::AddParameter(std::string pName, AnimatorParameterType pType,
                                                     float pDefault)
{
    AnimatorControllerParameter parameter;
    // Hashed before the name is moved away; AddState keeps the same order.
    parameter.nameHash = Animator::StringToHash(pName);
    parameter.name = std::move(pName);
    parameter.type = pType;
    parameter.defaultValue = pDefault;
    m_parameters.push_back(std::move(parameter));
    return *this;
}

int AnimatorController::AddLayer(std::string pName)
{
    m_layers.push_back({std::move(pName), {}, 0, {}});
    return static_cast<int>(m_layers.size()) - 1;
}

AnimatorState& AnimatorController::AddState(std::string pName, float pLength, int pLayer)
{
    AnimatorState state;
    state.nameHash = Animator::StringToHash(pName);
    state.name = std::move(pName);
    state.length = pLength;
    // A layer index out of range, negative ones included, makes at() throw std::out_of_range.
    std::vector<AnimatorState>& states = m_layers.at(static_cast<std::size_t>(pLayer)).states;
    states.push_back(std::move(state));
    // The reference holds until another state is added to the layer, which may move them all, so
    // finish setting up one state before adding the next.
    return states.back();
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string_view pFrom, std::string pTo,
                                                           int pLayer)
{
    AnimatorState* from = FindState(pLayer, Animator::StringToHash(pFrom));
    if (!from) throw std::invalid_argument("AnimatorController: no state " + std::string(pFrom));
    // Starts without conditions or an exit time, and an animator does not take it until the caller
    // sets one of them.
    from->transitions.push_back({std::move(pTo), {}, false, 1.0f});
    return from->transitions.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string pTo, int pLayer)
{
    auto& transitions = m_layers.at(static_cast<std::size_t>(pLayer)).anyStateTransitions;
    transitions.push_back({std::move(pTo), {}, false, 1.0f});
    return transitions.back();
}

void AnimatorController::SetDefaultState(std::string_view pName, int pLayer)
{
    const int index = FindStateIndex(pLayer, Animator::StringToHash(pName));
    if (index < 0) throw std::invalid_argument("AnimatorController: no state " + std::string(pName));
    // Animators that already use this controller keep their state; the index is read when a
    // controller is assigned or an animator is copied.
    m_layers.at(static_cast<std::size_t>(pLayer)).defaultState = index;
}

int AnimatorController::FindStateIndex(int pLayer, int pNameHash) const
{
    if (pLayer < 0 || pLayer >= static_cast<int>(m_layers.size())) return -1;
    const auto& states = m_layers[static_cast<std::size_t>(pLayer)].states;
    // The first match wins, so a second state of the same name on the layer is not reached by
    // name.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == pNameHash) return static_cast<int>(i);
    return -1;
}

AnimatorState* AnimatorController::FindState(int pLayer, int pNameHash)
{
    const int index = FindStateIndex(pLayer, pNameHash);
    return index < 0 ? nullptr
                     : &m_layers[static_cast<std::size_t>(pLayer)].states[static_cast<std::size_t>(index)];
}

const AnimatorState* AnimatorController::FindState(int pLayer, int pNameHash) const
{
    const int index = FindStateIndex(pLayer, pNameHash);
    return index < 0 ? nullptr
                     : &m_layers[static_cast<std::size_t>(pLayer)].states[static_cast<std::size_t>(index)];
}

int AnimatorController::FindParameter(int pNameHash) const
{
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].nameHash == pNameHash) return static_cast<int>(i);
    return -1;
}
} // namespace engine
