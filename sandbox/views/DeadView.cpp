/*
 * Turns the three choices after a death into game calls. Retry and home act at once, while revive
 * hands its action to the video call and takes effect only when that callback runs. Show reports
 * its state to the host before the panel appears.
 */
#include "sandbox/views/DeadView.h"

#include "host/Constant.h"
#include "sandbox/GameMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"

#include "engine/ui/Button.h"

void DeadView::Register()
{
    // Each button is optional: one left unset in the scene is skipped and the others still work.
    if (reviveBtn) reviveBtn->onClick.AddListener([this] { OnClick_ReviveBtn(); });
    if (retryBtn) retryBtn->onClick.AddListener([this] { OnClick_RetryBtn(); });
    if (homeBtn) homeBtn->onClick.AddListener([this] { OnClick_HomeBtn(); });
    ViewBase::Register();
}

void DeadView::Show(const std::function<void()>& pCallback)
{
    Constant::Instance()->changeState(3);
    ShowSelf(pCallback);
}

void DeadView::Hide(const std::function<void()>& pCallback)
{
    HideSelf(pCallback);
}

void DeadView::OnClick_ReviveBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    // Only a fully watched video revives; otherwise the view stays up.
    Constant::Instance()->openVideo([] { GameMgr::Game_Revive(); });
}

void DeadView::OnClick_RetryBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    GameMgr::Game_Restart();
}

void DeadView::OnClick_HomeBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    GameMgr::Game_Home();
}
