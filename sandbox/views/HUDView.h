#pragma once
// The overlay of a running sandbox mode: the settings button, which pauses the game under the settings.
#include "sandbox/ViewBase.h"

#include "engine/scene/Ref.h"

namespace engine
{
class Button;
}

class HUDView : public ViewBase
{
public:
    engine::Ref<engine::Button> settingBtn;

    void Register() override;
    void Show(const std::function<void()>& pCallback) override;
    void Hide(const std::function<void()>& pCallback) override;

    void OnClick_SettingBtn();
};
