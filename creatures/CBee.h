#pragma once

#include "creatures/CEnemyNpc.h"

namespace engine
{
class Collider;
}

/// The bee: an enemy that flies without gravity below a ceiling above the ground and attacks what blocks it.
class CBee : public CEnemyNpc
{
public:
    /// The collider used once dead (set on the template).
    engine::Ref<engine::Collider> deathCollider;
    /// The ceiling above the ground (set on the template).
    float maxHeight = 4.0f;

    void OnEnable() override;
    void ProcessMovingForward() override;
    void DeathAnimation() override;
    void SetLookingDirection(const engine::Vector3& pPoint) override;
    void RecomputeVelocity() override;
    bool OnPlayerOutOfDamageWhileFollowing() override;
    void MakeRandomDecisionInDay(bool pForced) override;
    void MakeRandomDecisionAtNight(bool pForced) override;

    /// Height above the first block below, or the bee's own height over an empty column.
    float GetHeight() const;
};
