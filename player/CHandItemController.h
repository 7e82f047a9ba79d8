#pragma once

#include <functional>
#include <map>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Animator;
class GameObject;
class Transform;
} // namespace engine

class CNonPauseMenuManagerVN;
class CUIHud;
class CWeaponController;

/// The held weapon or tool: one animated model per kind, each in four material variants, the bow's
/// crosshair on the HUD and the arrow lying on its string. It plays the weapon's animations for the hand
/// and fires the bow's arrows from the ring the scene shares with the archers.
class CHandItemController : public CSceneComponent
{
public:
    /// The models by model index (axe, bow, hammer, knife, pickaxe, shovel, spear, sword) and the
    /// controller of each; set by the scene.
    std::vector<engine::Ref<engine::GameObject>> weapons;
    std::vector<engine::Ref<CWeaponController>> weaponsControllers;
    /// The arrow lying on the bow's string; set by the scene.
    engine::Ref<engine::GameObject> weaponArrow;
    /// The HUD element shown while a bow is held, the HUD and the menus over the world; set by the scene.
    engine::Ref<engine::GameObject> crosshair;
    engine::Ref<CUIHud> hudMenu;
    engine::Ref<CNonPauseMenuManagerVN> nonPauseMenuManager;
    /// Where the player's arrows leave, facing their way, and who shoots them; set by the scene.
    engine::Ref<engine::Transform> arrowPos;
    engine::Ref<engine::Transform> playerTransform;
    /// Fires the next arrow of the shared ring (shooter, position, rotation, texture offset, arrow kind);
    /// false when a target right ahead takes no arrows. Set by the scene.
    std::function<bool(const engine::Ref<engine::Transform>&, const engine::Vector3&, const engine::Quaternion&,
                       const engine::Vector2&, EBlockType)>
        shootArrow;
    /// The bow's twang where the player stands; set by the scene, may be empty.
    std::function<void()> playArrowSound;

    engine::Ref<engine::Animator> actualAnimator;
    /// The weapon shown, None when no model shows, and its model index, -1 then.
    EBlockType weaponType = EBlockType::None;
    int weaponIndex = -1;

    /// Weapon items by model index.
    static const std::map<EBlockType, int>& indexTable();
    /// The trigger a use of the weapon plays: "Swing", "Attack", "Dig" (a shovel not aimed at a creature),
    /// or none (bows and anything else).
    static const char* UseTrigger(EBlockType pType, bool pIsAimingNpc);

    /// Shows the model of a weapon item in its material; a type without a model is logged and changes
    /// nothing.
    void ShowWeapon(EBlockType pType);
    void HideWeapon();
    bool IsAnyWeaponInHand() const { return weaponIndex != -1; }
    bool IsBowInHand() const;
    EBlockType GetHandedWeapon() const { return weaponType; }
    bool IsWeaponInHand(EBlockType pType) const;
    /// A bow in its "Shoot" state lets go of a pending draw.
    void CheckBowAnimations();
    bool IsAnimationPlaying(const char* pStateName) const;
    /// Resets the triggers "Idle" and "Run".
    void ResetAnimations();
    void SetAnimation(const char* pTrigger);
    void ResetAnimation(const char* pTrigger);
    /// One use of the shown weapon: the triggers reset, then its use trigger; true when one was set (its
    /// animation re-arms the hand).
    bool AnimateUse(bool pIsAimingNpc);
    /// The player's bow shot with the arrow kind and the bow's arrow tint: false without a bow or when the
    /// arrow met something it cannot hurt.
    bool Shoot(const engine::Vector2& pOffsetUV, EBlockType pArrowType);
    /// The nocked arrow shows again.
    void ResetBowWeapon();
    /// The shown model's animation stops while the game is paused and goes on after.
    void PauseWeaponAnimation();
    void ResumeWeaponAnimation();
    bool animationPaused() const { return m_paused; }

private:
    void SetCrosshair(bool pVisible);

    bool m_paused = false;
};
