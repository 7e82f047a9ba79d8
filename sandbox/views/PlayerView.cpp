/*
 * Joins the player's on-screen controls to the game in both directions. Eight messages come in and
 * are written to labels, icons and object visibility, while button presses go out as weapon
 * switches, a pause that names the picker view, an erase or a request to board a vehicle. UI
 * references are tested before use, so a scene may leave some out. The view keeps no game state of
 * its own: a readout shows the last message received, and the erase rule reads the shared
 * GameMgr::EraseCount.
 */
#include "sandbox/views/PlayerView.h"

#include "host/Constant.h"
#include "sandbox/GameMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/ModeParts.h"
#include "sandbox/Msg.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"
#include "sandbox/Vehicle.h"
#include "sandbox/player/Player.h"
#include "sandbox/weapons/Weapon.h"
#include "sandbox/weapons/WeaponGravity.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace
{
// T is deduced from the handler's parameter, so the binding carries the handler's own argument
// type. Register and Clear each build one, and removal relies on the same view and method
// matching.
template <class T> MsgCallback<T> On(PlayerView* pView, void (PlayerView::*pOp)(T))
{
    return MsgCallback<T>::Bind(pView, pOp);
}

void AdvanceGuide()
{
    if (IModeGuide* guide = RunningGuide()) guide->NextStep();
}

void Switch(WeaponType pType)
{
    // Without a live player a weapon tab has no effect.
    if (Player::Instance) Player::Instance->SwitchWeapon(pType);
}

void Listen(const engine::Ref<engine::Button>& pButton, std::function<void()> pAction)
{
    if (pButton) pButton->onClick.AddListener(std::move(pAction));
}
} // namespace

void PlayerView::Register()
{
    GameMsg::Register<engine::Ref<Weapon>>(Msg::UPDATE_WEAPONINFO, On(this, &PlayerView::Update_WeaponInfo));
    GameMsg::Register<int>(Msg::UPDATE_AMMOINFO, On(this, &PlayerView::Update_AmmoInfo));
    GameMsg::Register<int>(Msg::UPDATE_HEALTHINFO, On(this, &PlayerView::Update_HealthInfo));
    GameMsg::Register<bool>(Msg::UPDATE_TNTEXPLOSION, On(this, &PlayerView::Update_ExplosionState));
    // This message carries no value, so it is bound directly; On accepts only handlers with one
    // parameter.
    GameMsg::Register(Msg::UPDATE_GAMEINFO, MsgCallback<>::Bind(this, &PlayerView::Update_GameInfo));
    GameMsg::Register<int>(Msg::UPDATE_DESTROYINFO, On(this, &PlayerView::Update_DestroyInfo));
    GameMsg::Register<GravityMoveState>(Msg::UPDATE_GRAVITYMOVE, On(this, &PlayerView::Updata_GravityMove));
    GameMsg::Register<engine::Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE, On(this, &PlayerView::Update_GetVehicle));

    Listen(gravityUI.gravityBtn, [this] { OnClick_GravityBtn(); });
    Listen(gravityUI.weaponBtn, [this] { OnClick_WeaponBtn(); });
    Listen(gravityUI.propBtn, [this] { OnClick_PropBtn(); });
    Listen(gravityUI.boxBtn, [this] { OnClick_BoxBtn(); });
    Listen(gravityUI.eraseBtn, [this] { OnClick_EraseBtn(); });
    Listen(gravityUI.inCardBtn, [this] { OnClick_InVehicleBtn(); });
    ViewBase::Register();
}

void PlayerView::Clear()
{
    // Mirrors Register entry by entry. A message added there needs its removal here, or its
    // callback would stay registered for this view after it is cleared.
    GameMsg::Remove<engine::Ref<Weapon>>(Msg::UPDATE_WEAPONINFO, On(this, &PlayerView::Update_WeaponInfo));
    GameMsg::Remove<int>(Msg::UPDATE_AMMOINFO, On(this, &PlayerView::Update_AmmoInfo));
    GameMsg::Remove<int>(Msg::UPDATE_HEALTHINFO, On(this, &PlayerView::Update_HealthInfo));
    GameMsg::Remove<bool>(Msg::UPDATE_TNTEXPLOSION, On(this, &PlayerView::Update_ExplosionState));
    GameMsg::Remove(Msg::UPDATE_GAMEINFO, MsgCallback<>::Bind(this, &PlayerView::Update_GameInfo));
    GameMsg::Remove<int>(Msg::UPDATE_DESTROYINFO, On(this, &PlayerView::Update_DestroyInfo));
    GameMsg::Remove<GravityMoveState>(Msg::UPDATE_GRAVITYMOVE, On(this, &PlayerView::Updata_GravityMove));
    GameMsg::Remove<engine::Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE, On(this, &PlayerView::Update_GetVehicle));
    ViewBase::Clear();
}

void PlayerView::Show(const std::function<void()>& pCallback)
{
    ShowSelf(pCallback);
}

void PlayerView::Hide(const std::function<void()>& pCallback)
{
    HideSelf(pCallback);
}

// --- readouts ---------------------------------------------------------------------------------------------

void PlayerView::Update_WeaponInfo(engine::Ref<Weapon> pWeapon)
{
    // A null weapon leaves the icons and the ammunition text as they were.
    if (!pWeapon) return;
    // The icon goes to the tab of the weapon's own type, whichever tab was pressed last. The
    // gravity gun has no icon or count to refresh here.
    switch (pWeapon->type)
    {
    case WeaponType::Prop:
        if (gravityUI.propImg) gravityUI.propImg->sprite = pWeapon->icon;
        break;
    case WeaponType::Weapon:
        if (gravityUI.weaponImg) gravityUI.weaponImg->sprite = pWeapon->icon;
        // Only shooting weapons show a count: one with 30 rounds gives "30", while another kind
        // gives a single space that replaces the previous weapon's number.
        if (gravityUI.weaponAmmo)
            gravityUI.weaponAmmo->SetText(pWeapon->atk == WeaponAtk::Shoot ? std::to_string(pWeapon->ammo)
                                                                           : std::string(" "));
        break;
    case WeaponType::Gravity:
        break;
    }
}

void PlayerView::Update_AmmoInfo(int pAmmo)
{
    // Written without looking at the weapon's kind, so the blank set by Update_WeaponInfo lasts
    // only until the next ammunition message.
    if (gravityUI.weaponAmmo) gravityUI.weaponAmmo->SetText(std::to_string(pAmmo));
}

void PlayerView::Update_HealthInfo(int pValue)
{
    if (healthValue) healthValue->SetText(std::to_string(pValue));
}

void PlayerView::Update_DestroyInfo(int pScore)
{
    if (gravityUI.destroyScore) gravityUI.destroyScore->SetText(std::to_string(pScore));
}

void PlayerView::Update_GameInfo()
{
    // Uses the same limit as OnClick_EraseBtn, so the badge matches what a press will do: hidden
    // at a count of 1, shown at 0. The count is read only when this message arrives, so whoever
    // changes it has to send the message.
    if (gravityUI.eraseVideo) gravityUI.eraseVideo->SetActive(GameMgr::EraseCount <= 0);
}

void PlayerView::Update_ExplosionState(bool pState)
{
    if (gravityUI.explosionBtn) gravityUI.explosionBtn->SetActive(pState);
}

void PlayerView::Update_GetVehicle(engine::Ref<Vehicle> pVehicle)
{
    // A null vehicle withdraws the offer. The vehicle itself is not stored here; a press just
    // calls InVehicle on the player.
    if (gravityUI.inCardBtn) gravityUI.inCardBtn->gameObject()->SetActive(static_cast<bool>(pVehicle));
}

void PlayerView::Updata_GravityMove(GravityMoveState pState)
{
    // Colour and visibility are set separately, so the image takes the new tint even while the
    // button is hidden.
    if (gravityUI.moveImg) gravityUI.moveImg->color = pState.color;
    if (gravityUI.moveBtn) gravityUI.moveBtn->SetActive(pState.active);
}

// --- buttons ----------------------------------------------------------------------------------------------

void PlayerView::OnClick_GravityBtn()
{
    Switch(WeaponType::Gravity);
}

void PlayerView::OnClick_WeaponBtn()
{
    Switch(WeaponType::Weapon);
    // Of the three weapon tabs, only this one moves the guide on. The step is taken even when
    // there is no player to switch.
    AdvanceGuide();
}

void PlayerView::OnClick_PropBtn()
{
    Switch(WeaponType::Prop);
}

void PlayerView::OnClick_BoxBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    GameMgr::Game_Paused(View::BoxView);
    AdvanceGuide();
}

void PlayerView::OnClick_EraseBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    // With a count of 2 the press erases at once and passes false. At 0 nothing is erased until
    // the video callback runs, which passes true.
    if (GameMgr::EraseCount > 0)
        GameMgr::Game_Erase(false);
    else
        Constant::Instance()->openVideo([] { GameMgr::Game_Erase(true); });
}

void PlayerView::OnClick_InVehicleBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    if (Player::Instance) Player::Instance->InVehicle();
}

void PlayerView::videoReward1()
{
    // The player is looked up when the callback runs, not when the video is asked for, so one that
    // went away in between is simply skipped. videoReward2 works the same way.
    Constant::Instance()->openVideo(
        []
        {
            if (Player::Instance) Player::Instance->SetWeapon(Weapons::Ak);
        });
}

void PlayerView::videoReward2()
{
    Constant::Instance()->openVideo(
        []
        {
            if (Player::Instance) Player::Instance->SetWeapon(Weapons::Hand);
        });
}
