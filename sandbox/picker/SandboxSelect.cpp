/*
 * Draws one picker entry and handles a tap on it. A tap takes the first route that fits: video,
 * purchase or free. The video's callback, a paid price or a free entry passes the entry to
 * SandboxMgr, while a refused purchase only shows a message.
 */
#include "sandbox/picker/SandboxSelect.h"

#include "sandbox/GameMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/ModeParts.h"
#include "sandbox/Msg.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"

#include "host/Constant.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

void SandboxSelect::Update_SelectState(const SandboxSelect* pSelected)
{
    if (img) img->sprite = icon;
    if (nameText)
    {
        nameText->SetText(name);
        nameText->gameObject()->SetActive(showName);
    }
    if (video) video->SetActive(reward);
    if (highlight) highlight->SetActive(pSelected == this);
    if (priceObj)
    {
        priceObj->SetActive(purchase);
        if (priceText) priceText->SetText(std::to_string(price));
    }
}

void SandboxSelect::Selected()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    // The callback can run after the entry is destroyed, so it holds a Ref it can test.
    engine::Ref<SandboxSelect> self(this);
    if (reward)
    {
        Constant::Instance()->openVideo(
            [self]
            {
                if (!self) return;
                if (!self->once) self->reward = false;
                if (SandboxMgr::Instance) SandboxMgr::Instance->Update_Selected(self.Get());
            });
    }
    else if (purchase)
    {
        // A score equal to the price is enough: with price 50, 50 buys and 49 gets the message.
        if (GameMgr::DestroyScore < price)
            GameMsg::Send<std::string>(Msg::GAME_MESSAGE, "当前钻石不足");
        else
        {
            // Cleared before Update_Selected, so a redraw made there already hides the price.
            if (!once) purchase = false;
            GameMgr::Game_DestroyScore(-price);
            if (SandboxMgr::Instance) SandboxMgr::Instance->Update_Selected(this);
        }
    }
    else if (SandboxMgr::Instance)
        SandboxMgr::Instance->Update_Selected(this);
    if (IModeGuide* guide = RunningGuide()) guide->NextStep();
}
