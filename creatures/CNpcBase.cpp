/*
 * Carries what the creatures share: states, movement, sensing, damage, death and saving. Awake
 * caches components and derived values, OnEnable resets the object for use, and Spawn gives it
 * health and a first state. From then on Update thinks at intervals and picks states,
 * SetMovingState turns a state into an animation and a velocity, and FixedUpdate applies that
 * velocity to the transform. Sensing goes through raycastHits, which CastHeightRays fills and the
 * row queries read, so the cast has to come first. Death runs from OnNpcDied through a fade to
 * Remove, which passes the creature to the manager.
 */
#include "creatures/CNpcBase.h"

#include <algorithm>
#include <cmath>

#include "creatures/CEnemyNpc.h"
#include "creatures/CNpcManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "gamecore/IGameController.h"
#include "gamecore/Layer.h"
#include "world/services/IPlayerManager.h"
#include "world/CBlock.h"
#include "world/ExtensionHelpers.h"
#include "world/services/Animations.h"
#include "world/services/IDayController.h"

using engine::Vector3;

// The enum value is the index, so the names must stay in the order of ENpcType. Index 15 gives
// "Camel"; 16 and beyond give "None", as does a negative value, which becomes huge in the cast.
const char* NpcTypeName(ENpcType pType)
{
    static constexpr const char* names[] = {"None",         "ZombieFatBoy", "Sheep",     "Horse",
                                            "Cow",          "Skeleton",     "ZombieBee", "ZombieSpider",
                                            "FingerDog",    "ZombieBasicPro", "Chicken", "Zombie",
                                            "Bear",         "Pig",          "Doe",       "Camel"};
    const auto index = static_cast<std::size_t>(pType);
    return index < std::size(names) ? names[index] : "None";
}

// One table for all creatures, created on first use. Its entries may be empty, so callers test
// them before the call.
CNpcBase::SSounds& CNpcBase::sounds()
{
    static SSounds table;
    return table;
}

// --- The running game -------------------------------------------------------------------------------------

std::function<void(EBlockType, int)>& CNpcBase::rewardReceiver()
{
    static std::function<void(EBlockType, int)> receiver;
    return receiver;
}

// This and the next four helpers also work without a running game: they then report no player, not
// paused, SurvivalMode, daytime and day 1.
IPlayerManager* CNpcBase::Player()
{
    IGameController* game = IGameController::Current();
    return game ? game->playerManager() : nullptr;
}

bool CNpcBase::GamePaused()
{
    IGameController* game = IGameController::Current();
    return game != nullptr && game->paused();
}

EGameMode CNpcBase::GameMode()
{
    IGameController* game = IGameController::Current();
    return game ? game->gameMode() : EGameMode::SurvivalMode;
}

bool CNpcBase::IsDayNow()
{
    IGameController* game = IGameController::Current();
    IDayController* day = game ? game->dayController() : nullptr;
    return day == nullptr || day->isDay();
}

int CNpcBase::DayCount()
{
    IGameController* game = IGameController::Current();
    IDayController* day = game ? game->dayController() : nullptr;
    return day ? day->dayCount() : 1;
}

// --- Properties -------------------------------------------------------------------------------------------

Vector3 CNpcBase::frontRayPosition() const
{
    // Only the horizontal part of the facing counts, and it is not normalised again: a creature
    // pitched by 60 degrees with raycastPivot.z = 0.5 casts from 0.25 ahead.
    const Vector3 p = transform()->position();
    Vector3 forward = transform()->forward();
    forward.y = 0.0f;
    const Vector3 ahead = p + forward * raycastPivot.z;
    return {ahead.x, p.y + raycastPivot.y, ahead.z};
}

Vector3 CNpcBase::frontBottomPosition() const
{
    Vector3 front = frontRayPosition();
    front.y = transform()->position().y;
    return front;
}

Vector3 CNpcBase::frontMidPosition() const
{
    Vector3 front = frontRayPosition();
    front.y = transform()->position().y + halfHeightVec.y;
    return front;
}

Vector3 CNpcBase::centerPosition() const
{
    return transform()->position() + halfHeightVec;
}

bool CNpcBase::isActive() const
{
    // Remove sets None, so a removed creature counts as inactive even while its object is still
    // on. A dead one that is still fading counts as active.
    return gameObject()->activeInHierarchy() && movingState != EMovingState::None;
}

bool CNpcBase::isInMove() const
{
    // Decides whether a turn also redirects the velocity and whether Update calls
    // ProcessMovingForward.
    return movingState == EMovingState::Walking || movingState == EMovingState::Running ||
           movingState == EMovingState::Following;
}

bool CNpcBase::isFollowingOrAttacking() const
{
    return movingState == EMovingState::Attacking || movingState == EMovingState::Following;
}

float CNpcBase::speed() const
{
    return movingState == EMovingState::Running || movingState == EMovingState::Following ? finalRunSpeed
                                                                                           : finalWalkSpeed;
}

float CNpcBase::animSpeed() const
{
    return movingState == EMovingState::Running || movingState == EMovingState::Following ? runningSpeedAnim
                                                                                           : baseSpeedAnim;
}

bool CNpcBase::alive() const
{
    // Before Spawn there is no damage handler, and the creature is then neither alive here nor
    // spared by dead(), which returns true.
    return damageHandler && damageHandler->Alive();
}

bool CNpcBase::dead() const
{
    return !damageHandler || damageHandler->Dead();
}

bool CNpcBase::lastDamageWasFromPlayer() const
{
    if (!damageHandler || !damageHandler->lastDamageSource) return false;
    IDamageable* striker = damageHandler->lastDamageSource.damageable.Get();
    return striker != nullptr && dynamic_cast<IPlayerManager*>(striker) != nullptr;
}

std::string CNpcBase::ToString() const
{
    return std::string(NpcTypeName(npcType)) + " " + CPosition3(transform()->position()).ToString();
}

// --- Lifecycle ----------------------------------------------------------------------------------------------

void CNpcBase::Awake()
{
    CSceneComponent::Awake();
    if (!meshRenderer) engine::log::Warning(gameObject()->name() + ": meshRenderer chybi");
    if (!mainCollider) engine::log::Warning(gameObject()->name() + ": mainCollider chybi");
    jumpVec = Vector3::up() * jumpSpeed;
    // Half the collider's height, or 0.5 without a collider; the middle and centre positions are
    // built on it.
    halfHeightVec = {0.0f, mainCollider ? mainCollider->size().y * 0.5f : 0.5f, 0.0f};
    damageInfoToSpikes.source = DamageSource(transform(), this);
    // One column per ray offset and one row per unit of height, plus one: a creature of size 1 x 2
    // gets 2 columns and 3 rows. The column count has to match RayOffsets, and size must be set
    // before Awake.
    raycastHits.assign(static_cast<std::size_t>(size.x + 1),
                       std::vector<engine::RaycastHit>(static_cast<std::size_t>(std::max(size.y, 0) + 1)));
    body = GetComponent<engine::Rigidbody>();
    animator = GetComponent<engine::Animator>();
    jumping = false;
    externalForce = false;
    frontObjectCounter = 0;
    // Movement is scaled by the animation speed so that steps and strides keep pace: 0.02 * 1.5 =
    // 0.03. Later changes to either factor have no effect on the stored product.
    finalWalkSpeed = walkMovement * baseSpeedAnim;
    finalRunSpeed = runMovement * runningSpeedAnim;
    if (meshRenderer)
    {
        // SetAlpha writes into the material itself, so the creature gets its own copy; fading the
        // shared one would fade other creatures that use it.
        std::shared_ptr<engine::Material> own;
        if (const auto shared = meshRenderer->sharedMaterial()) own = std::make_shared<engine::Material>(*shared);
        for (const auto& part : GetComponentsInChildren<engine::MeshRenderer>(true))
        {
            partRenderers.push_back(part);
            if (own && part->sharedMaterial() == meshRenderer->sharedMaterial()) part->SetSharedMaterial(own);
        }
        if (own) materials = {own};
        else materials = meshRenderer->materials();
    }
}

void CNpcBase::OnEnable()
{
    // From here to the layer change, this undoes what dying did: the fade, the tipped rotation,
    // the disabled animator, the freed body rotation and the NPCDead layer.
    SetAlpha(1.0f);
    const EGameMode mode = GameMode();
    // Guards contact damage from spikes; GetDamage itself does not look at it.
    canGetDamage = mode == EGameMode::SurvivalMode || mode == EGameMode::CreativeMode;
    transform()->SetRotation(engine::Quaternion::identity());
    if (animator) animator->SetEnabled(true);
    if (body)
    {
        body->SetUseGravity(true);
        body->SetFreezeRotation(true);
    }
    gameObject()->SetLayer(Layer::NPC);
    // Called directly because SetMovingState does nothing when the state is unchanged, and the
    // animator has just been switched on again.
    ReloadAnimation();
    if (movingState == EMovingState::Standing) MakeRandomDecision(true);
    if (soundTimer.maxValue > 0.0f)
    {
        // One drawn value serves as both the first delay and the interval, so the rhythm stays the
        // same until the creature is enabled again.
        const float period = soundTimer.Draw();
        InvokeRepeating("PlayIdleSound", [this] { PlayOwnSound(); }, period, period);
    }
}

void CNpcBase::Spawn(EMovingState pState, const Vector3& pVelocity, std::int16_t pHealth, std::int16_t pArmor,
                     bool pClimbing)
{
    // Only the pair 0 and 0 selects the template's values; 0 health with 3 armour is used as
    // passed.
    if (pHealth == 0 && pArmor == 0)
    {
        pHealth = maxHealth;
        pArmor = armor;
    }
    damageHandler = std::make_shared<CDamageEnemyHandler>(pHealth, maxHealth, pArmor, false);
    jumping = false;
    SetMovingState(pState);
    // Set after the state, because entering a state computes a velocity of its own and would
    // overwrite the one passed in.
    velocity = pVelocity;
    SetData(pClimbing);
}

void CNpcBase::Update()
{
    // A creature that is being pushed or is dead makes no decisions; FixedUpdate still moves it.
    if (GamePaused() || externalForce || movingState == EMovingState::Dead) return;
    if (transform()->position().y < 0.0f)
    {
        Remove();
        return;
    }
    // Waiting frames add up their time and the first frame at or past the limit thinks. With a
    // limit of 0.1 and frames of 0.04 the timer goes 0.04, 0.08, 0.12, and the fourth frame
    // decides.
    if (aiTimer < aiUpdateTimer)
    {
        aiTimer += engine::Time::deltaTime();
        return;
    }
    aiTimer = 0.0f;
    UpdateBehavior();
    CheckNpcReactions();
    // Tested after the behaviour has run, so a creature that has just stopped skips the obstacle
    // checks.
    if (isInMove()) ProcessMovingForward();
}

void CNpcBase::FixedUpdate()
{
    if (GamePaused()) return;
    const float animationSpeed = animator ? animator->speed : 1.0f;
    // velocity is a distance per physics step, with no delta time, so a different step rate
    // changes the real speed. The animator speed multiplies it once more: a velocity of 0.03 at
    // animator speed 1.5 moves 0.045, and a paused animator (speed 0) stops this movement.
    Vector3 position = transform()->position() + velocity * animationSpeed;
    // A jump is one upward displacement: the flag is spent in the step that uses it, and gravity
    // does the rest.
    if (jumping)
    {
        position += jumpVec;
        jumping = false;
    }
    transform()->SetPosition(position);
    if (externalForce)
    {
        // Drag is used as a plain factor, so it has to be below 1 for the push to end. With 0.5 a
        // velocity of 0.03 becomes 0.015, then 0.0075, and the next step ends the push. Without a
        // body it drops to zero at once.
        if (velocity.magnitude() > 0.01f)
            velocity *= body ? body->drag() : 0.0f;
        else
        {
            externalForce = false;
            velocity = Vector3::zero();
            // The alive() test keeps a pushed corpse from standing up again.
            if (alive() && movingState != EMovingState::Standing) SetMovingState(EMovingState::Standing);
        }
    }
}

// --- States -------------------------------------------------------------------------------------------------

void CNpcBase::SetUpdateTimer()
{
    // Dead and None keep the interval of the state before them.
    switch (movingState)
    {
    case EMovingState::Standing:
    case EMovingState::Eating:
        aiUpdateTimer = SLOW_UPDATE_TIMER;
        break;
    case EMovingState::Walking:
        aiUpdateTimer = MEDIUM_UPDATE_TIMER;
        break;
    case EMovingState::Attacking:
    case EMovingState::Running:
    case EMovingState::Following:
        aiUpdateTimer = FAST_MOVE_UPDATE_TIMER;
        break;
    default:
        break;
    }
}

void CNpcBase::SetMovingState(EMovingState pState)
{
    // Repeating the current state must not restart its animation or recompute its velocity.
    if (pState == movingState) return;
    // Assigned before the two calls, since the timer, speed() and animSpeed() are all chosen by
    // movingState.
    movingState = pState;
    SetUpdateTimer();
    ReloadAnimation();
}

void CNpcBase::ReloadAnimation()
{
    // States that stay in place clear the velocity, moving ones derive it from the facing. None
    // leaves both animation and velocity as they are.
    switch (movingState)
    {
    case EMovingState::Standing:
        Animate(Animations::Idle, animSpeed());
        velocity = Vector3::zero();
        break;
    case EMovingState::Attacking:
        Animate(Animations::Attack, animSpeed());
        velocity = Vector3::zero();
        break;
    case EMovingState::Eating:
        Animate(Animations::Eat, animSpeed());
        velocity = Vector3::zero();
        break;
    case EMovingState::Walking:
        Animate(Animations::Walk, animSpeed());
        RecomputeVelocity();
        break;
    case EMovingState::Running:
    case EMovingState::Following:
        Animate(Animations::Run, animSpeed());
        RecomputeVelocity();
        break;
    case EMovingState::Dead:
        if (animator) animator->SetEnabled(false);
        velocity = Vector3::zero();
        break;
    case EMovingState::None:
        break;
    }
}

void CNpcBase::Animate(int pParameterHash, float pAnimationSpeed)
{
    if (!animator) return;
    // Clears triggers that are still pending, so an older one cannot fire after the new one.
    ResetAnimations();
    animator->SetTrigger(pParameterHash);
    animator->speed = pAnimationSpeed;
}

void CNpcBase::RecomputeVelocity()
{
    // Velocity is a snapshot of the facing, so whatever turns a moving creature has to call this
    // again or it slides along its old heading.
    const Vector3 forward = transform()->forward();
    velocity = {forward.x * speed(), 0.0f, forward.z * speed()};
}

void CNpcBase::Pause(bool pPause)
{
    if (animator) animator->speed = pPause ? 0.0f : 1.0f;
}

void CNpcBase::SetRotation(float pAngle)
{
    // The angle is a turn relative to the current facing, not an absolute heading: 45 on a
    // creature at 90 gives 135.
    transform()->Rotate(Vector3::up(), pAngle, engine::Space::World);
    if (isInMove()) RecomputeVelocity();
}

void CNpcBase::SetRandomLookingDirection(bool p3D)
{
    if (p3D) transform()->Rotate(transform()->right(), engine::Random::Range(-45.0f, 45.0f), engine::Space::World);
    // The yaw is 45 degrees to one side or the other with even chances, never straight on. With
    // p3D a pitch of up to 45 degrees comes first.
    SetRotation(engine::Random::value() >= 0.5f ? 45.0f : -45.0f);
}

void CNpcBase::SetLookingDirection(const Vector3& pPoint)
{
    const Vector3 own = transform()->position();
    // The target is lifted to the creature's own height, so looking at something higher or lower
    // does not tilt it. A point on the creature itself gives no direction and leaves the facing
    // alone.
    const Vector3 target(pPoint.x, own.y, pPoint.z);
    if ((target - own).sqrMagnitude() > 1e-10f) transform()->LookAt(target);
    if (isInMove()) RecomputeVelocity();
}

void CNpcBase::Remove()
{
    // Written directly, without SetMovingState, so that isActive() is false before the manager is
    // told.
    movingState = EMovingState::None;
    RemoveArrows();
    IGameController* game = IGameController::Current();
    auto* manager = game ? dynamic_cast<CNpcManager*>(game->npcManager()) : nullptr;
    if (manager != nullptr)
        manager->OnNpcDied(engine::MakeRef(this));
    else
        gameObject()->SetActive(false);
}

// --- Hits and death ---------------------------------------------------------------------------------------

bool CNpcBase::GetDamage(const DamageInfo& pDamageInfo, bool)
{
    // Returns true whenever the creature is dead afterwards, including when it was dead before. It
    // does not call OnNpcDied: the overriding class does that and has to tell the two cases apart.
    if (dead())
    {
        CancelInvoke("HideHitMaterial");
        return true;
    }
    // Both the flash and the knockback depend on a hit material being set; without one the hit
    // just costs health.
    if (hitMaterial)
    {
        ShowHitMaterial(true);
        Vector3 push = Vector3::zero();
        if (pDamageInfo.source.attacker)
        {
            const Vector3 away = transform()->position() - pDamageInfo.source.attacker->position();
            // An attacker at the same spot has no direction to push in, and normalising a zero
            // vector is avoided; the upward part remains.
            if (away.magnitude() >= 0.00001f) push = away.normalized();
        }
        // With the attacker due west the push is (1, 0, 0), and the acceleration comes to (43,
        // 129, 0): three times as much up as away.
        if (body) body->AddForce((push + Vector3::up() * 3.0f) * 43.0f, engine::ForceMode::Acceleration);
        CancelInvoke("HideHitMaterial");
        Invoke("HideHitMaterial", [this] { ShowHitMaterial(false); }, hitMaterialTime);
    }
    // Plays on every hit that finds the creature alive, not just on the fatal one.
    if (const auto& play = sounds().PlayPlayerSound) play(*this, EPlayerSound::NpcKilled);
    if (damageHandler) damageHandler->Damage(pDamageInfo);
    return dead();
}

void CNpcBase::ShowHitMaterial(bool pShow)
{
    if (!meshRenderer || !hitMaterial) return;
    // Showing twice would append the material twice, so a repeated call with the same value stops
    // here.
    if (pShow == isHitMaterialShown) return;
    isHitMaterialShown = pShow;
    for (const auto& part : partRenderers)
    {
        if (!part) continue;
        std::vector<std::shared_ptr<engine::Material>> shown = part->sharedMaterials();
        // The flash is an extra material at the end of each part's list, and hiding it removes
        // that entry, so the part's own materials stay in place.
        if (pShow)
            shown.push_back(hitMaterial);
        else
            shown.erase(std::remove(shown.begin(), shown.end(), hitMaterial), shown.end());
        part->SetSharedMaterials(std::move(shown));
    }
}

void CNpcBase::SetAlpha(float pAlpha)
{
    for (const auto& material : materials)
    {
        if (!material) continue;
        engine::Color c = material->color();
        c.a = pAlpha;
        material->color(c);
    }
}

void CNpcBase::OnNpcDied(const DamageInfo& pDamageInfo)
{
    SetMovingState(EMovingState::Dead);
    // Rotation was locked in OnEnable to keep the creature upright; a corpse may tumble.
    if (body) body->SetFreezeRotation(false);
    gameObject()->SetLayer(Layer::NPCDead);
    RemoveArrows();
    DeathAnimation();
    if (pDamageInfo.source && pDamageInfo.source.attacker->gameObject()->CompareTag("Player"))
    {
        // Each reward is drawn on its own, so one death can give several or none; a probability of
        // 0.25 pays out in about a quarter of the deaths. Only kills credited to an object tagged
        // "Player" reach this point.
        if (const auto& give = rewardReceiver())
            for (const SReward& reward : rewards)
                if (reward.probability > engine::Random::value()) give(reward.type, reward.amount);
    }
}

void CNpcBase::DeathAnimation()
{
    Vector3 euler = transform()->localEulerAngles();
    // Brings negative angles into the positive range before the tilt is added: -90 becomes 270.
    auto positive = [](float a) { return a < 0.0f ? a + 360.0f : a; };
    euler = {positive(euler.x), positive(euler.y), positive(euler.z)};
    switch (movingType)
    {
    // Two-legged creatures tip over around the x axis, four-legged ones fall to a random side, and
    // flying ones get gravity and drop.
    case EMovingType::TwoLegs:
        engine::tween::RotateLocal(gameObject(), euler + Vector3(-90.0f, 0.0f, 0.0f), 1.0f);
        break;
    case EMovingType::FourLegs:
        engine::tween::RotateLocal(gameObject(),
                                   euler + Vector3(0.0f, 0.0f, engine::Random::value() < 0.5f ? 90.0f : -90.0f),
                                   1.0f);
        break;
    case EMovingType::Flying:
        if (body) body->SetUseGravity(true);
        break;
    default:
        break;
    }
    // After the fade the corpse waits one more second before Remove. The active check skips that
    // when the object was switched off in the meantime.
    engine::tween::Value(gameObject(), 1.0f, 0.0f, DEATH_FADE_TIME, [this](float a) { SetAlpha(a); })
        .OnComplete(
            [this]
            {
                if (gameObject()->activeInHierarchy()) Invoke("Remove", [this] { Remove(); }, 1.0f);
            });
}

void CNpcBase::AddArrow(const engine::Ref<engine::Transform>& pArrow)
{
    // An arrow that reports more than one contact is still listed once.
    if (std::find(arrows.begin(), arrows.end(), pArrow) == arrows.end()) arrows.push_back(pArrow);
}

void CNpcBase::RemoveArrows()
{
    // Arrows are switched off rather than destroyed, and empty references are skipped.
    for (auto it = arrows.rbegin(); it != arrows.rend(); ++it)
        if (*it) (*it)->gameObject()->SetActive(false);
    arrows.clear();
}

std::vector<SReward> CNpcBase::GetRewards() const
{
    // Draws afresh on each call, so the result need not match what OnNpcDied handed out.
    std::vector<SReward> given;
    for (const SReward& reward : rewards)
        if (reward.probability > engine::Random::value()) given.push_back(reward);
    return given;
}

void CNpcBase::PlayOwnSound()
{
    if (const auto& play = sounds().PlayNpcSound) play(*this, npcType);
}

// --- Contacts and spikes ----------------------------------------------------------------------------------

void CNpcBase::OnCollisionEnter(const engine::Collision& pCollision)
{
    if (!pCollision.gameObject) return;
    if (pCollision.gameObject->CompareTag("NPC"))
    {
        // A calm creature that bumps into another reacts itself and skips the spike check. One
        // that is following or attacking keeps its course and makes the other creature decide,
        // unless that one is an enemy.
        if (!isFollowingOrAttacking())
        {
            MakeRandomDecision(true);
            return;
        }
        if (auto other = pCollision.gameObject->GetComponent<CNpcBase>())
            if (dynamic_cast<CEnemyNpc*>(other.Get()) == nullptr && other.Get() != this)
                other->MakeRandomDecision(true);
    }
    if (!canGetDamage) return;
    auto box = engine::Ref<engine::BoxCollider>(
        pCollision.collider ? dynamic_cast<engine::BoxCollider*>(pCollision.collider.Get()) : nullptr);
    if (!box) return;
    // The collider's centre is local, so adding the object's position gives the world point only
    // for an object without rotation or scale: centre (2.5, 4.5, 1.5) on an object at (16, 0, 32)
    // gives (18.5, 4.5, 33.5).
    const CPosition3 cell(box->center() + pCollision.gameObject->transform()->position());
    if (const auto& get = CBlock::services().GetBlock) TryToGetDamage(get(cell));
}

bool CNpcBase::TryToGetDamage(CBlock* pBlock)
{
    if (pBlock == nullptr || !pBlock->isSpikes()) return false;
    if (const auto& play = sounds().PlaySpikesSound) play(*this);
    const auto& weaponInfo = CBlock::services().GetWeaponInfo;
    const WeaponInfo row = weaponInfo ? weaponInfo(pBlock->type) : WeaponInfo{};
    GetDamage(row.CreateDamageInfo(), false);
    // The spikes wear down as well, with this creature recorded in Awake as the source.
    pBlock->GetDamage(damageInfoToSpikes, false);
    // Pauses spike damage for one second, so lasting or repeated contact does not hurt on every
    // collision.
    canGetDamage = false;
    Invoke("ResetCanGetDamage", [this] { canGetDamage = true; }, 1.0f);
    return true;
}

// --- Sensing ------------------------------------------------------------------------------------------------

std::vector<float> CNpcBase::RayOffsets() const
{
    // Sideways positions of the rays across the creature's width, size.x + 1 of them. Widths other
    // than 1 to 3 get none: CastHeightRays then leaves its table untouched and CastRays reports a
    // blocked way.
    switch (size.x)
    {
    case 1:
        return {0.25f, -0.25f};
    case 2:
        return {0.8f, 0.0f, -0.8f};
    case 3:
        return {1.35f, 0.45f, -0.45f, -1.35f};
    default:
        return {};
    }
}

std::optional<engine::RaycastHit> CNpcBase::SelfFiltered(const engine::RaycastHit& pHit) const
{
    // The trailing test of body matters: without it, a creature with no rigidbody would match
    // every collider that has none either, and scenery would pass as its own body.
    if (pHit.collider && pHit.collider->attachedRigidbody() == body && body) return std::nullopt;
    if (pHit.collider && pHit.collider->gameObject() && pHit.collider->gameObject()->transform()->IsChildOf(transform()))
        return std::nullopt;
    return pHit;
}

void CNpcBase::CastHeightRays()
{
    const std::vector<float> offsets = RayOffsets();
    if (offsets.empty()) return;
    const Vector3 right = transform()->right();
    const Vector3 forward = transform()->forward();
    const Vector3 origin = frontRayPosition();
    // Rows are one unit apart, starting at the pivot height. Each cell in reach is overwritten,
    // with an empty hit on a miss, so obstacles from the last cast do not linger.
    for (int row = 0; row <= size.y; ++row)
        for (std::size_t column = 0; column < offsets.size() && column < raycastHits.size(); ++column)
        {
            engine::RaycastHit hit;
            const Vector3 start = origin + Vector3::up() * static_cast<float>(row) + right * offsets[column];
            auto& cell = raycastHits[column][static_cast<std::size_t>(row)];
            if (engine::Physics::Raycast(start, forward, hit, RAY_LENGTH, LayerMasks::NotPlayer,
                                         engine::QueryTriggerInteraction::Ignore))
                cell = SelfFiltered(hit).value_or(engine::RaycastHit{});
            else
                cell = engine::RaycastHit{};
        }
}

bool CNpcBase::HitCollider(int pRow, float pMaxDistance, bool pCanBeNpc) const
{
    // Rows outside the table count as free, which also keeps the indexing below in range.
    if (pRow > size.y || pRow < 0) return false;
    for (const auto& column : raycastHits)
    {
        const engine::RaycastHit& hit = column[static_cast<std::size_t>(pRow)];
        if (!hit.collider || hit.collider->isTrigger() || hit.distance > pMaxDistance) continue;
        // Other creatures block only when pCanBeNpc is set; otherwise the search goes on with the
        // next column.
        if (pCanBeNpc || hit.collider->gameObject()->layer() != Layer::NPC) return true;
    }
    return false;
}

bool CNpcBase::HaveSpace(int pMinRow, int pMaxRow) const
{
    // An infinite limit lets any recorded hit block; the length of the cast rays is then the real
    // bound.
    return HaveSpace(pMinRow, std::numeric_limits<float>::infinity(), pMaxRow);
}

bool CNpcBase::HaveSpace(int pMinRow, float pMaxDistance, int pMaxRow) const
{
    // An empty row range counts as free space.
    for (int row = pMinRow; row <= pMaxRow; ++row)
        if (HitCollider(row, pMaxDistance, true)) return false;
    return true;
}

engine::RaycastHit CNpcBase::FindRaycastHit(int pRow) const
{
    if (pRow > size.y || pRow < 0) return {};
    // Takes the first column with a hit, which is not necessarily the nearest one.
    for (const auto& column : raycastHits)
        if (column[static_cast<std::size_t>(pRow)].collider) return column[static_cast<std::size_t>(pRow)];
    return {};
}

engine::RaycastHit CNpcBase::FindRaycastHit(int pMinRow, int pMaxRow, bool pReversed) const
{
    // Reversed searches from the top row down, so the highest obstacle is found first instead of
    // the lowest.
    if (pReversed)
    {
        for (int row = pMaxRow; row >= pMinRow; --row)
            if (engine::RaycastHit hit = FindRaycastHit(row); hit.collider) return hit;
    }
    else
    {
        for (int row = pMinRow; row <= pMaxRow; ++row)
            if (engine::RaycastHit hit = FindRaycastHit(row); hit.collider) return hit;
    }
    return {};
}

bool CNpcBase::IsColliderInFront()
{
    if (movingType == EMovingType::Flying) return true;
    engine::RaycastHit hit;
    // Looks for ground below the point in front of the creature. With size.y = 2 the ray reaches 6
    // units down, and anything deeper counts as a drop. The counter holds the misses in a row,
    // which lets callers give up turning.
    if (engine::Physics::Raycast(frontRayPosition(), Vector3::down(), hit, static_cast<float>(size.y) * 3.0f,
                                 LayerMasks::Chunk, engine::QueryTriggerInteraction::Ignore))
    {
        frontObjectCounter = 0;
        return true;
    }
    ++frontObjectCounter;
    return false;
}

bool CNpcBase::CanGoForward(float pAngle, float pDistance) const
{
    if (!body) return true;
    Vector3 direction = transform()->forward();
    if (pAngle != 0.0f) direction = engine::Quaternion::AngleAxis(pAngle, Vector3::up()) * direction;
    engine::RaycastHit hit;
    if (!body->SweepTest(direction, hit, pDistance, engine::QueryTriggerInteraction::Ignore)) return true;
    // The sweep hit something, and the way still counts as free if that is the player.
    return hit.collider && hit.collider->gameObject()->layer() == Layer::Player;
}

bool CNpcBase::CastRays(const Vector3& pOrigin, const Vector3& pDirection) const
{
    // Returns true when the way is clear, so a ray that hits anything ends the test with false.
    const std::vector<float> offsets = RayOffsets();
    if (offsets.empty()) return false;
    const Vector3 right = transform()->right();
    for (float offset : offsets)
        if (engine::Physics::Raycast(pOrigin + right * offset, pDirection, RAY_LENGTH, LayerMasks::Collidable,
                                     engine::QueryTriggerInteraction::Ignore))
            return false;
    return true;
}

// --- Saving -------------------------------------------------------------------------------------------------

CSerializedNPC CNpcBase::Save() const
{
    // Starts from the stored record, so fields not written below keep their earlier values.
    CSerializedNPC record = serializedNpc;
    record.velocity(velocity);
    record.state = static_cast<int>(movingState);
    // Without a handler both values are 0, the pair that Spawn replaces with the template's full
    // values.
    record.health = damageHandler ? damageHandler->Health() : 0;
    record.armor = damageHandler ? damageHandler->Armor : 0;
    record.rotation(transform()->rotation());
    record.position(transform()->position());
    record.type = static_cast<int>(npcType);
    return record;
}
