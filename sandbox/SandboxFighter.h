#pragma once
// What the fighting units (allies, enemies, paper figures) share: they walk the navigation mesh, look for a
// target while a fight is on, close in and attack it on a cool-down, and stop when paused or picked up.
// Target searches and path requests run a few times a second per unit, spread over the frames, so that a
// crowd of units costs the frame a share that grows with the units, not with their square.
#include "sandbox/SandboxItem.h"

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace engine
{
class Animator;
class AudioSource;
class NavMeshAgent;
class Rigidbody;
class Collision;
} // namespace engine
class AnimationEvent;
class BodyDestroyPart;

class SandboxFighter : public SandboxItem
{
public:
    /// This unit fights (follows the fight state on the bus).
    bool fighting = false;
    /// The current target, or none.
    engine::Ref<HealthItem> target;
    /// Plays once when an attack starts; looked up at the wake-up step.
    engine::Ref<engine::AudioSource> audioSource;
    /// Looked up at the wake-up step.
    engine::Ref<engine::NavMeshAgent> navAgent;
    /// Looked up at the wake-up step.
    engine::Ref<engine::Rigidbody> rigidbody;

    /// Seconds between two target searches, or two path requests, of one unit (usually 0.25).
    float thinkInterval = 0.25f;
    /// A chased target that moved this far from the point last walked to is followed at once, before the
    /// next request is due.
    float repathDistance = 2.0f;

    SandboxFighter();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& pCollision) override;

    void Init(bool pFight) override;
    void Take() override;
    void Put() override;
    void GamePaused(bool pPaused) override;
    void FightState(bool pFight) override;
    void Recycle() override;
    void StateIdle() override;
    void StateMove() override;
    void StateAttack() override;
    void StateDeath() override;
    void ChangeNone() override;
    void ChangeIdle() override;
    void ChangeMove() override;
    void ChangeAttack() override;
    void ChangeHurt() override;
    void ChangeDeath() override;
    bool OnNavMesh() override;

    /// Whether the target stands within atkRange + pOffset (straight line).
    bool AttackRange(float pOffset) const;
    /// Turns the unit about the vertical axis to face the target.
    void LookAtTarget();
    /// The hit moment of an attack clip: hurts the target when it is alive and in range.
    void DamageEvent();
    /// The target exists, is armed and has health left.
    bool TargetAlive() const;

protected:
    /// Sets the animation flag "Move" where the unit has an animator.
    virtual void SetMoveFlag(bool pMoving);
    /// The start of one attack: the trigger "Attack" for melee units; the damage follows from the clip.
    virtual void StartAttack();
    /// Whether the unit turns toward its target while it attacks.
    virtual bool FacesTarget() const { return true; }
    /// The hurt callback of the armed health; none by default.
    virtual std::function<void()> HurtCallback() { return {}; }
    /// The body parts that fly off at death.
    virtual std::vector<engine::Ref<BodyDestroyPart>>* BodyParts() { return nullptr; }

private:
    void EnableAgent();
    void DisableAgent();
    void StopWhereItStands();
    /// True once per thinkInterval; the first one of a life comes at a share of the interval that spreads
    /// the units over the frames.
    bool ThinkDue();

    float m_thinkTimer = 0.0f;
    bool m_pathOk = false;
    engine::Vector3 m_walkingTo;
};
