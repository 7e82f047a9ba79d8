/*
 * Drives two pieces of UI that are fed by messages. A text message restarts the toast: the pending
 * hide and the running tween are cancelled, the bar grows from zero width, and the end of the
 * growth schedules the hide. A holder message pauses the game and stores the stand. Confirming
 * pays its reward from the video callback, declining skips it, and both then close the popup and
 * resume the game.
 */
#include "sandbox/views/MessageView.h"

#include "host/Constant.h"
#include "sandbox/GameMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"
#include "sandbox/picker/GameHolder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace
{
constexpr const char* kHide = "Hide_Message";

// Builds a new binding on each call. Register and Clear both use it, so removal relies on two
// bindings of the same object and method matching.
MsgCallback<std::string> MessageOf(MessageView* pView)
{
    return MsgCallback<std::string>::Bind(pView, &MessageView::Show_Message);
}
MsgCallback<engine::Ref<GameHolder>> HolderOf(MessageView* pView)
{
    return MsgCallback<engine::Ref<GameHolder>>::Bind(pView, &MessageView::Show_RewardPopup);
}
} // namespace

void MessageView::Register()
{
    GameMsg::Register<engine::Ref<GameHolder>>(Msg::GAME_HOLDER, HolderOf(this));
    GameMsg::Register<std::string>(Msg::GAME_MESSAGE, MessageOf(this));
    if (rewardCancle) rewardCancle->onClick.AddListener([this] { OnClick_RewardCancleBtn(); });
    if (rewardConfirm) rewardConfirm->onClick.AddListener([this] { OnClick_RewardConfirmBtn(); });
    ViewBase::Register();
}

void MessageView::Clear()
{
    GameMsg::Remove<engine::Ref<GameHolder>>(Msg::GAME_HOLDER, HolderOf(this));
    GameMsg::Remove<std::string>(Msg::GAME_MESSAGE, MessageOf(this));
    ViewBase::Clear();
}

void MessageView::Show(const std::function<void()>& pCallback)
{
    // Both parts start hidden; each is switched on by its own message.
    if (messageBar) messageBar->SetActive(false);
    if (rewardPopup) rewardPopup->SetActive(false);
    ShowSelf(pCallback);
}

void MessageView::Hide(const std::function<void()>& pCallback)
{
    HideSelf(pCallback);
}

// --- the toast bar ----------------------------------------------------------------------------------------

void MessageView::SetBarWidth(float pScale)
{
    // Needs messageBar to be set, which Show_Message checks before calling. Only x changes, so the
    // bar keeps its height.
    const engine::Vector3 scale = messageBar->transform()->localScale();
    messageBar->transform()->SetLocalScale(engine::Vector3(pScale, scale.y, scale.z));
}

void MessageView::Show_Message(std::string pMsg)
{
    if (!message || !messageBar) return;
    // A repeat of the text on display is dropped and does not extend its hold. Hide_Message
    // empties the text, so the same message can show again as soon as the bar starts to shrink.
    if (message->text() == pMsg) return;
    // The previous toast's timer would otherwise shrink this one early: replaced 1.5 s into its 2
    // s hold, it would leave the new toast 0.5 s, of which 0.2 s is growth.
    CancelInvoke(kHide);
    // A toast still growing or shrinking away must not end this one: its growth would put its own text
    // back, its shrink would put the bar away.
    engine::tween::CancelAll(messageBar);
    message->SetText(pMsg);
    SetBarWidth(0.0f);
    messageBar->SetActive(true);
    const engine::Vector3 scale = messageBar->transform()->localScale();
    // The view may be gone when the tween or the timer ends, so both callbacks test this reference
    // first.
    engine::Ref<MessageView> self(this);
    engine::tween::Scale(messageBar, engine::Vector3(1.0f, scale.y, scale.z), kGrowTime)
        .OnComplete(
            [self, pMsg]
            {
                if (!self || !self->message) return;
                self->message->SetText(pMsg);
                self->Invoke(
                    kHide,
                    [self]
                    {
                        if (self) self->Hide_Message();
                    },
                    kHoldTime);
            });
}

void MessageView::Hide_Message()
{
    // While a hide is scheduled, a direct call leaves the work to the timer. This relies on the
    // invoke no longer counting as pending when it runs its own callback.
    if (IsInvoking(kHide)) return;
    if (!message || !messageBar) return;
    message->SetText("");
    engine::tween::CancelAll(messageBar);
    const engine::Vector3 scale = messageBar->transform()->localScale();
    // The callback needs only the bar, so it can be put away even if the view has gone by then.
    engine::Ref<engine::GameObject> bar = messageBar;
    engine::tween::Scale(messageBar, engine::Vector3(0.0f, scale.y, scale.z), kShrinkTime)
        .OnComplete(
            [bar]
            {
                if (bar) bar->SetActive(false);
            });
}

// --- the reward popup of a pickup stand --------------------------------------------------------------------

void MessageView::Show_RewardPopup(engine::Ref<GameHolder> pHolder)
{
    GameMgr::Game_Paused();
    holderItem = std::move(pHolder);
    // A null holder clears the icon instead of leaving the previous stand's picture.
    if (rewardIcon) rewardIcon->sprite = holderItem ? holderItem->icon : nullptr;
    if (rewardPopup) rewardPopup->SetActive(true);
}

void MessageView::Hide_RewardPopup()
{
    if (rewardPopup) rewardPopup->SetActive(false);
    GameMgr::Game_Resume();
}

void MessageView::OnClick_RewardConfirmBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    engine::Ref<MessageView> self(this);
    Constant::Instance()->openVideo(
        [self]
        {
            if (!self) return;
            // The stand may have gone while the video ran; the popup still closes and the game
            // still resumes.
            if (self->holderItem) self->holderItem->GetHolderReward();
            self->Hide_RewardPopup();
        });
}

void MessageView::OnClick_RewardCancleBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    Hide_RewardPopup();
}
