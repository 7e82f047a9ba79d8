/*
 * Keeps the player's state and turns button calls and bus messages into actions on the weapon in
 * hand, the controller and the vehicle. Init readies a game: it picks the weapons, arms the health
 * callbacks and subscribes to the bus. Damage comes back through Hurt and Death, and Revive arms
 * the health again. SetWeapon and SwitchWeapon share currWeapon and the slots remembered per type,
 * while Update fires currWeapon as long as the fire flag is set. The static accessors give neutral
 * values when there is no Instance.
 */
#include "sandbox/player/Player.h"

#include "sandbox/GameMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/GameUI.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/HealthItem.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/SandboxVehicle.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"
#include "sandbox/Vehicle.h"
#include "sandbox/player/PlayerController.h"
#include "sandbox/weapons/Throw.h"
#include "sandbox/weapons/Weapon.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// Register and Remove both build their callback here, so they name the same object and method.
MsgCallback<> ResetOf(Player* pPlayer)
{
    return MsgCallback<>::Bind(pPlayer, &Player::GameReset);
}

/// "(x, y, z)" to a tenth of a metre, for the log.
std::string Where(const engine::Transform& pTransform)
{
    const engine::Vector3 at = pTransform.position();
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(at.x), static_cast<double>(at.y),
                  static_cast<double>(at.z));
    return text;
}

MsgCallback<engine::Ref<Vehicle>> VehicleOf(Player* pPlayer)
{
    return MsgCallback<engine::Ref<Vehicle>>::Bind(pPlayer, &Player::GetVehicle);
}
void Toast(const char* pText)
{
    GameMsg::Send<std::string>(Msg::GAME_MESSAGE, pText);
}
} // namespace

// --- static members ---------------------------------------------------------------------------------------

engine::Vector3 Player::Position()
{
    return Instance ? Instance->transform()->position() : engine::Vector3::zero();
}
engine::Quaternion Player::Rotation()
{
    return Instance ? Instance->transform()->rotation() : engine::Quaternion::identity();
}
engine::Vector3 Player::forward()
{
    return Instance ? Instance->transform()->forward() : engine::Vector3::forward();
}
engine::Vector3 Player::LookDir()
{
    // The controller pitches only the camera, so the body's forward, used as a fallback, has no up
    // or down aim.
    if (!Instance) return engine::Vector3::forward();
    if (Instance->controller && Instance->controller->camera) return Instance->controller->camera->forward();
    return Instance->transform()->forward();
}
engine::Vector3 Player::ThrowPos()
{
    if (Instance && Instance->gravityItem) return Instance->gravityItem->transform()->position();
    return Position();
}
engine::Quaternion Player::HammerRot()
{
    if (Instance && !Instance->weapons.empty() && Instance->weapons.front())
        return Instance->weapons.front()->transform()->rotation();
    return Rotation();
}
bool Player::IsActive()
{
    return Instance && Instance->gameObject()->activeSelf();
}
float Player::Energy()
{
    return Instance ? Instance->energy : 0.0f;
}
void Player::Energy(float pEnergy)
{
    if (Instance) Instance->energy = pEnergy;
}
bool Player::Attacking()
{
    return Instance && Instance->attacking;
}
void Player::Attacking(bool pAttacking)
{
    if (Instance) Instance->attacking = pAttacking;
}
bool Player::CheckWeapon(Weapons pId)
{
    return Instance && Instance->currWeapon && Instance->currWeapon->id == pId;
}

// --- life
// ---------------------------------------------------------------------------------------------------

void Player::Awake()
{
    Instance = engine::Ref<Player>(this);
    ModeParts::SignInPlayer(this);
    if (!healthItem) healthItem = GetComponent<HealthItem>();
    if (!controller) controller = GetComponent<PlayerController>();
    // SandboxMgr may wake later than the player; Update repeats this until playerHealth is set.
    if (SandboxMgr::Instance) SandboxMgr::Instance->playerHealth = healthItem;
    // A vehicle destroyed under the player puts it back on foot.
    SandboxVehicle::driverOut = [](Vehicle&)
    {
        if (Instance) Instance->OutVehicle();
    };
}

// Clears Instance only if it still points here, so a newer player that has taken it over is kept.
void Player::OnDestroy()
{
    // Its bus subscriptions end with it.
    if (Instance.GetUnchecked() == this) Instance = nullptr;
}

void Player::Update()
{
    if (SandboxMgr::Instance && !SandboxMgr::Instance->playerHealth)
        SandboxMgr::Instance->playerHealth = healthItem;
    // The player's flag is the held button, the weapon's marks an attack under way; a new attack
    // starts only once the weapon's flag is clear.
    if (!death && attacking && currWeapon && !currWeapon->attacking) currWeapon->Attack();
}

// Init and Revive both come here, so each life starts from the same health and with the same
// callbacks.
void Player::Arm()
{
    if (!healthItem) return;
    healthItem->Init(
        health, [this] { Death(); }, [this] { Hurt(); });
}

void Player::SendHealth()
{
    GameMsg::Send<int>(Msg::UPDATE_HEALTHINFO, healthItem ? static_cast<int>(healthItem->value) : 0);
}

void Player::Init()
{
    death = false;
    attacking = false;
    if (controller) controller->control = true;
    SetThrown(Throws::Hammer);
    SetWeapon(GetWeapon(defaultWeapon));
    Arm();
    // Drops the subscriptions of an earlier Init, so that starting again does not register them
    // twice.
    GameReset();
    GameMsg::Register(Msg::GAME_RESET, ResetOf(this));
    GameMsg::Register<engine::Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE, VehicleOf(this));
    GameMsg::Send<bool>(Msg::UPDATE_TNTEXPLOSION, false);
    SendHealth();
}

// Serves as the GAME_RESET handler and as a step of Init; it ends the player's own subscriptions,
// so only the next Init brings them back.
void Player::GameReset()
{
    GameMsg::Remove(Msg::GAME_RESET, ResetOf(this));
    GameMsg::Remove<engine::Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE, VehicleOf(this));
}

void Player::Hurt()
{
    SendHealth();
}

void Player::Roll(float pTo, std::function<void()> pDone)
{
    const engine::Vector3 euler = transform()->eulerAngles();
    // Brings the angle from 0..360 into -180..180: 270 becomes -90, so getting up turns through 90
    // degrees and not 270.
    float from = euler.z > 180.0f ? euler.z - 360.0f : euler.z;
    engine::Ref<engine::Transform> body = transform();
    engine::tween::Value(gameObject(), from, pTo, 0.5f,
                         [body, euler](float pZ)
                         {
                             // x and y are read anew at each step, so a turn made during the roll
                             // is kept.
                             const engine::Vector3 now = body->eulerAngles();
                             body->SetEulerAngles(engine::Vector3(now.x, now.y, pZ));
                         })
        .OnComplete(std::move(pDone));
    (void)euler;
}

void Player::Death()
{
    // Further hits on a dead player must not end the game or start the roll again.
    if (death) return;
    engine::log::Info("角色死亡");
    death = true;
    attacking = false;
    if (controller) controller->control = false;
    GameMgr::Game_Over();
    Roll(engine::Random::Range(0, 2) == 0 ? 90.0f : -90.0f, [] { GameUI::ShowView(View::DeadView); });
}

void Player::Revive(std::function<void()> pCallback)
{
    if (!death) return;
    // death stays true until the roll ends, so Update fires nothing and Death returns at once
    // while the player gets up. pCallback runs before it is cleared.
    Roll(0.0f,
         [this, pCallback = std::move(pCallback)]
         {
             Arm();
             SendHealth();
             if (pCallback) pCallback();
             death = false;
             if (controller) controller->control = true;
         });
}

// --- weapons
// ------------------------------------------------------------------------------------------------

engine::Ref<Weapon> Player::GetWeapon(Weapons pId) const
{
    // An id found in neither list gives the gravity gun, so callers get null only when there is
    // none.
    for (const auto& weapon : weapons)
        if (weapon && weapon->id == pId) return weapon;
    for (const auto& prop : props)
        if (prop && prop->id == pId) return prop;
    return gravityItem;
}

void Player::SetWeapon(const engine::Ref<Weapon>& pWeapon)
{
    if (!pWeapon) return;
    SoundMgr::Instance().PlayOneShot(Sounds::SwitchWeapon);
    currWeapon = pWeapon;
    for (const auto& weapon : weapons)
        if (weapon && weapon != pWeapon) weapon->Hide();
    for (const auto& prop : props)
        if (prop && prop != pWeapon) prop->Hide();
    // Remembers the choice under its type, which is where SwitchWeapon finds it later. The gravity
    // gun needs no slot, since gravityItem already holds it.
    switch (pWeapon->type)
    {
    case WeaponType::Prop:
        propItme = pWeapon;
        if (gravityItem) gravityItem->Hide();
        break;
    case WeaponType::Weapon:
        if (gravityItem) gravityItem->Hide();
        // Choosing a shooting weapon fills it up again; coming back to it through SwitchWeapon
        // does not.
        if (pWeapon->atk == WeaponAtk::Shoot) pWeapon->ammo = pWeapon->ammoBase;
        weaponItem = pWeapon;
        break;
    case WeaponType::Gravity:
        break;
    }
    currWeapon->Show();
    GameMsg::Send<engine::Ref<Weapon>>(Msg::UPDATE_WEAPONINFO, currWeapon);
}

void Player::SwitchWeapon(WeaponType pType)
{
    if (currWeapon && currWeapon->type == pType) return;
    SoundMgr::Instance().PlayOneShot(Sounds::SwitchWeapon);
    if (currWeapon) currWeapon->Hide();
    // A slot that was never filled leaves currWeapon null, with nothing in hand; that is why its
    // users test it first.
    switch (pType)
    {
    case WeaponType::Prop:
        currWeapon = propItme;
        break;
    case WeaponType::Weapon:
        currWeapon = weaponItem;
        break;
    case WeaponType::Gravity:
        currWeapon = gravityItem;
        break;
    }
    if (currWeapon) currWeapon->Show();
}

void Player::SetThrown(Throws pId)
{
    engine::Ref<::Throw> found;
    for (const auto& thrown : throws)
        if (thrown && thrown->id == pId) found = thrown;
    // An unknown id keeps the current template; the first in the list is taken only when there is
    // none yet.
    if (found)
        currThrown = found;
    else if (!currThrown && !throws.empty())
        currThrown = throws.front();
}

void Player::CheckWeapon()
{
    if (currWeapon && currWeapon->countsAmmo() && currWeapon->ammo <= 0) Toast("当前武器弹药不足");
}

void Player::AttackEvent()
{
    if (currWeapon && currWeapon->canAttack() && currWeapon->attacking) Toast("当前武器弹药不足");
}

// --- actions
// ------------------------------------------------------------------------------------------------

void Player::Throw()
{
    SoundMgr::Instance().PlayOneShot(Sounds::WeaponHammer);
    if (CheckWeapon(Weapons::Hammer))
    {
        engine::Ref<Weapon> inHand = currWeapon;
        inHand->Hide();
        GlobalTool::DelayInvoke(
            0.2f,
            [this, inHand]
            {
                // Only when nothing else was taken meanwhile.
                if (inHand && currWeapon == inHand) inHand->Show();
            },
            engine::Ref<engine::Object>(this));
    }
    if (!currThrown) return;
    auto thrown = PoolMgr::Instance().Get(currThrown->gameObject(), ThrowPos(), HammerRot());
    if (auto item = thrown->GetComponent<::Throw>()) item->Init();
}

void Player::Ignite()
{
    GameMsg::Send(Msg::SANDBOX_TNTEXPLOSION);
    GameMsg::Send<bool>(Msg::UPDATE_TNTEXPLOSION, false);
}

void Player::Jump()
{
    // Only a request: the controller jumps at its next Update on the ground, so a press in the air
    // waits for the landing.
    if (controller) controller->jumped = true;
}

void Player::Jetted(bool pState)
{
    if (controller) controller->jetted = pState;
}

void Player::TakeObj()
{
    if (currWeapon) currWeapon->Take();
}

void Player::PutObj()
{
    if (currWeapon) currWeapon->Put();
}

void Player::GetVehicle(engine::Ref<Vehicle> pVehicle)
{
    // A null vehicle withdraws the offer, after which InVehicle and OutVehicle show their toast.
    currVehicle = std::move(pVehicle);
}

void Player::InVehicle()
{
    if (!currVehicle)
    {
        Toast("载具异常，无法进入");
        return;
    }
    currVehicle->Enter();
    engine::log::Info("The player gets into " + currVehicle->gameObject()->name() + " at " +
                      Where(*currVehicle->transform()));
    GameUI::HideView(View::PlayerView);
    GameUI::ShowView(View::VehicleView);
    // Inactive with a parent is how FollowTailItem knows a rider, so both this and SetParent are
    // needed.
    gameObject()->SetActive(false);
    transform()->SetParent(currVehicle->transform(), true);
}

void Player::OutVehicle()
{
    if (!currVehicle)
    {
        Toast("载具异常，无法离开");
        return;
    }
    // currVehicle is kept after leaving, so the same vehicle can be entered again without a new
    // offer.
    currVehicle->Leave();
    GameUI::HideView(View::VehicleView);
    GameUI::ShowView(View::PlayerView);
    transform()->SetParent(engine::Ref<engine::Transform>(), true);
    gameObject()->SetActive(true);
    engine::log::Info("The player gets out of " + currVehicle->gameObject()->name() + " at " +
                      Where(*currVehicle->transform()) + ", standing at " + Where(*transform()));
}

void Player::Portal(const engine::Component& pItem)
{
    // The character controller is off while the position is set, so no Move mixes with the jump.
    // Enabled gives control back, whatever it was before.
    if (controller) controller->Disabled();
    transform()->SetPosition(pItem.transform()->position());
    if (controller) controller->Enabled();
}
