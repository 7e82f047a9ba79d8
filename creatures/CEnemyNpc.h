#pragma once

#include <optional>

#include "creatures/CNpcBase.h"
#include "creatures/ECompositeDirection.h"
#include "engine/anim/Animator.h"
#include "world/services/CDamageableHandle.h"
#include "world/services/DamagedObjectInfo.h"

/// A hostile creature: wanders by day, roams toward the player at night, sees the player within a range
/// that grows at night, follows, strikes through its attack animation, is pushed back when hit, detours
/// around obstacles by turns of 45 degrees, notices when it is stuck and breaks what stands in its way.
class CEnemyNpc : public CNpcBase, public engine::IAnimationEventReceiver
{
public:
    static constexpr float MIN_VERTICAL_DISTANCE = 0.25f;
    /// Stuck checks, not seconds.
    static constexpr int MAX_STUCK_TIME = 9;
    static constexpr float MAX_STUCK_DISTANCE = 3.0f;

    // Template values.
    /// Factor on movement and animation speed at night.
    float nightSpeedRate = 1.0f;
    float visibilityRange = 10.0f;
    float visibilityIncreaseAtNight = 5.0f;
    /// Degrees; halved at wake-up into the half-angle of the day view cone.
    float visibilityAngle = 90.0f;
    /// Height of an archer's arrow start above the feet.
    float damageHeight = 1.2f;
    /// The melee hit.
    DamageInfo damageInfo{2, EWeaponType::Hand, 0.1f};
    /// Reach of the attack; the ray pivot's z is added at wake-up.
    float damageRange = 1.0f;
    /// Offset of the sight rays' origin from the centre.
    engine::Vector3 playerRayOffset{0.0f, 0.5f, 0.0f};
    float shoutDistance = 5.0f;
    float shoutDistanceReset = 10.0f;

    // Runtime.
    bool enabledToShout = true;
    std::optional<engine::Vector3> followingTarget;
    std::optional<engine::Vector3> oldPosition;
    CDamageableHandle attackingTarget;
    float stuckTimer = 0.0f;
    bool isDamagingBlock = false;
    int pathfindingState = 0;
    int lastPathfindingState = 0;
    bool canAttackAtPlayer = true;

    float speed() const override;
    float animSpeed() const override;
    float visibilityDistance() const;
    bool isPathFindingActive() const { return pathfindingState != 0; }
    /// By day the day range; at night the range plus the night addition times the day's factor.
    float GetVisibilityDistance(bool pIsDay, int pDayCount) const;

    bool GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill) override;
    void OnDayStart() override;
    void OnNightStart() override;
    void UpdateBehavior() override;
    void CheckNpcReactions() override;
    void ResetAnimations() override;
    void ProcessMovingForward() override;
    void MakeRandomDecision(bool pForced) override;

    /// Called by the attack animation at its hit moment.
    virtual void OnAttackAnimation();
    virtual void NormalBehaviour();
    virtual void AttackingBehaviour();
    virtual void FollowingBehaviour();
    virtual bool OnPlayerOutOfDamageWhileFollowing();
    virtual void MakeRandomDecisionInDay(bool pForced);
    virtual void MakeRandomDecisionAtNight(bool pForced);
    /// From a busy state (attacking, running, eating, following): below pTurnTwice turn, stop, turn again and
    /// walk off; below pTurnOnce turn and walk.
    void WanderOffFromBusy(float pX, float pTurnTwice, float pTurnOnce);

    /// Two rays from the centre toward the player's feet; true when either first meets the player within
    /// pMaxDistance and the player lies within pMaxAngle degrees of the creature's forward direction.
    bool HaveDirectRayToPlayer(float pMaxAngle, float pMaxDistance) const;
    bool HaveDirectRayToPlayer(float pMaxAngle, float pMaxDistance, engine::RaycastHit& pHit) const;
    bool HaveDirectRayToPlayer(float pMaxAngle, float pMaxDistance, DamagedObjectInfo& pObstacle) const;
    /// From the creature (or its front point) to the player's feet.
    engine::Vector3 GetPlayerDirection(bool pNpcFront) const;
    ECompositeDirection IsSpaceRightOrLeft() const;
    void Shoot();
    void StopAttacking(bool pChangeBehaviour);
    virtual void ShootArrow();
    void OnPlayerGotAwayForShoot();
    void OnPlayerGotAwayForAttack(const DamagedObjectInfo& pObstacle);
    void ResetStuckState();
    void StartFollowPlayer();
    void SetAttackingTarget(IDamageable* pTarget, bool pIsBlock);
    void StopFollowingPlayer();
    void StopPathfinding(bool pResetLastState);
    void LookAtPlayer(bool pReverse);
    void FindOtherWay(ECompositeDirection pSuggested);
    bool PlayerIsCloseWhileFollowing();
    void CheckForStuck();
    bool isStuck() const { return stuckTimer >= static_cast<float>(MAX_STUCK_TIME); }
    bool CheckDestroyingBlock();

    void Awake() override;
    void OnEnable() override;
    /// The attack clip's hit moment calls "OnAttackAnimation" (or "Shoot").
    void OnAnimationEvent(const engine::AnimationEvent& pEvent) override;

protected:
    engine::Vector3 PlayerFeet() const;
    bool PlayerAlive() const;
    IDamageable* PlayerDamageable() const;
    /// What a ray hit resolves to: the player, a creature or a block.
    DamagedObjectInfo Resolve(const engine::RaycastHit& pHit) const;
    static bool IsEnemyCreature(const DamagedObjectInfo& pInfo);
};
