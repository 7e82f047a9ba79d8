#pragma once
// The health of a sandbox unit or the player: the damage target of every weapon, throwable, explosion, ram
// and attack. A hit counts only while the component is armed and active; death is told once per arming.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace engine
{
class Collider;
}

class HealthItem : public engine::Behaviour
{
public:
    /// Current health, kept within 0..999.
    float value = 100.0f;
    /// The component takes damage.
    bool inited = false;
    /// Run after every accepted hit, the killing one included.
    std::function<void()> hurtAction;
    /// Run once when health reaches 0.
    std::function<void()> deathAction;

    /// Arms the component with pHealth.
    void Init(int pHealth, std::function<void()> pDeath, std::function<void()> pHurt);
    /// Takes pDamage (a negative one heals); ignored unless armed and active.
    void Hurt(float pDamage);
    /// Not armed, or no health left.
    bool Dead() const { return !inited || value <= 0.0f; }

    /// The health on the collider's object, else on its parent, else on its grandparent.
    static engine::Ref<HealthItem> Of(const engine::Collider& pCollider);
    /// The distinct health items behind the colliders, in the order first reached: an area hit hurts each
    /// unit once, however many of its colliders it overlaps.
    static std::vector<engine::Ref<HealthItem>> Distinct(const std::vector<engine::Ref<engine::Collider>>& pColliders);
};
