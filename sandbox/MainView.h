#pragma once
// The launcher's home view: the two game entries and the settings button.
#include "engine/scene/Ref.h"
#include "sandbox/ViewBase.h"

namespace engine
{
class Button;
class GameObject;
} // namespace engine

class MainView : public ViewBase
{
public:
    static constexpr const char* C_MODE2_KEY = "mode2";

    engine::Ref<engine::Button> startBtn;
    engine::Ref<engine::Button> settingBtn;
    /// The sandbox game's entry.
    engine::Ref<engine::Button> gameBtn1;
    /// The voxel game's entry, unlocked once by a rewarded video.
    engine::Ref<engine::Button> gameBtn2;
    /// The rewarded-video badge on the voxel game's entry.
    engine::Ref<engine::GameObject> video;

    void Register() override;
    void Show(const std::function<void()>& pCallback) override;
    void Hide(const std::function<void()>& pCallback) override;

    void OnClick_StartBtn();
    void OnClick_SettingBtn();
    void OnClick_GameBtn1();
    void OnClick_GameBtn2();
};
