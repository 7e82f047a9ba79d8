#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class GameObject;
class Image;
class RectTransform;
class Transform;
} // namespace engine

class CWorld;

/// The compass strip of the HUD: it scrolls with the player's yaw and carries markers pointing at the bed
/// and the flag placed last.
class CCompass : public CSceneComponent
{
public:
    /// Shifts the strip's picture so that its north mark meets the yaw 0.
    static constexpr float TextureOffset = 14.0f;

    /// Set by the scene.
    engine::Ref<engine::GameObject> bedIcon;
    engine::Ref<engine::GameObject> flagIcon;
    /// Taken at wake-up.
    engine::Ref<engine::RectTransform> bedIconRect;
    engine::Ref<engine::RectTransform> flagIconRect;
    engine::Ref<engine::Image> image;
    /// Half the strip's width: a marker at the strip's end points 180 degrees away.
    float maxIconXPosition = 0.0f;
    engine::Vector3 playerPos;
    engine::Vector3 playerRot;
    engine::Vector3 bedPos;
    engine::Vector3 flagPos;
    engine::Vector3 bedDirection;
    engine::Vector3 flagDirection;
    bool bedIconVisible = false;
    bool flagIconVisible = false;
    /// Taken from the game scene controller at wake-up when the scene leaves them unset.
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<CWorld> world;

    void Awake() override;
    void Update() override;

    void ToggleBedIconVisibility();
    void ToggleFlagIconVisibility();
    void SetCompassOffset(float pYaw);
    void SetBedIconPosition(float pAngle);
    void SetFlagIconPosition(float pAngle);
    void ComputeCompassValues();
    void ComputeBedIconValues();
    void ComputeFlagIconValues();

    /// The signed angle in degrees from the forward direction to the direction, over the ground plane:
    /// negative to the left.
    static float SignedAngle(const engine::Vector3& pForward, const engine::Vector3& pDirection);
};
