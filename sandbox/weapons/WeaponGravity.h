#pragma once
// The gravity gun: places the unit chosen in the picker where the player looks, at a safe distance;
// highlights the unit under the crosshair, picks it up and drags it along the view.
#include "sandbox/weapons/Weapon.h"

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine
{
class Animator;
class AudioSource;
class LineRenderer;
} // namespace engine
class SandboxItem;

/// The move button's state, sent on "Update_GravityMove".
struct GravityMoveState
{
    /// The gun is the weapon in hand.
    bool active = false;
    engine::Color color = engine::Color::white();
};

class WeaponGravity : public Weapon
{
public:
    static constexpr std::int32_t kHoverMask = std::int32_t(1u << 24 | 1u << 30);
    static constexpr std::int32_t kPlaceMask = std::int32_t(1u << 23 | 1u << 24 | 1u << 26 | 1u << 30);
    static constexpr std::int32_t kDragMask = std::int32_t(~(1u << 15 | 1u << 24 | 1u << 30));

    float placeRange = 50.0f;
    float hitRange = 50.0f;
    /// The move button's colour while a unit is under the crosshair.
    engine::Color hitColor = engine::Color::white();
    engine::Ref<engine::Animator> aniamtor;
    engine::Ref<engine::LineRenderer> line;
    /// The muzzle: the line starts there.
    engine::Ref<engine::Transform> startPoint;
    /// The player's view: rays start at its position along its forward.
    engine::Ref<engine::Transform> camera;
    /// Hums while a unit is held.
    engine::Ref<engine::AudioSource> audiosource;
    /// The object under the crosshair.
    engine::Ref<engine::GameObject> sandboxObj;
    GravityMoveState stateParam;
    /// The unit being held.
    engine::Ref<SandboxItem> sandboxItem;
    engine::Vector3 placeOffset{0.5f, 0.5f, 0.5f};
    std::int32_t layerMask = kHoverMask;
    std::int32_t layerMask_Place = kPlaceMask;
    std::int32_t layerMask_Drag = kDragMask;
    /// Distance from the player to the held unit when it was picked up.
    float dragDistance = 0.0f;
    /// The placing distance of the current selection.
    float safeDistance = 0.0f;
    /// A unit is held.
    bool moving = false;
    engine::RaycastHit hit;
    engine::RaycastHit dragHit;
    engine::RaycastHit placeHit;

    void Show() override;
    void Hide() override;
    void Attack() override;
    void Take() override;
    void Put() override;
    void Update() override;

private:
    void PlaceLine(engine::Vector3 pPoint);
    void Move();
    void SetLine(bool pOn);
    void SendState();
    /// The view's origin and direction.
    engine::Transform& View() const;
};
