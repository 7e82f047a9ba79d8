#pragma once
// Shows queued short messages one at a time in a box that fits the text, fading in and out.
#include "framework/ui/STooltipData.h"

#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <deque>
#include <functional>
#include <string>

namespace engine
{
class Image;
class Text;
} // namespace engine

namespace TolvarEngine
{
class CTooltipController : public engine::Behaviour
{
public:
    /// Run each time a message starts to show.
    std::function<void()> OnTooltipShowAction;
    engine::Ref<engine::Text> tooltipText;
    engine::Ref<engine::Image> tooltipBg;
    /// Added to the text's preferred size to size the box.
    engine::Vector2 borderSize = engine::Vector2(30.0f, 5.0f);
    float alphaText = 1.0f;
    float alphaBg = 0.5f;
    /// Seconds of each fade.
    float fadeTime = 0.25f;

    /// Queues a message; nothing shows inside the call.
    void AddTooltip(std::string pText, float pTime);
    void AddTooltip(STooltipData pData);
    /// Queued messages, plus one while a message shows.
    int QueueSize() const { return static_cast<int>(waitingList.size()) + (isShowing ? 1 : 0); }
    /// Opacities are clamped to 0..1; a fade time of 0 or less is refused and nothing changes.
    void SetParams(float pAlphaText, float pAlphaBg, float pFadeTime);
    /// Fades the message out; the controller is free once the background has faded.
    void HideTooltip();
    bool showing() const { return isShowing; }
    engine::Vector2 currentTooltipSize() const { return tooltipSize; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    static engine::Routine ShowSequence(engine::Ref<CTooltipController> pSelf, STooltipData pData);
    void SetAlphas(float pText, float pBg);

    std::deque<STooltipData> waitingList;
    bool isShowing = false;
    engine::Vector2 tooltipSize;
};
} // namespace TolvarEngine
