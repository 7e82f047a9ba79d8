#pragma once
// Shown once the player's fall has ended: revive after a rewarded video, retry the mode, or go home.
#include "sandbox/ViewBase.h"

#include "engine/scene/Ref.h"

namespace engine
{
class Button;
}

class DeadView : public ViewBase
{
public:
    engine::Ref<engine::Button> reviveBtn;
    engine::Ref<engine::Button> retryBtn;
    engine::Ref<engine::Button> homeBtn;

    void Register() override;
    void Show(const std::function<void()>& pCallback) override;
    void Hide(const std::function<void()>& pCallback) override;

    void OnClick_ReviveBtn();
    void OnClick_RetryBtn();
    void OnClick_HomeBtn();
};
