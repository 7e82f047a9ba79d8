/*
 * Runs the settings panel: Register wires the buttons and remembers the active scene, Show
 * refreshes the labels before the panel appears, and each click handler plays the click sound
 * before it acts. The switches live in DataMgr and the labels are rebuilt from it after a change,
 * so the view keeps no copy of them.
 */
#include "sandbox/SettingView.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/Constant.h"
#include "sandbox/DataMgr.h"
#include "sandbox/GameMgr.h"
#include "sandbox/GameUI.h"
#include "sandbox/MainMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"

void SettingView::Register()
{
    sceneName = engine::SceneManager::GetActiveScene().name();
    // A button may be absent and is then skipped. The listeners capture this, so the view must
    // outlive them.
    if (closeBtn) closeBtn->onClick.AddListener([this] { OnClick_CloseBtn(); });
    if (homeBtn) homeBtn->onClick.AddListener([this] { OnClick_HomeBtn(); });
    if (soundBtn) soundBtn->onClick.AddListener([this] { OnClick_SoundBtn(); });
    if (musicBtn) musicBtn->onClick.AddListener([this] { OnClick_MusicBtn(); });
    ViewBase::Register();
}

void SettingView::RefreshTexts()
{
    if (soundText) soundText->SetText(std::string("音效：") + (DataMgr::Sound() ? "开" : "关"));
    if (musicText) musicText->SetText(std::string("音乐：") + (DataMgr::Music() ? "开" : "关"));
}

void SettingView::Show(const std::function<void()>& pCallback)
{
    Constant::Instance()->changeState(4);
    RefreshTexts();
    ShowSelf(pCallback);
}

void SettingView::Hide(const std::function<void()>& pCallback)
{
    HideSelf(pCallback);
}

void SettingView::OnClick_CloseBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    // The scene remembered at Register decides what closing means; in a scene not named here only
    // the click sounds.
    if (sceneName == "Menu")
    {
        if (MainMgr::Instance) MainMgr::Instance->Main_Home();
    }
    else if (sceneName == "City" || sceneName == "Burst")
        GameMgr::Game_Resume(View::SettingView);
}

void SettingView::OnClick_HomeBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    GameMgr::Game_Home();
}

void SettingView::OnClick_YinsiBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    GameUI::HideView(View::SettingView);
}

void SettingView::OnClick_SoundBtn()
{
    // The click comes before the flip, so switching sound off is still heard while switching it on
    // is silent.
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    DataMgr::Sound(!DataMgr::Sound());
    RefreshTexts();
}

void SettingView::OnClick_MusicBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    DataMgr::Music(!DataMgr::Music());
    RefreshTexts();
}
