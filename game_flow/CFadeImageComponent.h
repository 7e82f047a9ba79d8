#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

/// An image that shows and hides at once or fades in and out (the night-begins overlay).
class CFadeImageComponent : public CSceneComponent
{
public:
    static const engine::Color whiteColor;

    /// Set by the scene.
    engine::Ref<engine::Image> image;
    /// Seconds of a fade without its own duration.
    float fadeDuration = 1.0f;

    void Show();
    void Hide();
    void ShowFade() { ShowFade(fadeDuration); }
    void ShowFade(float pSeconds);
    void HideFade() { HideFade(fadeDuration); }
    void HideFade(float pSeconds);
    void SetImageAlpha(float pAlpha);

private:
    engine::Tween m_fade;
};

/// A text label that shows and hides at once or fades in and out.
class CFadeTextComponent : public CSceneComponent
{
public:
    /// Set by the scene.
    engine::Ref<engine::Text> text;
    float fadeDuration = 1.0f;

    void Show();
    void Hide();
    void ShowFade() { ShowFade(fadeDuration); }
    void ShowFade(float pSeconds);
    void HideFade() { HideFade(fadeDuration); }
    void HideFade(float pSeconds);
    void SetTextAlpha(float pAlpha);

private:
    engine::Tween m_fade;
};
