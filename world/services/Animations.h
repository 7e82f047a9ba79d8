#pragma once

#include <string>

#include "engine/anim/Animator.h"

/// Animation parameters shared by the hand's weapon models and the creatures. Creatures use Idle, Walk,
/// Attack, Run and Eat as triggers and Climbing as a flag; the hand uses Swing, Dig, Shoot, StartShoot
/// and Throw.
struct Animations
{
    static inline const int Idle = engine::Animator::StringToHash("Idle");
    static inline const int Walk = engine::Animator::StringToHash("Walk");
    static inline const int Attack = engine::Animator::StringToHash("Attack");
    static inline const int Run = engine::Animator::StringToHash("Run");
    static inline const int Eat = engine::Animator::StringToHash("Eat");
    static inline const int Swing = engine::Animator::StringToHash("Swing");
    static inline const int Dig = engine::Animator::StringToHash("Dig");
    static inline const int Shoot = engine::Animator::StringToHash("Shoot");
    static inline const std::string ShootS = "Shoot";
    static inline const int StartShoot = engine::Animator::StringToHash("StartShoot");
    static inline const int Throw = engine::Animator::StringToHash("Throw");
    static inline const int Climb = engine::Animator::StringToHash("Climb");
    static inline const int Climbing = engine::Animator::StringToHash("Climbing");
};
