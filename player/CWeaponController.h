#pragma once

#include <vector>

#include "blocks/EBlockType.h"
#include "engine/core/Vector.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class GameObject;
class MeshFilter;
} // namespace engine

class CHandItemController;
class CHandPicker;

/// A held weapon model of one material: shifts its head onto the material's atlas tile and forwards the
/// moments of its animations to the hand.
class CWeapon : public CSceneComponent, public engine::IAnimationEventReceiver
{
public:
    /// The part whose texture follows the material (the blade, the head); set by the scene.
    engine::Ref<engine::MeshFilter> mesh;
    /// The material's tile, in atlas tiles from the mapped one; set by the scene.
    engine::Vector2 offsetUV{0.0f, 0.0f};
    /// The hand that strikes when the swing lands; set by the scene.
    engine::Ref<CHandPicker> handPicker;

    void Awake() override;
    /// "Attack": the hand strikes now; "EnableDamage": the hand may strike again.
    void OnAnimationEvent(const engine::AnimationEvent& pEvent) override;

    /// Tiles of the block atlas across, the unit of offsetUV.
    static constexpr float C_TILE = 1.0f / 16.0f;
};

/// A held model whose material changes on one mesh (the bows): the limbs and the nocked arrow move to the
/// material's tiles when the material is chosen.
class CWeapon2 : public CWeapon
{
public:
    /// Offsets per EWeaponMaterial of the limbs and of the nocked arrow's head, in atlas tiles.
    std::vector<engine::Vector2> offsetUVs;
    engine::Ref<engine::MeshFilter> arrowMesh;
    std::vector<engine::Vector2> offsetUV2;
    /// The item whose controller shows the nocked arrow again; set by the scene.
    engine::Ref<CHandItemController> handItemController;
    int activeMaterial = 0;

    void Awake() override;
    void OnDestroy() override;
    /// Moves the limbs' and the arrow's texture to the material's tiles.
    void Init(int pMaterial);
    /// Also "Shoot": the drawn arrow leaves, and "ResetBow": the next arrow lies on the string.
    void OnAnimationEvent(const engine::AnimationEvent& pEvent) override;
    /// The arrow's tile offset of the active material (whole atlas units), which tints the shot arrows.
    engine::Vector2 ArrowOffset() const;

private:
    static void Shift(const engine::Ref<engine::MeshFilter>& pMesh, engine::Vector2 pBy);
};

/// One held weapon kind: its four material models (stone, iron, gold, diamond), one shown at a time, each
/// moved by the kind's animations.
class CWeaponController : public CSceneComponent
{
public:
    /// The material models in EWeaponMaterial order; set by the scene.
    std::vector<engine::Ref<engine::GameObject>> weapons;
    /// The shown model, -1 for none.
    int actualIndex = -1;

    /// Shows the model of the item's material (the first one for a material without a model); a bow takes
    /// the material's tiles even when its model stays.
    void SwitchType(EBlockType pType);
    /// The shown model's animations, or none while no model shows.
    engine::Ref<engine::Animator> GetAnimator() const;
};
