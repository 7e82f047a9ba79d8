#pragma once
// The base of the placeable sandbox units (paper figures, enemies, allies, vehicles, buildings): their
// kind, state and attack values, and the twenty operations each kind fills in.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine
{
class Renderer;
}
class HealthItem;

enum class SandboxType : std::int32_t
{
    Paper = 0,
    Enemy = 1,
    Allies = 2,
    Vehicle = 3,
    Building = 4,
    /// Used only by entries of the unit picker.
    Weapon = 5
};

enum class SandboxState : std::int32_t
{
    None = 0,
    Idle = 1,
    Move = 2,
    Attack = 3,
    Hurt = 4,
    Death = 5
};

enum class SandboxAtk : std::int32_t
{
    Melee = 0,
    Shoot = 1,
    None = 2
};

class SandboxItem : public engine::Behaviour
{
public:
    SandboxType type = SandboxType::Paper;
    SandboxState state = SandboxState::None;
    SandboxAtk atk = SandboxAtk::None;
    engine::Ref<HealthItem> healthItem;
    /// Health given to healthItem at Init.
    int health = 100;
    /// Attack range in scene units.
    int atkRange = 10;
    int atkDamage = 50;
    /// Seconds between attacks.
    float atkTimer = 1.0f;
    bool dead = false;
    /// Placed and live in the game (Init until Recycle).
    bool inited = false;
    /// An attack's cool-down runs.
    bool attacking = false;
    /// Seconds left of the cool-down.
    float timer = 0.0f;
    /// Its bounds give the unit's centre; each kind fills it at its wake-up step.
    engine::Ref<engine::Renderer> renderer;

    /// Makes the unit live and subscribes it to pause, fight, clear and reset; overrides end by calling it.
    virtual void Init(bool pFight);
    /// The gravity gun picked the unit up.
    virtual void Take() {}
    /// The gravity gun drags the unit to a world point.
    virtual void Move(engine::Vector3 pPoint);
    /// The gravity gun let it go.
    virtual void Put() {}
    virtual void GamePaused(bool) {}
    virtual void FightState(bool) {}
    /// Back to the pool, out of the registry, subscriptions removed.
    virtual void Recycle();
    virtual void StateNone() {}
    virtual void StateIdle() {}
    virtual void StateMove() {}
    virtual void StateAttack() {}
    virtual void StateHurt() {}
    virtual void StateDeath() {}
    virtual void ChangeNone() { state = SandboxState::None; }
    virtual void ChangeIdle() { state = SandboxState::Idle; }
    virtual void ChangeMove() { state = SandboxState::Move; }
    virtual void ChangeAttack() { state = SandboxState::Attack; }
    virtual void ChangeHurt() { state = SandboxState::Hurt; }
    virtual void ChangeDeath() { state = SandboxState::Death; }
    /// Whether the unit stands on the navigation mesh.
    virtual bool OnNavMesh() { return true; }

    /// The centre of the renderer's world bounds, else the unit's position.
    engine::Vector3 CenterPoint() const;
};
