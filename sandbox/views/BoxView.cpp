/*
 * Connects the picker panel to the game around it. Show reports a state to the host and equips the
 * gravity gun before the panel appears. The close button resumes the game by naming this view,
 * then moves the mode's guide on a step if one is running. The category toggles only make a sound
 * here.
 */
#include "sandbox/views/BoxView.h"

#include "host/Constant.h"
#include "sandbox/GameMgr.h"
#include "sandbox/ModeParts.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"
#include "sandbox/player/Player.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace
{
void AdvanceGuide()
{
    if (IModeGuide* guide = RunningGuide()) guide->NextStep();
}
} // namespace

void BoxView::Register()
{
    if (closeBtn) closeBtn->onClick.AddListener([this] { OnClick_CloseBtn(); });
    // Six tabs share one handler, which gets the new state but not which tab sent it; a tab left
    // unset is skipped.
    for (const engine::Ref<engine::Toggle>& toggle :
         {togglePapers, toggleEnemys, toggleAllies, toggleVehicles, toggleBuildings, toggleWeapons})
        if (toggle) toggle->onValueChanged.AddListener([this](bool pOn) { OnClick_Toggle(pOn); });
    ViewBase::Register();
}

void BoxView::Show(const std::function<void()>& pCallback)
{
    Constant::Instance()->changeState(5);
    // What is chosen here is placed with the gravity gun.
    if (Player::Instance) Player::Instance->SwitchWeapon(WeaponType::Gravity);
    ShowSelf(pCallback);
}

void BoxView::Hide(const std::function<void()>& pCallback)
{
    HideSelf(pCallback);
}

void BoxView::OnClick_CloseBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    GameMgr::Game_Resume(View::BoxView);
    AdvanceGuide();
}

void BoxView::OnClick_Toggle(bool pState)
{
    // The event also reports a toggle going off. Sounding only on true lets a change from one tab
    // to another click once.
    if (pState) SoundMgr::Instance().PlayOneShot(Sounds::Click);
}

void BoxView::OnClick_Guided()
{
    AdvanceGuide();
}

void BoxView::PlaySound()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
}
