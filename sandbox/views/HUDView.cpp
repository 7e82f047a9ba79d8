/*
 * Links the settings button to a pause request that names the settings view; showing and hiding
 * pass straight through to the base view.
 */
#include "sandbox/views/HUDView.h"

#include "sandbox/GameMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"

#include "engine/ui/Button.h"

void HUDView::Register()
{
    if (settingBtn) settingBtn->onClick.AddListener([this] { OnClick_SettingBtn(); });
    ViewBase::Register();
}

void HUDView::Show(const std::function<void()>& pCallback)
{
    ShowSelf(pCallback);
}

void HUDView::Hide(const std::function<void()>& pCallback)
{
    HideSelf(pCallback);
}

void HUDView::OnClick_SettingBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    GameMgr::Game_Paused(View::SettingView);
}
