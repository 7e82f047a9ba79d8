#pragma once
// A bonus button that becomes available again a period after it was used, with a live countdown text.
#include "framework/countdown/CEventController.h"

#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace TolvarEngine
{
class CScaleAnimationComponent;

class CHourBonusButton : public CEventController
{
public:
    /// The button this component sits on (taken from the object when not set).
    engine::Ref<engine::Button> thisButton;
    /// Shows the time left, or finalText once the bonus is available.
    engine::Ref<engine::Text> timeText;
    /// Translation key of the text shown while the bonus is available.
    std::string finalTextId;
    /// Pulses the available button; taken from the same object when not set.
    engine::Ref<CScaleAnimationComponent> scaleAnimation;
    /// Which parts of the time left are shown (hours without minutes but with seconds is not supported).
    bool showHours = true;
    bool showMinutes = true;
    bool showSeconds = true;
    std::string finalText;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    /// Writes the time left, or finalText once the period is over, into timeText.
    void UpdateText();
    /// The bonus is available: pulse, make the button clickable.
    virtual void OnCountdownFinished();
    /// After the bonus was granted: a new period starts now.
    void ResetClickAction();
    void OnLanguageChanged();
    void StartAnimation();
    void StopAnimation();

    /// The countdown text of pRemaining seconds left: whole hours (not wrapped at a day), minutes and
    /// seconds, two digits each, ":" between neighbouring shown parts.
    static std::string FormatRemaining(std::int64_t pRemaining, bool pShowHours, bool pShowMinutes,
                                       bool pShowSeconds);

private:
    engine::Routine TextUpdates();
};
} // namespace TolvarEngine
