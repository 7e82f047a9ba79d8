#pragma once

#include <vector>

#include "blocks/EBlockType.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

class CSceneObjectArrow;
class IDamageable;

/// The game scene's ring of arrows shared by the player's bow and the archers: a shot takes the next arrow
/// wherever it is, resolves a target within one unit at once and launches the arrow otherwise.
class CArrowLauncher : public CSceneComponent
{
public:
    static constexpr int C_ARROW_COUNT = 10;

    /// The arrows of the ring (set by the scene).
    std::vector<engine::Ref<CSceneObjectArrow>> arrows;
    /// Where flying arrows hang (set by the scene).
    engine::Ref<engine::Transform> container;
    /// Launch impulse (set by the scene).
    float arrowForce = 30.0f;
    int nextArrow = 0;

    /// The running scene's launcher, or null.
    static CArrowLauncher* Current();

    void Awake() override;
    void OnDestroy() override;

    /// Shoots the next arrow of the ring from pPosition along pRotation; false when a target right ahead
    /// takes no arrows (the ring does not advance then).
    bool ShootArrow(const engine::Ref<engine::Transform>& pShooter, IDamageable* pShooterDamageable,
                    const engine::Vector3& pPosition, const engine::Quaternion& pRotation,
                    const engine::Vector2& pOffsetUV, EBlockType pArrowType);
};
