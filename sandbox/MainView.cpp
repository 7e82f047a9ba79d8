#include "sandbox/MainView.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "host/Constant.h"
#include "sandbox/GameUI.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"

void MainView::Register()
{
    if (startBtn) startBtn->onClick.AddListener([this] { OnClick_StartBtn(); });
    if (settingBtn) settingBtn->onClick.AddListener([this] { OnClick_SettingBtn(); });
    if (gameBtn1) gameBtn1->onClick.AddListener([this] { OnClick_GameBtn1(); });
    if (gameBtn2) gameBtn2->onClick.AddListener([this] { OnClick_GameBtn2(); });
    if (video) video->SetActive(engine::Prefs::GetInt(C_MODE2_KEY, 0) == 0);
    ViewBase::Register();
}

void MainView::Show(const std::function<void()>& pCallback)
{
    Constant::Instance()->changeState(1);
    ShowSelf(pCallback);
}

void MainView::Hide(const std::function<void()>& pCallback)
{
    HideSelf(pCallback);
}

void MainView::OnClick_StartBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    GameUI::HideView(View::MainView);
    GameUI::ShowView(View::ModeView);
}

void MainView::OnClick_SettingBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    GameUI::HideView(View::MainView);
    GameUI::ShowView(View::SettingView);
}

void MainView::OnClick_GameBtn1()
{
    OnClick_StartBtn();
}

void MainView::OnClick_GameBtn2()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    if (engine::Prefs::GetInt(C_MODE2_KEY, 0) != 0)
    {
        GameUI::HideView(View::MainView);
        GameUI::ShowView(View::CubewoldView);
        return;
    }
    // The video may end after the launcher is gone: the unlock is kept, the views only while they exist.
    // The badge goes with the unlock, not with the request: the host says nothing of a video that was
    // closed early, and the entry is still locked then.
    engine::Ref<MainView> self(this);
    Constant::Instance()->openVideo(
        [self]
        {
            engine::Prefs::SetInt(C_MODE2_KEY, 1);
            engine::Prefs::Save();
            if (!self) return;
            if (self->video) self->video->SetActive(false);
            GameUI::HideView(View::MainView);
            GameUI::ShowView(View::CubewoldView);
        });
}
