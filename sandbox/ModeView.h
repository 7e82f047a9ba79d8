#pragma once
// The launcher's choice of sandbox mode (City or Burst) with the mode's title and picture.
#include "engine/scene/Ref.h"
#include "sandbox/ViewBase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Image;
class Sprite;
class Text;
class Toggle;
} // namespace engine

/// One mode as the view shows it, filled in the scene.
struct ModeDesc
{
    std::string name;
    std::shared_ptr<engine::Sprite> icon;
    std::string desc;
};

class ModeView : public ViewBase
{
public:
    /// Index 0 City, 1 Burst.
    std::vector<ModeDesc> modeDesc;
    engine::Ref<engine::Toggle> modeToggle_1;
    engine::Ref<engine::Toggle> modeToggle_2;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Text> modeTitles;
    engine::Ref<engine::Image> modeImage;
    engine::Ref<engine::Button> startBtn;

    void Register() override;
    void Show(const std::function<void()>& pCallback) override;
    void Hide(const std::function<void()>& pCallback) override;

    void OnToggle_Mode1(bool pState);
    void OnToggle_Mode2(bool pState);
    /// 1 City, 2 Burst: remembered for the run, shown by title and picture.
    void ModeSelected(int pIndex);
    void OnClick_StartBtn();
    void OnClick_BackBtn();
};
