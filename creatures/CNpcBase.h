#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creatures/EMovingType.h"
#include "creatures/SReward.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Ref.h"
#include "framework/audio/RangedFloat.h"
#include "gamecore/CPosition3.h"
#include "gamecore/EGameMode.h"
#include "gamecore/CSceneComponent.h"
#include "world/services/CDamageEnemyHandler.h"
#include "world/services/DamageInfo.h"
#include "world/services/EMovingState.h"
#include "world/services/ENpcType.h"
#include "world/services/EPlayerSound.h"
#include "world/services/INpcBase.h"
#include "world/services/EWeaponType.h"
#include "world/storage/SerializedNPCs.h"

class CBlock;
class IPlayerManager;

namespace engine
{
class Animator;
class BoxCollider;
class Material;
class MeshRenderer;
class Rigidbody;
} // namespace engine

/// The type's member name.
const char* NpcTypeName(ENpcType pType);

/// Base of every creature: movement states with a think tick per state, a fixed displacement per physics
/// step scaled by the animation's speed (a paused animation stops the creature), a fan of short forward rays
/// that senses walls and steps, spikes, the hit flash and push, death with a tumble and fade, rewards for the
/// player's kills and the save record. Pooled by the creature manager.
class CNpcBase : public CSceneComponent, public INpcBase
{
public:
    /// What a creature plays, through its own emitter; the game scene installs them (nothing plays without).
    struct SSounds
    {
        /// The creature's own voice (its type's sound).
        std::function<void(CNpcBase&, ENpcType)> PlayNpcSound;
        /// A player-category sound on the creature (the hit sound).
        std::function<void(CNpcBase&, EPlayerSound)> PlayPlayerSound;
        /// A weapon sound on the creature (an archer's shot).
        std::function<void(CNpcBase&, EWeaponType)> PlayWeaponSound;
        /// The spikes sound.
        std::function<void(CNpcBase&)> PlaySpikesSound;
    };
    static SSounds& sounds();
    /// Where a kill's rewards go (the player's items); the game scene installs it.
    static std::function<void(EBlockType, int)>& rewardReceiver();

    static constexpr float SLOW_UPDATE_TIMER = 0.3f;
    static constexpr float MEDIUM_UPDATE_TIMER = 0.2f;
    static constexpr float FAST_MOVE_UPDATE_TIMER = 0.1f;
    static constexpr float RAY_LENGTH = 1.0f;
    static constexpr float DEATH_FADE_TIME = 3.0f;
    static constexpr int FRONT_OBJECT_COUNTER_MAX = 10;

    /// Displacement per physics step, before the animation's speed.
    engine::Vector3 velocity;
    EMovingState movingState = EMovingState::None;
    /// Replaced at every spawn.
    std::shared_ptr<CDamageEnemyHandler> damageHandler;

    // Template values.
    std::int16_t maxHealth = 10;
    std::int16_t armor = 0;
    float walkMovement = 0.02f;
    float runMovement = 0.04f;
    float baseSpeedAnim = 1.0f;
    float runningSpeedAnim = 1.0f;
    float jumpSpeed = 1.0f;
    ENpcType npcType = ENpcType::None;
    EMovingType movingType = EMovingType::TwoLegs;
    /// Seconds between idle sounds; none when the maximum is 0.
    TolvarEngine::RangedFloat soundTimer;
    std::vector<SReward> rewards;
    /// Origin of the forward rays: y up from the feet, z forward.
    engine::Vector3 raycastPivot{0.0f, 0.1f, 0.3f};
    /// x (1, 2 or 3) picks the ray fan; y is the number of ray rows above the lowest; z the detour sweep.
    CPosition3 size{1, 1, 1};
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::BoxCollider> mainCollider;
    std::shared_ptr<engine::Material> hitMaterial;
    float hitMaterialTime = 0.3f;

    // Read-only positions.
    engine::Vector3 frontRayPosition() const;
    engine::Vector3 frontBottomPosition() const;
    engine::Vector3 frontMidPosition() const;
    engine::Vector3 centerPosition() const;
    EMovingType typeOfMove() const { return movingType; }
    ENpcType typeOfNpc() const { return npcType; }
    bool isActive() const;
    bool isInMove() const;
    bool isFollowingOrAttacking() const;
    virtual float speed() const;
    virtual float animSpeed() const;
    bool alive() const override;
    bool dead() const override;
    bool lastDamageWasFromPlayer() const;
    std::shared_ptr<CDamageHandlerBase> GetDamageHandler() const override { return damageHandler; }

    std::string ToString() const override;
    bool GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill) override;
    virtual void OnDayStart() {}
    virtual void OnNightStart() {}
    virtual void SetData(bool) {}
    virtual void UpdateBehavior() {}
    virtual void CheckNpcReactions() {}
    virtual void ResetAnimations() {}
    virtual void ProcessMovingForward() {}
    virtual void OnNpcDied(const DamageInfo& pDamageInfo);
    virtual void DeathAnimation();
    virtual void SetLookingDirection(const engine::Vector3& pPoint);
    virtual void RecomputeVelocity();
    virtual void MakeRandomDecision(bool) {}
    virtual CSerializedNPC Save() const;

    void Spawn(EMovingState pState, const engine::Vector3& pVelocity, std::int16_t pHealth, std::int16_t pArmor,
               bool pClimbing);
    void SetMovingState(EMovingState pState);
    void SetIdle() { SetMovingState(EMovingState::Standing); }
    /// The think period of the current state.
    void SetUpdateTimer();
    void SetRotation(float pAngle);
    void SetRandomLookingDirection(bool p3D);
    /// Animation speed 0 while paused: the creature stops with it.
    void Pause(bool pPause);
    /// State None; the manager takes the creature back.
    void Remove();
    void AddArrow(const engine::Ref<engine::Transform>& pArrow);
    void RemoveArrows();
    std::vector<SReward> GetRewards() const;
    bool TryToGetDamage(CBlock* pBlock);

    // Sensing.
    void CastHeightRays();
    bool IsColliderInFront();
    bool CanGoForward(float pAngle, float pDistance) const;
    bool HaveSpace(int pMinRow, int pMaxRow) const;
    bool HaveSpace(int pMinRow, float pMaxDistance, int pMaxRow) const;
    bool SomethingInFront(int pMinRow, int pMaxRow) const { return !HaveSpace(pMinRow, pMaxRow); }
    bool HitCollider(int pRow, float pMaxDistance, bool pCanBeNpc) const;
    engine::RaycastHit FindRaycastHit(int pRow) const;
    engine::RaycastHit FindRaycastHit(int pMinRow, int pMaxRow, bool pReversed) const;
    bool CastRays(const engine::Vector3& pOrigin, const engine::Vector3& pDirection) const;
    void Animate(int pParameterHash, float pAnimationSpeed);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& pCollision) override;

    // Runtime.
    DamageInfo damageInfoToSpikes{1, EWeaponType::Hand, 0.0f};
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Animator> animator;
    bool jumping = false;
    /// A knock-back is running; the think tick waits for it.
    bool externalForce = false;
    int frontObjectCounter = 0;
    engine::Vector3 jumpVec;
    engine::Vector3 halfHeightVec;
    /// Hits of the forward rays, [column][row].
    std::vector<std::vector<engine::RaycastHit>> raycastHits;
    std::vector<engine::Ref<engine::Transform>> arrows;
    CSerializedNPC serializedNpc;
    bool canGetDamage = true;
    std::vector<std::shared_ptr<engine::Material>> materials;
    /// Every part's renderer; they share the creature's own material, so one fade and one flash cover all.
    std::vector<engine::Ref<engine::MeshRenderer>> partRenderers;
    bool isHitMaterialShown = false;
    float finalWalkSpeed = 0.0f;
    float finalRunSpeed = 0.0f;
    /// Seconds since the last think tick.
    float aiTimer = 0.0f;
    /// The think period.
    float aiUpdateTimer = MEDIUM_UPDATE_TIMER;
    /// The creature's sound emitter, made by the game's sound hooks on first use.
    std::shared_ptr<void> audioHandle;

protected:
    /// The player's manager of the running game, or null.
    static IPlayerManager* Player();
    static bool GamePaused();
    static EGameMode GameMode();
    static bool IsDayNow();
    static int DayCount();
    /// The sideways offsets of the ray fan for the template's width; empty for an unknown width.
    std::vector<float> RayOffsets() const;
    void ReloadAnimation();
    void ShowHitMaterial(bool pShow);
    void SetAlpha(float pAlpha);
    void PlayOwnSound();

private:
    std::optional<engine::RaycastHit> SelfFiltered(const engine::RaycastHit& pHit) const;
};
