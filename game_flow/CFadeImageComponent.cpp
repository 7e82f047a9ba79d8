/*
 * Shows and hides an image or a text label, at once or by a colour tween, and switches its whole
 * game object on and off with it. Both classes work alike: a call first cancels the tween kept in
 * m_fade, so the last call decides what is seen.
 */
#include "game_flow/CFadeImageComponent.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

const engine::Color CFadeImageComponent::whiteColor(1.0f, 1.0f, 1.0f, 1.0f);

namespace
{
const engine::Color kClear(1.0f, 1.0f, 1.0f, 0.0f);
}

void CFadeImageComponent::SetImageAlpha(float pAlpha)
{
    if (image) image->SetAlpha(pAlpha);
}

void CFadeImageComponent::Show()
{
    // A HideFade still running would go on fading and switch the object off when it completes.
    m_fade.Cancel();
    SetImageAlpha(1.0f);
    gameObject()->SetActive(true);
}

void CFadeImageComponent::Hide()
{
    m_fade.Cancel();
    gameObject()->SetActive(false);
}

void CFadeImageComponent::ShowFade(float pSeconds)
{
    m_fade.Cancel();
    // Alpha goes to zero before the object is active, so the image does not flash at its old
    // opacity.
    SetImageAlpha(0.0f);
    gameObject()->SetActive(true);
    if (image) m_fade = engine::tween::ColorTo(image, whiteColor, pSeconds);
}

void CFadeImageComponent::HideFade(float pSeconds)
{
    m_fade.Cancel();
    if (!image)
    {
        Hide();
        return;
    }
    // The tween may complete after this component is destroyed; the Ref is tested then, instead of
    // using a bare this.
    engine::Ref<CFadeImageComponent> self(this);
    m_fade = engine::tween::ColorTo(image, kClear, pSeconds)
                 .OnComplete(
                     [self]
                     {
                         if (self) self->gameObject()->SetActive(false);
                     });
}

void CFadeTextComponent::SetTextAlpha(float pAlpha)
{
    if (text) text->SetAlpha(pAlpha);
}

void CFadeTextComponent::Show()
{
    m_fade.Cancel();
    SetTextAlpha(1.0f);
    gameObject()->SetActive(true);
}

void CFadeTextComponent::Hide()
{
    m_fade.Cancel();
    gameObject()->SetActive(false);
}

void CFadeTextComponent::ShowFade(float pSeconds)
{
    m_fade.Cancel();
    SetTextAlpha(0.0f);
    gameObject()->SetActive(true);
    if (text) m_fade = engine::tween::ColorTo(text, CFadeImageComponent::whiteColor, pSeconds);
}

void CFadeTextComponent::HideFade(float pSeconds)
{
    m_fade.Cancel();
    // Without a text no tween would run, and nothing would switch the object off.
    if (!text)
    {
        Hide();
        return;
    }
    engine::Ref<CFadeTextComponent> self(this);
    m_fade = engine::tween::ColorTo(text, kClear, pSeconds)
                 .OnComplete(
                     [self]
                     {
                         if (self) self->gameObject()->SetActive(false);
                     });
}
