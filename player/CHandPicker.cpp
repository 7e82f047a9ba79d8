/*
 * Turns the touch tracked by the first-person controller into actions of the hand: eating,
 * opening, striking, shooting and building. Each frame Update sorts the touch, casts a ray through
 * its last point and passes the hit to at most one action. WeaponHandle is gated by canDamage and
 * BuildHandle by canBuild; both close on use, and a cooldown or the end of the motion opens them
 * again. A bow shot has two halves: WeaponHandle takes an arrow from the inventory into
 * m_drawnArrow, and Shoot later fires it or gives it back. SetHand has to run whenever the held
 * item changes, since nearly every decision reads handBlock.
 */
#include "player/CHandPicker.h"

#include <cmath>

#include "blocks/CBlockDataBase.h"
#include "blocks/CConfigBlocks.h"
#include "blocks/COutlineCube.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/threading/CTimerExtensionsForComponent.h"
#include "framework/translation/CTranslation.h"
#include "gamecore/IGameController.h"
#include "gamecore/Layer.h"
#include "player/CHandItemController.h"
#include "player/CHealthSlider.h"
#include "player/CInHandChunk.h"
#include "player/CPlayerManager.h"
#include "player/CInventoryManager.h"
#include "player/CVNFpsController.h"
#include "player/Joystick.h"
#include "player/hud/CUIHud.h"
#include "world/CBlock.h"
#include "world/CChunk.h"
#include "world/CObjectChest.h"
#include "world/CWorld.h"
#include "world/ESource.h"
#include "world/services/INpcBase.h"

using TolvarEngine::CTimerExtensionsForComponent;

// Half sizes, so the box tested before building is 1.02 units on each side.
const engine::Vector3 CHandPicker::halfExtents{0.51f, 0.51f, 0.51f};
const engine::Vector3 CHandPicker::idleVector{0.0f, 0.02f, 0.1f};
const engine::Vector3 CHandPicker::moveVector{0.0f, 0.0f, 0.3f};

namespace
{
bool IsSpikeType(EBlockType pType)
{
    return pType == EBlockType::WoodSpikes || pType == EBlockType::IronSpikes || pType == EBlockType::GoldSpikes ||
           pType == EBlockType::DiaSpikes;
}

bool IsBow(EBlockType pType)
{
    return pType == EBlockType::IronBow || pType == EBlockType::GoldBow || pType == EBlockType::DiaBow ||
           pType == EBlockType::StoneBow;
}

EBlockType ArrowOf(EWeaponMaterial pMaterial)
{
    switch (pMaterial)
    {
    case EWeaponMaterial::Iron:
        return EBlockType::IronArrow;
    case EWeaponMaterial::Gold:
        return EBlockType::GoldArrow;
    case EWeaponMaterial::Diamond:
        return EBlockType::DiaArrow;
    default:
        return EBlockType::StoneArrow;
    }
}

// Tests the layer alone. Callers still have to look up INpcBase on the object and cope with
// finding none.
bool OnNpcLayer(const engine::RaycastHit& pHit)
{
    return pHit.collider && pHit.collider->gameObject()->layer() == Layer::NPC;
}

void PlaySound(EPlayerSound pSound)
{
    if (const auto& play = CBlock::services().PlayPlayerSound) play(pSound);
}
} // namespace

void CHandPicker::Awake()
{
    CSceneComponent::Awake();
    // References already set are kept; only empty ones are looked up among the parents or taken
    // from the running game.
    if (!fpsController) fpsController = GetComponentInParent<CVNFpsController>();
    if (!playerManager) playerManager = GetComponentInParent<CPlayerManager>();
    if (!cameraTransform && transform()->parent()) cameraTransform = transform()->parent();
    if (!world)
        if (const IGameController* game = IGameController::Current()) world = game->world();
    // Has to come after the lookup of playerManager above, because the source of all later blows
    // is built from it.
    if (playerManager) damageSource = DamageSource(playerManager->transform(), playerManager.Get());
    if (blockParticleSystem) blockParticleEmitter = blockParticleSystem->GetComponent<engine::ParticleSystem>();
}

// Points into the first-person controller, which owns the tracker. Without that controller the
// result is null, and then the touch queries answer false and Update does nothing.
CTouchController* CHandPicker::tracker() const
{
    return fpsController ? &fpsController->touchController : nullptr;
}

// ---- the touch ------------------------------------------------------------------------------------------

bool CHandPicker::isTap() const
{
    const CTouchController* t = tracker();
    // A tap that took buildTapTime or longer no longer counts as quick, so it neither builds nor
    // opens anything.
    return t && t->isTap && t->timeFromStart < buildTapTime;
}

bool CHandPicker::isHold() const
{
    const CTouchController* t = tracker();
    return t && t->isHold;
}

bool CHandPicker::wasHold() const
{
    const CTouchController* t = tracker();
    return t && t->wasHold;
}

bool CHandPicker::isTouch() const
{
    const CTouchController* t = tracker();
    return t && t->isAnyTouch;
}

// Answers true once for a resting touch whose age lies strictly between attackTapTime and
// holdTapTime. It changes the tracker: firstTap is set on success, so later calls fail while that
// mark stands. Call it only where the strike really follows.
bool CHandPicker::isTimeForTap()
{
    CTouchController* t = tracker();
    if (!t || t->firstTap || t->hasMoved) return false;
    if (!(attackTapTime < t->timeFromStart && t->timeFromStart < holdTapTime)) return false;
    t->firstTap = true;
    return true;
}

bool CHandPicker::isDraggingJoystick() const
{
    return joystick && joystick->IsJoystickHolded();
}

bool CHandPicker::CastTouchRay(engine::RaycastHit& pHit) const
{
    const CTouchController* t = tracker();
    const engine::Ref<engine::Camera> camera = engine::Camera::main();
    if (!t || !camera) return false;
    // Uses the last touch position, so the ray still has an aim after the finger is lifted.
    const engine::Ray ray =
        camera->ScreenPointToRay({t->lastTouchPosition.x, t->lastTouchPosition.y, 0.0f});
    return engine::Physics::Raycast(ray, pHit, RAYCAST_DISTANCE, LayerMasks::WithoutLight,
                                    engine::QueryTriggerInteraction::UseGlobal);
}

CPosition3 CHandPicker::HitCell(const engine::RaycastHit& pHit, bool pOut)
{
    // The hit point lies on the face between two cells, so it is moved 0.05 units along the normal
    // to settle on one. Inward gives the cell that was struck, outward the free side in front of
    // it.
    return CPosition3(pHit.point + pHit.normal * (pOut ? 0.05f : -0.05f));
}

CPosition3 CHandPicker::AimedBlockPos() const
{
    engine::RaycastHit hit;
    return CastTouchRay(hit) ? AimedCell(hit) : CPosition3(0, 0, 0);
}

CBlock* CHandPicker::aimedBlock() const
{
    return world ? world->GetBlock(AimedBlockPos(), true) : nullptr;
}

CPosition3 CHandPicker::AimedCell(const engine::RaycastHit& pHit)
{
    // Moves inward like HitCell, but only by 1/200 of the normal, 0.005 units.
    return CPosition3(pHit.point - pHit.normal / 200.0f);
}

// ---- what is held ---------------------------------------------------------------------------------------

EBlockType CHandPicker::HandedBlock() const
{
    return handBlock ? handBlock->type : EBlockType::None;
}

bool CHandPicker::weaponHand() const
{
    // An empty hand counts as a weapon, so its tap strikes instead of building.
    return !handBlock || handBlock->category == EBlockCategory::Weapon;
}

bool CHandPicker::billboardInHand() const
{
    return handBlock && CConfigBlocks::IsBlockBillboard(handBlock->category);
}

bool CHandPicker::bowInHand() const
{
    return IsBow(HandedBlock());
}

WeaponInfo CHandPicker::currentWeaponInfo() const
{
    // Blocks, other items and an empty hand strike with the bare hand's values, as does a weapon
    // when no lookup service is set.
    if (handBlock && handBlock->category == EBlockCategory::Weapon)
        if (const auto& lookup = CBlock::services().GetWeaponInfo) return lookup(handBlock->type);
    return C_HAND_WEAPON_INFO;
}

float CHandPicker::npcRange() const
{
    return handBlock ? handBlock->range : C_HAND_RANGE;
}

void CHandPicker::SetHand(CBlockDataBase* pBlock)
{
    // A bow put away while drawn keeps its arrow: it goes back to the player.
    if (m_drawnArrow != EBlockType::None && playerManager) playerManager->AddItem(m_drawnArrow, 1, false);
    m_drawnArrow = EBlockType::None;
    handBlock = pBlock;
    SetActiveGUIBuild(pBlock && pBlock->category == EBlockCategory::Block);
    if (handWeapon)
    {
        if (pBlock && pBlock->category == EBlockCategory::Weapon)
            handWeapon->ShowWeapon(pBlock->type);
        else
            handWeapon->HideWeapon();
        handWeapon->ResetBowWeapon();
    }
    // While a cooldown runs the gate stays shut, so changing the held item cannot shorten the
    // wait. The timer opens it later.
    if (!CooldownRuns()) canDamage = true;
}

void CHandPicker::SetActiveGUIBuild(bool pActive)
{
    if (!hud) return;
    for (const engine::Ref<engine::GameObject>& element : guiBuild)
        if (element) hud->SetHudObject(element, pActive, false);
}

void CHandPicker::SetDirection(EDirection pDirection, ERotation pRotationX, ERotation pRotationZ)
{
    // Only stored here; BuildHandle reads the three values at the next placement.
    frontSide = pDirection;
    rotationX = pRotationX;
    rotationZ = pRotationZ;
}

// Opens the gate after a use that started no cooldown. If a timer is running, this call does
// nothing and the timer decides.
void CHandPicker::EnableDamage()
{
    if (!CooldownRuns()) canDamage = true;
}

bool CHandPicker::CooldownRuns() const
{
    return enableAttackTimer.IsRunning();
}

void CHandPicker::StartCooldown(bool pReopenBuild)
{
    // The earlier timer is stopped first, so two cooldowns never overlap and an old one cannot
    // open the gate too soon.
    CTimerExtensionsForComponent::StopTimer(*this, enableAttackTimer);
    enableAttackTimer = CTimerExtensionsForComponent::Timer(
        *this,
        [this, pReopenBuild]
        {
            // The handle is cleared as the timer fires, so CooldownRuns reports false from here
            // on.
            enableAttackTimer = {};
            canDamage = true;
            if (pReopenBuild) canBuild = true;
        },
        handUseSpeed, true);
}

// ---- the per-frame step ---------------------------------------------------------------------------------

void CHandPicker::Update()
{
    if (const IGameController* game = IGameController::Current(); game && game->paused()) return;
    if (isInNotPausedMenu && isInNotPausedMenu()) return;
    if (!tracker()) return;

    const bool quickTap = isTap();
    // Eating comes before the ray, so food is eaten wherever the tap points, even at a door or at
    // the sky.
    if (quickTap && TryToEatFood()) return;
    // The bow's draw is released once its shot has started.
    if (!quickTap && handWeapon) handWeapon->CheckBowAnimations();

    engine::RaycastHit hit;
    const bool hasHit = CastTouchRay(hit);
    // A door, chest or crafting block uses up the tap, so the same touch does not also strike it
    // or build against it.
    if (quickTap && hasHit && TryInteract(hit)) return;
    if (!hasHit)
    {
        // A swing at nothing.
        if (quickTap || (isHold() && !bowInHand())) WeaponHandle(nullptr);
        HideGreenBox();
        HideInfo();
        return;
    }

    // The outline follows the finger; the health bar follows the aim also between touches.
    if (!isTouch() || isDraggingJoystick())
        HideGreenBox();
    else if (!billboardInHand() && !bowInHand())
        ShowGreenBox(hit, weaponHand());
    // Runs after the outline was placed because it may take it away again, for example over a
    // creature.
    ShowInfo(hit);

    const bool hold = isHold();
    // The order of these branches matters. A weapon or empty hand strikes on a quick tap or while
    // held, but a bow only on a quick tap. Any other item strikes while held, or once through
    // isTimeForTap, which is not asked when the touch is already a hold. What is left, a quick tap
    // that was not a hold, builds.
    if (weaponHand() && (quickTap || (hold && !bowInHand())))
        WeaponHandle(&hit);
    else if (!bowInHand() && (hold || isTimeForTap()))
        WeaponHandle(&hit);
    else if (quickTap && !wasHold())
        BuildHandle(hit, billboardInHand());
}

// ---- eating and using -----------------------------------------------------------------------------------

bool CHandPicker::TryToEatFood()
{
    // The sign picks the effect: 0 is not food and leaves the tap to the other actions, a positive
    // value raises food, and a negative one goes to UpdateHealth as it is, so -2 takes health and
    // leaves food alone.
    const int value = CConfigBlocks::GetFoodData(HandedBlock());
    if (value == 0 || !playerManager) return false;
    // Crumbs of the piece fly one unit in front of the player.
    const engine::Ref<engine::Transform> body = playerManager->transform();
    PlayDamageEffect(body->localPosition() + body->forward(), handBlock ? handBlock->texture() : nullptr);
    if (InfoPlayerManager) InfoPlayerManager->PulseFood();
    OnHandUsed(true, false);
    PlaySound(EPlayerSound::EatFood);
    if (value > 0 && playerManager->food() < CPlayerManager::C_MAX_FOOD)
        playerManager->UpdateFood(value, true);
    else if (value < 0)
        playerManager->UpdateHealth(value, true);
    // A piece eaten at full food is used up all the same.
    if (playerManager->inventory) playerManager->inventory->RemoveItemAmount(HandedBlock(), 1);
    return true;
}

bool CHandPicker::TryInteract(const engine::RaycastHit& pHit)
{
    if (!world) return false;
    CBlock* block = world->GetBlock(HitCell(pHit, false), true);
    if (!block) return false;
    // A part of a multi-cell object stands for the object.
    if (CBlock* parent = block->parentBlock()) block = parent;
    const CPosition3 position = block->globalPosition();
    switch (block->type)
    {
    case EBlockType::DoorIron:
    case EBlockType::DoorWood:
    case EBlockType::DoorGold:
    case EBlockType::DoorDia:
        // The callbacks may be empty; the tap still counts as used, since the method returns true
        // either way.
        if (playDoorSound) playDoorSound();
        world->InverseDoorOpen(position);
        if (engine::Ref<CChunk> chunk = world->GetChunkByWorldPosition(position)) chunk->UpdateNext();
        return true;
    case EBlockType::CraftingTable:
    case EBlockType::Furnace:
        if (openCraftingMenu) openCraftingMenu();
        return true;
    case EBlockType::Chest:
        if (toggleChestMenu) toggleChestMenu(position);
        return true;
    default:
        return false;
    }
}

// ---- the outline, the health bar and the debris --------------------------------------------------------

void CHandPicker::ShowGreenBox(const engine::RaycastHit& pHit, bool pHaveWeapon)
{
    // A creature keeps the outline where it was.
    if (OnNpcLayer(pHit) || !outlineBox) return;
    const CPosition3 aim = HitCell(pHit, false);
    CPosition3 cell = aim;
    // With a weapon the outline marks the cell that would be struck. With a block it marks where
    // the block would go: in front of the face, or the aimed cell itself when its block is
    // rebuildable, such a block being replaced.
    if (!pHaveWeapon)
    {
        const CBlock* block = world ? world->GetBlock(aim, true) : nullptr;
        if (!block || !block->blockData || !block->blockData->rebuildable) cell = HitCell(pHit, true);
    }
    outlineBox->Show(cell.ToVector3());
}

void CHandPicker::HideGreenBox()
{
    if (outlineBox) outlineBox->Hide();
}

void CHandPicker::HideInfo()
{
    if (healthSlider) healthSlider->HideSlider();
}

void CHandPicker::ShowInfo(const engine::RaycastHit& pHit)
{
    // A creature on the ray takes the bar from the block behind it, and a dead one hides it.
    if (OnNpcLayer(pHit))
    {
        if (engine::Ref<INpcBase> npc = pHit.collider->gameObject()->GetComponentInParent<INpcBase>())
        {
            if (npc->alive() && healthSlider)
                healthSlider->ShowSlider(npc->GetDamageHandler());
            else
                HideInfo();
        }
        HideGreenBox();
        return;
    }
    if (bowInHand())
    {
        HideInfo();
        HideGreenBox();
        return;
    }
    CBlock* block = world ? world->GetBlock(HitCell(pHit, false), true) : nullptr;
    if (block)
    {
        if (healthSlider) healthSlider->ShowSlider(block->DamageHandler());
        return;
    }
    HideGreenBox();
    HideInfo();
}

void CHandPicker::PlayDamageEffect(const engine::Vector3& pPosition, const std::shared_ptr<engine::Texture2D>& pTexture)
{
    if (!blockParticleSystem || !blockParticleEmitter) return;
    blockParticleSystem->transform()->SetPosition(pPosition);
    if (blockParticleMaterial) blockParticleMaterial->SetTexture("_MainTex", pTexture);
    // The old burst is stopped and cleared first, so quick blows each restart the effect with the
    // new place and texture instead of mixing with the last.
    blockParticleEmitter->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    blockParticleEmitter->Clear();
    blockParticleEmitter->Play();
}

void CHandPicker::OnHandUsed(bool pIsNotBuilding, bool pIsAimingNpc)
{
    // An empty hand never reports a motion. WeaponHandle and BuildHandle read the stored result
    // right after this call to decide whether they need a cooldown, so this must run before they
    // look.
    const bool animated = handBlock && animateUse && animateUse(pIsNotBuilding, pIsAimingNpc);
    m_useAnimated = animated;
}

// ---- striking -------------------------------------------------------------------------------------------

bool CHandPicker::TryShoot()
{
    // The arrow follows the bow's material: an iron bow needs iron arrows and will not use stone
    // ones.
    const EBlockType arrow = ArrowOf(CConfigBlocks::GetWeaponType(HandedBlock()));
    if (playerManager && playerManager->GetAmountItem(arrow) > 0)
    {
        // The arrow is paid for at the draw, not at the release. With 5 arrows the count falls to
        // 4 here and returns to 5 if Shoot fails or the bow is put away first.
        playerManager->RemoveItem(arrow, 1);
        m_drawnArrow = arrow;
        return true;
    }
    // No second message is queued while one is still waiting, so repeated taps without arrows do
    // not pile up.
    if (showTooltip && !(isTooltipQueued && isTooltipQueued()))
    {
        const std::string name = "CrossMenu.CraftItem." + ToString(arrow);
        const engine::Ref<TolvarEngine::CTranslation> translation = TolvarEngine::CTranslation::Instance();
        showTooltip("Out of " + (translation ? translation->GetText(name) : ToString(arrow)), 2.0f);
    }
    return false;
}

void CHandPicker::OnShoot()
{
    if (!handBlock || handBlock->category != EBlockCategory::Weapon || !handWeapon) return;
    handWeapon->ResetAnimations();
    handWeapon->SetAnimation("StartShoot");
}

bool CHandPicker::Shoot(const engine::Vector2& pOffsetUV)
{
    // One release per accepted shot: a stray release event fires nothing that was not paid for.
    if (m_drawnArrow == EBlockType::None || !handWeapon) return false;
    const EBlockType arrow = m_drawnArrow;
    // Cleared before firing, so the same arrow cannot be fired again by a second release or handed
    // back again by SetHand.
    m_drawnArrow = EBlockType::None;
    if (handWeapon->Shoot(pOffsetUV, arrow)) return true;
    if (playerManager) playerManager->AddItem(arrow, 1, false);
    return false;
}

void CHandPicker::ResetBow()
{
    if (handWeapon) handWeapon->ResetBowWeapon();
}

void CHandPicker::WeaponHandle(const engine::RaycastHit* pHit)
{
    // The gate is shared by all strikes. A held touch calls this every frame, and the closed gate
    // turns that into separate blows.
    if (!canDamage) return;
    // The held item alone is not enough for a shot: the bow model must be shown too, since its
    // animation carries the release.
    if (bowInHand())
    {
        // Without a bow model there is nothing to draw, and the arrows stay where they are.
        if (!handWeapon || !handWeapon->IsBowInHand()) return;
        if (!TryShoot())
        {
            handWeapon->ResetAnimations();
            handWeapon->SetAnimation("Idle");
            return;
        }
        OnShoot();
        canDamage = false;
        StartCooldown(false);
        return;
    }
    const bool aimingNpc = pHit && OnNpcLayer(*pHit);
    OnHandUsed(true, aimingNpc);
    // A weapon model strikes at the moment of its animation that lands the blow.
    if (!m_useAnimated || !handWeapon || !handWeapon->IsAnyWeaponInHand()) Attack();
    // Must come after Attack, which opens the gate again when it finds no block in the cell.
    canDamage = false;
    // An empty hand, or a hand whose motion will not open the gate again, waits out the cooldown.
    if (!handBlock || !m_useAnimated) StartCooldown(false);
}

void CHandPicker::Attack()
{
    engine::RaycastHit hit;
    // The ray is cast anew because an animated blow lands later than the tap; what is under the
    // touch at that moment is hit.
    if (!CastTouchRay(hit)) return;
    const DamageInfo info = currentWeaponInfo().CreateDamageInfo(damageSource);

    if (OnNpcLayer(hit) && (hit.distance <= npcRange() || bowInHand()))
    {
        if (engine::Ref<INpcBase> npc = hit.collider->gameObject()->GetComponentInParent<INpcBase>())
        {
            // Fetched before the damage, so the bar can still be updated with the same handler
            // after the creature has died.
            const std::shared_ptr<CDamageHandlerBase> holder = npc->GetDamageHandler();
            if (healthSlider) healthSlider->ShowSlider(holder);
            HideGreenBox();
            if (npc->alive())
            {
                npc->GetDamage(info, false);
                if (!npc->alive()) HideInfo();
            }
            if (healthSlider) healthSlider->UpdateSlider(holder);
            if (showBlood) showBlood(hit.point, transform()->forward());
        }
        canDamage = false;
        return;
    }

    if (!world) return;
    CBlock* block = world->GetBlock(HitCell(hit, false), true);
    if (!block)
    {
        canDamage = true;
        return;
    }
    // Model blocks and the cells of multi-cell objects show their icon in the debris, others their face.
    const bool iconDebris =
        block->type == EBlockType::Placeholder || (block->blockData && block->blockData->asObjectBlock());
    if (block->blockData)
        PlayDamageEffect(HitCell(hit, false).ToVector3(),
                         iconDebris ? block->blockData->textureIcon() : block->blockData->texture());
    CBlock* target = block;
    if (block->type == EBlockType::Placeholder)
    {
        CBlock* parent = block->parentBlock();
        if (!parent || !parent->blockData || !parent->blockData->asObjectBlock())
        {
            engine::log::Error("Block neni prirazen k zadnemu blok parentu (chyba v definici bloku?)");
            return;
        }
        target = parent;
    }
    // Type, handler and position are copied before GetDamage, since the block may be gone once it
    // breaks. Nothing below reads the target again.
    const EBlockType type = target->type;
    const std::shared_ptr<CDamageHandlerBase> holder = target->DamageHandler();
    const CPosition3 broken = target->globalPosition();
    // The second argument tells the block whether it is the one placed last and still within its
    // short window.
    if (target->GetDamage(info, target == m_lastBuiltBlock))
    {
        engine::log::Info("The hand breaks " + ::ToString(type) + " at " + broken.ToString());
        // Any block broken by the hand ends the window, not just the one placed last, and the
        // stored pointer is dropped with it.
        StopInstantBreakWindow();
        HideGreenBox();
        // Spikes are lost when broken; other blocks go back to the player.
        if (!IsSpikeType(type) && playerManager) playerManager->AddItem(type, 1, true);
    }
    else if (healthSlider)
        healthSlider->UpdateSlider(holder);
}

// ---- building -------------------------------------------------------------------------------------------

float CHandPicker::cameraYaw() const
{
    if (!cameraTransform) return 0.0f;
    // The remainder keeps the sign of the angle, so -90 stays negative and becomes 270 in the next
    // line. GetPlayerDirection expects a value from 0 up to 360.
    const float yaw = std::fmod(cameraTransform->eulerAngles().y, 360.0f);
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

// Each quarter leaves out its lower edge and includes its upper one: 45 is still Front, 46 is
// Right, 315 is Left and 316 is Front again.
EDirection CHandPicker::GetPlayerDirection(float pYaw)
{
    if (pYaw > 45.0f && pYaw <= 135.0f) return EDirection::Right;
    if (pYaw > 135.0f && pYaw <= 225.0f) return EDirection::Back;
    if (pYaw > 225.0f && pYaw <= 315.0f) return EDirection::Left;
    return EDirection::Front;
}

EDirection CHandPicker::ComputeBlockDirection(EDirection pDirection, float pYaw)
{
    // The four sides in turning order; a quarter turn of the camera moves each one step.
    static constexpr EDirection kRing[] = {EDirection::Front, EDirection::Right, EDirection::Back,
                                           EDirection::Left};
    int index = -1;
    for (int i = 0; i < 4; ++i)
        if (kRing[i] == pDirection) index = i;
    // Sides outside the ring, such as a top or bottom, do not turn with the camera.
    if (index < 0) return pDirection;
    int turns = 0;
    switch (GetPlayerDirection(pYaw))
    {
    case EDirection::Right:
        turns = 1;
        break;
    case EDirection::Back:
        turns = 2;
        break;
    case EDirection::Left:
        turns = 3;
        break;
    default:
        break;
    }
    // Wraps around the ring: Left is index 3, and at a yaw of 90 the single turn gives (3 + 1) % 4
    // = 0, which is Front.
    return kRing[(index + turns) % 4];
}

void CHandPicker::BuildHandle(const engine::RaycastHit& pHit, bool pHaveBillboard)
{
    if (!canBuild || !world) return;
    // The motion plays before the checks below, so the hand also moves when nothing can be placed.
    OnHandUsed(false, false);
    if (pHaveBillboard || !handBlock) return;

    const CPosition3 aim = HitCell(pHit, false);
    const CBlock* aimed = world->GetBlock(aim, true);
    const bool replacing = aimed && aimed->blockData && aimed->blockData->rebuildable;
    // A rebuildable block gives up its own cell, as does a cell where no block is found. Against
    // any other block the new one goes in front of the face.
    const CPosition3 target = aimed && !replacing ? HitCell(pHit, true) : aim;
    // A living body in the way stops the placement, and since this returns before the gates close,
    // the next tap can try again at once. The test is left out when a block is being replaced.
    if (!replacing && engine::Physics::CheckBox(target.ToVector3(), halfExtents, engine::Quaternion::identity(),
                                                LayerMasks::Living, engine::QueryTriggerInteraction::Ignore))
        return;

    const float yaw = cameraYaw();
    // Object blocks face by the player's direction alone and take no rotation. Others turn the
    // chosen side with the camera and keep the chosen rotations.
    const SDirectionInfo direction =
        handBlock->asObjectBlock()
            ? SDirectionInfo(GetPlayerDirection(yaw), frontSide, ERotation::R0, ERotation::R0)
            : SDirectionInfo(ComputeBlockDirection(frontSide, yaw), frontSide, rotationX, rotationZ);
    m_lastBuiltBlock = world->CreateBlock(handBlock->type, target, direction,
                                          replacing ? ESource::PlayerGod : ESource::PlayerOrNPC);
    StartInstantBreakWindow();
    // CreateBlock may answer null. Then no item is taken and no sound plays, but the gates below
    // still close.
    if (m_lastBuiltBlock)
    {
        engine::log::Info("The hand builds " + ::ToString(handBlock->type) + " at " + target.ToString());
        OnBlockCreated(target);
    }
    // Both gates close, so the touch that placed the block does not strike it straight away.
    // Without a motion the cooldown opens both.
    canDamage = false;
    canBuild = false;
    if (!m_useAnimated) StartCooldown(true);
}

void CHandPicker::OnBlockCreated(const CPosition3& pPosition)
{
    // The chest's contents object is stored under its cell, so the key must be the cell the block
    // was built in.
    if (HandedBlock() == EBlockType::Chest && world)
        world->chestMap[pPosition] = std::make_shared<CObjectChest>(pPosition.ToVector3());
    if (playerManager) playerManager->RemoveItem(HandedBlock(), 1);
    PlaySound(EPlayerSound::BuildBlock);
    HideGreenBox();
    HideInfo();
}

void CHandPicker::StartInstantBreakWindow()
{
    // Each placement starts the window afresh. Were the old timer left running, it would clear the
    // pointer to the newer block too early.
    CTimerExtensionsForComponent::StopTimer(*this, lastBuiltBlockTimer);
    lastBuiltBlockTimer = CTimerExtensionsForComponent::Timer(
        *this,
        [this]
        {
            m_lastBuiltBlock = nullptr;
            lastBuiltBlockTimer = {};
        },
        timeInstantBlockDestroy, true);
}

void CHandPicker::StopInstantBreakWindow()
{
    // The timer has to stop along with the pointer, or it would later clear the block of the next
    // window.
    CTimerExtensionsForComponent::StopTimer(*this, lastBuiltBlockTimer);
    lastBuiltBlockTimer = {};
    m_lastBuiltBlock = nullptr;
}

void CHandPicker::OnHandMove(int pIndex)
{
    if (!handBlock) return;
    // Index 1 means walking; any other value counts as standing still.
    const bool moving = pIndex == 1;
    if (handWeapon && handWeapon->IsAnyWeaponInHand())
    {
        // A strike's animation is not cut short by the walk.
        if (isTap() || isHold()) return;
        // Both triggers are reset first, so an unused "Run" cannot fire after the hand has gone to
        // "Idle", or the other way round.
        handWeapon->ResetAnimations();
        handWeapon->SetAnimation(moving ? "Run" : "Idle");
        return;
    }
    // The held item sways out and back, faster and further while walking; a use motion is not interrupted.
    if (handChunk) handChunk->AnimateMovingObject(moving ? moveVector : idleVector, moving ? 0.25f : 0.7f);
}
