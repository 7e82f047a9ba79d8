/*
 * Locks a button while a stored period runs, and unlocks and pulses it once the period is over.
 * OnEnable picks the state from the time left, then leaves a looping routine to refresh the text
 * each second while the inherited countdown waits to call OnCountdownFinished. ResetClickAction
 * closes the circle by locking the button and starting the next period.
 */
#include "framework/countdown/CHourBonusButton.h"

#include "framework/translation/CTranslation.h"
#include "framework/ui/CScaleAnimationComponent.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TolvarEngine
{
void CHourBonusButton::Awake()
{
    if (eventTimeData.empty()) eventTimeData = "hourButton";
    if (!thisButton) thisButton = GetComponent<engine::Button>();
    CEventController::Awake();
}

void CHourBonusButton::OnEnable()
{
    if (!scaleAnimation) scaleAnimation = GetComponent<CScaleAnimationComponent>();
    StopAnimation();
    if (thisButton) thisButton->SetInteractable(false);
    // finalText must be loaded before the branch below, because OnCountdownFinished writes it to
    // the label at once.
    OnLanguageChanged();
    // A period that ends this very second is over: restarting it here would take the bonus away.
    if (GetRemainingTime() <= 0)
        OnCountdownFinished();
    else
        StartEventTimer([this] { OnCountdownFinished(); }, true);
    StartRoutine(TextUpdates());
}

void CHourBonusButton::Start()
{
    UpdateText();
}

engine::Routine CHourBonusButton::TextUpdates()
{
    for (;;)
    {
        UpdateText();
        co_await engine::Seconds{1.0f};
    }
}

std::string CHourBonusButton::FormatRemaining(std::int64_t pRemaining, bool pShowHours, bool pShowMinutes,
                                              bool pShowSeconds)
{
    std::string text;
    if (pShowHours) text += engine::ToText(pRemaining / 3600, "D2");
    if (pShowHours && pShowMinutes) text += ':';
    // 3725 seconds give 3725 / 60 = 62, and 62 % 60 = 2, so the full text is "01:02:05". Minutes
    // wrap even when hours are hidden, which leaves "02:05".
    if (pShowMinutes) text += engine::ToText(pRemaining / 60 % 60, "D2");
    if (pShowMinutes && pShowSeconds) text += ':';
    if (pShowSeconds) text += engine::ToText(pRemaining % 60, "D2");
    return text;
}

void CHourBonusButton::UpdateText()
{
    const std::int64_t remaining = GetRemainingTime();
    const std::string text =
        remaining > 0 ? FormatRemaining(remaining, showHours, showMinutes, showSeconds) : finalText;
    if (timeText) timeText->SetText(text);
}

void CHourBonusButton::OnCountdownFinished()
{
    StartAnimation();
    if (thisButton) thisButton->SetInteractable(true);
    UpdateText();
}

void CHourBonusButton::ResetClickAction()
{
    // The button is locked before the countdown starts, so an end reached inside StartEventTimer
    // still leaves it clickable.
    StopAnimation();
    if (thisButton) thisButton->SetInteractable(false);
    StartEventTimer([this] { OnCountdownFinished(); }, true);
    UpdateText();
}

void CHourBonusButton::OnLanguageChanged()
{
    const engine::Ref<CTranslation> translation = CTranslation::Instance();
    // Without a translation instance the final text is empty.
    finalText = translation ? translation->GetText(finalTextId) : std::string();
}

void CHourBonusButton::StartAnimation()
{
    if (scaleAnimation) scaleAnimation->StartPulse();
}

void CHourBonusButton::StopAnimation()
{
    if (scaleAnimation) scaleAnimation->StopPulse();
}
} // namespace TolvarEngine
