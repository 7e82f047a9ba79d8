#pragma once
// The settings view of the launcher and the sandbox modes: sound and music switches, home, privacy.
#include "engine/scene/Ref.h"
#include "sandbox/ViewBase.h"

#include <string>

namespace engine
{
class Button;
class Text;
} // namespace engine

class SettingView : public ViewBase
{
public:
    engine::Ref<engine::Button> closeBtn;
    /// Absent in the launcher.
    engine::Ref<engine::Button> homeBtn;
    engine::Ref<engine::Button> yinsiBtn;
    engine::Ref<engine::Button> soundBtn;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Button> musicBtn;
    engine::Ref<engine::Text> musicText;
    /// The scene the view belongs to; taken at Register.
    std::string sceneName = "Main";

    void Register() override;
    void Show(const std::function<void()>& pCallback) override;
    void Hide(const std::function<void()>& pCallback) override;

    void OnClick_CloseBtn();
    void OnClick_HomeBtn();
    void OnClick_YinsiBtn();
    void OnClick_SoundBtn();
    void OnClick_MusicBtn();

private:
    void RefreshTexts();
};
