#pragma once
// Relays the events placed in a model's animation clips (the hit moment of an attack, its start and end)
// to whoever listens.
#include "engine/scene/Behaviour.h"

#include <functional>

class AnimationEvent : public engine::Behaviour
{
public:
    /// The hit moment of an attack clip.
    std::function<void()> damageEvent;
    /// The start and the end of an attack clip.
    std::function<void()> attackEvent;

    /// Called by name from the clips.
    void AnimationDamageEvent();
    void AnimationAttackEvent();
};
