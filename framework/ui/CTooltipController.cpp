/*
 * Shows queued messages one after another. Update takes the front message once nothing is showing
 * and starts ShowSequence, which sets the text, sizes the box, fades both parts in and starts a
 * timer that calls HideTooltip. The isShowing flag is the gate: Update sets it, and the end of the
 * background fade or OnDisable clears it, which lets Update take the next message.
 */
#include "framework/ui/CTooltipController.h"

#include "framework/debug/CAssert.h"
#include "framework/debug/CDebug.h"
#include "framework/threading/CTimerExtensionsForComponent.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace TolvarEngine
{
void CTooltipController::AddTooltip(std::string pText, float pTime) { AddTooltip(STooltipData{std::move(pText), pTime}); }

void CTooltipController::AddTooltip(STooltipData pData) { waitingList.push_back(std::move(pData)); }

void CTooltipController::SetParams(float pAlphaText, float pAlphaBg, float pFadeTime)
{
    if (pFadeTime <= 0.0f)
    {
        CDebug::Log("Tooltip ma nulovy cas");
        return;
    }
    alphaText = std::clamp(pAlphaText, 0.0f, 1.0f);
    alphaBg = std::clamp(pAlphaBg, 0.0f, 1.0f);
    fadeTime = pFadeTime;
}

void CTooltipController::SetAlphas(float pText, float pBg)
{
    if (tooltipText)
        tooltipText->SetAlpha(pText);
    if (tooltipBg)
        tooltipBg->SetAlpha(pBg);
}

void CTooltipController::Awake()
{
    CAssert::AutoCheck(*this, EObjectsToCheck::All, EPublicFieldsSettings::All);
    SetAlphas(0.0f, 0.0f);
    isShowing = false;
    waitingList.clear();
}

void CTooltipController::Update()
{
    if (waitingList.empty() || isShowing)
        return;
    // Set before the routine starts, so the next Update does not begin a second message while this
    // one waits for its frame.
    isShowing = true;
    STooltipData data = std::move(waitingList.front());
    waitingList.pop_front();
    StartRoutine(ShowSequence(engine::Ref<CTooltipController>(this), std::move(data)));
}

// Both parameters are taken by value so that the coroutine frame owns them; references could
// dangle once the routine is suspended.
engine::Routine CTooltipController::ShowSequence(engine::Ref<CTooltipController> pSelf, STooltipData pData)
{
    if (pSelf->tooltipText)
        pSelf->tooltipText->SetText(pData.text);
    // A frame for the label to take the new text before it is measured.
    co_await engine::NextFrame{};
    // The component may have been destroyed during the wait, so the Ref is tested before its
    // members are touched.
    if (!pSelf)
        co_return;
    if (pSelf->OnTooltipShowAction)
        pSelf->OnTooltipShowAction();
    if (pSelf->tooltipText)
        pSelf->tooltipSize = engine::Vector2(pSelf->tooltipText->preferredWidth(), pSelf->tooltipText->preferredHeight());
    if (const auto rect = pSelf->transform().As<engine::RectTransform>())
    {
        // A text preferring 120 by 20 with the default border of 30 by 5 gives a box of 150 by 25.
        const engine::Vector2 size = pSelf->tooltipSize + pSelf->borderSize;
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    }
    if (pSelf->tooltipText)
        engine::tween::Alpha(pSelf->tooltipText.As<engine::Graphic>(), pSelf->alphaText, pSelf->fadeTime);
    if (pSelf->tooltipBg)
        engine::tween::Alpha(pSelf->tooltipBg.As<engine::Graphic>(), pSelf->alphaBg, pSelf->fadeTime);
    CTimerExtensionsForComponent::Timer(
        *pSelf,
        [self = pSelf] {
            if (self)
                self->HideTooltip();
        },
        pData.time, true);
}

void CTooltipController::HideTooltip()
{
    if (tooltipText)
        engine::tween::Alpha(tooltipText.As<engine::Graphic>(), 0.0f, fadeTime);
    // Without a background there is no fade to wait for, so the queue is released at once, even
    // while the text is still fading.
    if (!tooltipBg)
    {
        isShowing = false;
        return;
    }
    engine::Ref<CTooltipController> self(this);
    engine::tween::Alpha(tooltipBg.As<engine::Graphic>(), 0.0f, fadeTime).OnComplete([self] {
        if (self)
            self->isShowing = false;
    });
}

void CTooltipController::OnDisable()
{
    // Disabling ends the show sequence and its hide timer; without this the queue would wait for ever.
    if (tooltipText)
        engine::tween::CancelAll(tooltipText->gameObject());
    if (tooltipBg)
        engine::tween::CancelAll(tooltipBg->gameObject());
    // The tweens are cancelled first so that none of them goes on changing the opacities set here.
    SetAlphas(0.0f, 0.0f);
    isShowing = false;
}
} // namespace TolvarEngine
