#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "framework/pool/CPoolControllerBase.h"
#include "framework/pool/CPoolIdBase.h"
#include "gamecore/CSceneComponent.h"

enum class EParticleType : std::int32_t
{
    None = 0,
    Blood = 1,
    BloodSmall = 2,
};

/// Pool identity of a blood effect template.
class CBloodParticlePoolId : public TolvarEngine::CPoolIdBase
{
public:
    /// Set on the template.
    EParticleType poolId = EParticleType::None;

    int GetId() const override { return static_cast<int>(poolId); }
    /// Always throws std::logic_error: the blood manager finds its pools by id alone.
    TolvarEngine::CPoolControllerBase* GetPoolController() override;
};

/// The pooled blood effects shown where a creature is hit.
class CBloodParticleManager : public CSceneComponent
{
public:
    /// The blood templates (set by the scene).
    TolvarEngine::CPoolControllerBase poolManager;

    /// Whether the player's settings show blood; installed by the game scene (shown without).
    static std::function<bool()>& bloodEnabled();

    CBloodParticleManager() = default;
    CBloodParticleManager(const CBloodParticleManager&) = delete;
    CBloodParticleManager& operator=(const CBloodParticleManager&) = delete;

    void Awake() override;
    /// Plays a blood effect at the point and gives it back to the pool when it has run. The effect's life runs
    /// on this manager, so hiding whatever caused it (an arrow that killed) never keeps the effect out.
    void ShowBloodParticle(const engine::Vector3& pPoint, const engine::Vector3& pDirection, bool pIsSmall);
};
