/*
 * Lets the player pick a sandbox mode and start it. A toggle switched on passes its number to
 * ModeSelected, which stores it in DataMgr::GameModeSelected and updates title and picture; the
 * start button hands that same value to MainMgr. As the choice lives outside the view, Show can
 * set the matching toggle from it.
 */
#include "sandbox/ModeView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "host/Constant.h"
#include "sandbox/DataMgr.h"
#include "sandbox/MainMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"

void ModeView::Register()
{
    ViewBase::Register();
    if (backBtn) backBtn->onClick.AddListener([this] { OnClick_BackBtn(); });
    if (startBtn) startBtn->onClick.AddListener([this] { OnClick_StartBtn(); });
    if (modeToggle_1) modeToggle_1->onValueChanged.AddListener([this](bool pOn) { OnToggle_Mode1(pOn); });
    if (modeToggle_2) modeToggle_2->onValueChanged.AddListener([this](bool pOn) { OnToggle_Mode2(pOn); });
}

void ModeView::Show(const std::function<void()>& pCallback)
{
    Constant::Instance()->changeState(6);
    if (DataMgr::GameModeSelected == 2 && modeToggle_2) modeToggle_2->SetIsOn(true);
    if (DataMgr::GameModeSelected == 1 && modeToggle_1) modeToggle_1->SetIsOn(true);
    ShowSelf(pCallback);
}

void ModeView::Hide(const std::function<void()>& pCallback)
{
    HideSelf(pCallback);
}

void ModeView::OnToggle_Mode1(bool pState)
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    // Without this test a toggle being switched off would select its mode too.
    if (pState) ModeSelected(1);
}

void ModeView::OnToggle_Mode2(bool pState)
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    if (pState) ModeSelected(2);
}

void ModeView::ModeSelected(int pIndex)
{
    DataMgr::GameModeSelected = pIndex;
    // An index of 0 wraps to the largest size_t, so one comparison refuses it as well as an index
    // past the end. With two entries, 2 gives 1 and passes, while 3 gives 2 and returns with title
    // and picture unchanged.
    const size_t at = static_cast<size_t>(pIndex - 1);
    if (at >= modeDesc.size()) return;
    if (modeTitles) modeTitles->SetText(modeDesc[at].name);
    if (modeImage) modeImage->sprite = modeDesc[at].icon;
}

void ModeView::OnClick_StartBtn()
{
    Constant::Instance()->changeState(2);
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    if (MainMgr::Instance) MainMgr::Instance->Main_Load(DataMgr::GameModeSelected);
}

void ModeView::OnClick_BackBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    if (MainMgr::Instance) MainMgr::Instance->Main_Home();
}
