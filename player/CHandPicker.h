#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/core/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"
#include "gamecore/EDirection.h"
#include "gamecore/ERotation.h"
#include "player/CInfoPlayerManager.h"
#include "world/services/DamageInfo.h"
#include "world/services/IHandPicker.h"
#include "world/services/WeaponInfo.h"

namespace engine
{
class GameObject;
class Material;
class ParticleSystem;
class Texture2D;
class Transform;
} // namespace engine

class CBlockDataBase;
class CHandItemController;
class CHealthSlider;
class CInHandChunk;
class COutlineCube;
class CUIHud;
class CPlayerManager;
class CTouchController;
class CVNFpsController;
class CWorld;
class Joystick;

/// The player's hand: each frame it reads the touch tracker, casts a ray from the camera through the touch
/// point and decides what the touch means with what is held: eat, open a door, a table, a furnace or a
/// chest, strike, dig, or place the held block. A block placed last breaks with one hit for a few seconds.
class CHandPicker : public CSceneComponent, public IHandPicker
{
public:
    static constexpr float RAYCAST_DISTANCE = 9.0f;
    /// Half size of the box at a target cell that must be free of living bodies.
    static const engine::Vector3 halfExtents;
    /// Reach of an empty hand against creatures.
    static constexpr float C_HAND_RANGE = 2.0f;
    /// The row of an empty hand or of an item that is no weapon.
    static constexpr WeaponInfo C_HAND_WEAPON_INFO{1, EWeaponType::Hand, 0.0f};

    /// Seconds between bare-hand hits.
    float handUseSpeed = 0.3f;
    /// A tap shorter than this is a quick tap.
    float buildTapTime = 0.25f;
    /// The window of the one delayed tap of a touch (both ends open).
    float attackTapTime = 0.5f;
    float holdTapTime = 0.7f;
    /// Seconds during which the block built last breaks with one hit.
    float timeInstantBlockDestroy = 5.0f;

    /// Offsets of the held item's sway while standing and while walking.
    static const engine::Vector3 idleVector;
    static const engine::Vector3 moveVector;

    /// Set by the scene.
    engine::Ref<COutlineCube> outlineBox;
    /// The held item drawn in the hand (a block or a tool that is no weapon model).
    engine::Ref<CInHandChunk> handChunk;
    engine::Ref<CHealthSlider> healthSlider;
    /// The debris that flies off a struck block or a bitten piece of food, and its material, whose texture
    /// becomes the struck block's.
    engine::Ref<engine::GameObject> blockParticleSystem;
    std::shared_ptr<engine::Material> blockParticleMaterial;
    /// The HUD objects shown while a building block is held, and the HUD that shows them.
    std::vector<engine::Ref<engine::GameObject>> guiBuild;
    engine::Ref<CUIHud> hud;
    engine::Ref<Joystick> joystick;
    engine::Ref<CHandItemController> handWeapon;
    /// The HUD icons that the player's changes pulse.
    engine::Ref<CInfoPlayerManager> InfoPlayerManager;
    /// The player camera; the ray leaves it and its yaw turns placed blocks.
    engine::Ref<engine::Transform> cameraTransform;
    /// The movement controller whose touch tracker the hand reads, and the player state; taken from the
    /// parents at wake-up when the scene leaves them unset.
    engine::Ref<CVNFpsController> fpsController;
    engine::Ref<CPlayerManager> playerManager;
    /// The block world; taken from the game scene controller when unset.
    engine::Ref<CWorld> world;

    /// Whether the cross menu or the chest menu is the top non-pausing menu; the hand then rests.
    std::function<bool()> isInNotPausedMenu;
    /// A tap on a crafting table or a furnace: opens the crafting page.
    std::function<void()> openCraftingMenu;
    /// A tap on a chest: toggles the chest menu for the chest cell at the position.
    std::function<void(const CPosition3&)> toggleChestMenu;
    /// The held item's use motion; answers true when its end will call EnableDamage and EnableBuild.
    /// Unset or false: the hand opens its gates again itself after handUseSpeed.
    std::function<bool(bool pIsNotBuilding, bool pIsAimingNpc)> animateUse;
    /// The tooltip queue (text, seconds) and whether one is queued or showing.
    std::function<void(const std::string&, float)> showTooltip;
    std::function<bool()> isTooltipQueued;
    /// The door sound, played where the player stands.
    std::function<void()> playDoorSound;
    /// Blood where a creature was struck, sprayed along the direction.
    std::function<void(const engine::Vector3&, const engine::Vector3&)> showBlood;

    void Awake() override;
    void Update() override;

    /// The item held, or none for an empty hand.
    void SetHand(CBlockDataBase* pBlock);
    /// Facing and rotations of placed blocks, chosen by the player state.
    void SetDirection(EDirection pDirection, ERotation pRotationX, ERotation pRotationZ);
    /// Strikes and shots are allowed again (unless the bare-hand cooldown runs).
    void EnableDamage();
    void EnableBuild() { canBuild = true; }
    /// One hit now along the touch ray.
    void Attack();
    /// The bow lets go of the drawn arrow (its release moment), tinted by the offset; an arrow that met
    /// something it cannot hurt is given back. False when no drawn arrow was waiting or the shot failed.
    bool Shoot(const engine::Vector2& pOffsetUV);
    /// The next arrow lies on the bow's string.
    void ResetBow();
    /// 1 while the player moves, 0 while standing.
    void OnHandMove(int pIndex);
    void HideGreenBox();

    bool isTap() const;
    bool isHold() const;
    bool wasHold() const;
    bool isTouch() const;
    /// The one delayed tap of a touch; reading it while it fires uses it up.
    bool isTimeForTap();
    bool isDraggingJoystick() const;
    WeaponInfo currentWeaponInfo() const;
    float npcRange() const;
    EBlockType HandedBlock() const;
    bool bowInHand() const;

    CPosition3 AimedBlockPos() const override;
    /// The block at AimedBlockPos, or none.
    CBlock* aimedBlock() const;
    const CBlock* lastBuiltBlock() const override { return m_lastBuiltBlock; }

    /// The cell of the surface hit (pOut false) or the one in front of it (pOut true): the hit point moved
    /// a twentieth of the normal into or out of the surface, rounded half to even.
    static CPosition3 HitCell(const engine::RaycastHit& pHit, bool pOut);
    /// The cell of AimedBlockPos: the hit point moved only a two-hundredth of the normal into the block.
    static CPosition3 AimedCell(const engine::RaycastHit& pHit);
    /// Facing of a model block placed at that camera yaw (degrees).
    static EDirection GetPlayerDirection(float pYaw);
    /// A block's facing turned by that camera yaw; directions other than the four sides stay.
    static EDirection ComputeBlockDirection(EDirection pDirection, float pYaw);

    bool canDamage = true;
    bool canBuild = true;
    EDirection frontSide = EDirection::Front;
    ERotation rotationX = ERotation::R0;
    ERotation rotationZ = ERotation::R0;

private:
    CTouchController* tracker() const;
    bool CastTouchRay(engine::RaycastHit& pHit) const;
    bool TryToEatFood();
    bool TryInteract(const engine::RaycastHit& pHit);
    void ShowGreenBox(const engine::RaycastHit& pHit, bool pHaveWeapon);
    void ShowInfo(const engine::RaycastHit& pHit);
    void HideInfo();
    void PlayDamageEffect(const engine::Vector3& pPosition, const std::shared_ptr<engine::Texture2D>& pTexture);
    void SetActiveGUIBuild(bool pActive);
    void WeaponHandle(const engine::RaycastHit* pHit);
    void BuildHandle(const engine::RaycastHit& pHit, bool pHaveBillboard);
    void OnBlockCreated(const CPosition3& pPosition);
    void OnHandUsed(bool pIsNotBuilding, bool pIsAimingNpc);
    bool TryShoot();
    void OnShoot();
    float cameraYaw() const;
    bool weaponHand() const;
    bool billboardInHand() const;
    void StartInstantBreakWindow();
    void StopInstantBreakWindow();
    void StartCooldown(bool pReopenBuild);
    bool CooldownRuns() const;

    CBlockDataBase* handBlock = nullptr;
    /// The last use motion will open the gates again when it ends.
    bool m_useAnimated = false;
    /// The arrow taken by an accepted shot until the bow lets it go; None while none is drawn.
    EBlockType m_drawnArrow = EBlockType::None;
    CBlock* m_lastBuiltBlock = nullptr;
    engine::RoutineHandle lastBuiltBlockTimer;
    engine::RoutineHandle enableAttackTimer;
    DamageSource damageSource;
    engine::Ref<engine::ParticleSystem> blockParticleEmitter;
};
