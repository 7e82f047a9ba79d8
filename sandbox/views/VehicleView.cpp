/*
 * Passes the get-out press to the player and prints the destruction score as messages bring it.
 * Whether the view listens for the score at all is decided by the label's presence in Register.
 */
#include "sandbox/views/VehicleView.h"

#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"
#include "sandbox/player/Player.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

void VehicleView::Register()
{
    if (destroyScore)
        GameMsg::Register<int>(Msg::UPDATE_DESTROYINFO,
                               MsgCallback<int>::Bind(this, &VehicleView::Update_DestroyInfo));
    if (getOutBtn) getOutBtn->onClick.AddListener([this] { OnClick_GetOutBtn(); });
    ViewBase::Register();
}

void VehicleView::Clear()
{
    // Repeats the test made in Register, so the label must not be set or unset between the two
    // calls; otherwise the registration and its removal would not pair up.
    if (destroyScore)
        GameMsg::Remove<int>(Msg::UPDATE_DESTROYINFO,
                             MsgCallback<int>::Bind(this, &VehicleView::Update_DestroyInfo));
    ViewBase::Clear();
}

void VehicleView::Show(const std::function<void()>& pCallback)
{
    ShowSelf(pCallback);
}

void VehicleView::Hide(const std::function<void()>& pCallback)
{
    HideSelf(pCallback);
}

void VehicleView::OnClick_GetOutBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    // With no player the press only makes its sound.
    if (Player::Instance) Player::Instance->OutVehicle();
}

void VehicleView::Update_DestroyInfo(int pScore)
{
    if (destroyScore) destroyScore->SetText(std::to_string(pScore));
}
