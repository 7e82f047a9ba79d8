#pragma once
// The launcher's start view of the voxel game: creative or survival, one of three maps, the texture pack.
#include "engine/scene/Ref.h"
#include "sandbox/ViewBase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CTexturePackManager;

namespace engine
{
class Button;
class Image;
class Sprite;
class Text;
class Toggle;
} // namespace engine

class CubewoldView : public ViewBase
{
public:
    static constexpr int C_MAP_COUNT = 3;

    engine::Ref<engine::Toggle> toggleCreative;
    engine::Ref<engine::Toggle> toggleSurvival;
    /// One picture per map.
    std::vector<std::shared_ptr<engine::Sprite>> maps;
    engine::Ref<engine::Image> mapImg;
    engine::Ref<engine::Text> mapText;
    engine::Ref<CTexturePackManager> texturePackManager;
    engine::Ref<engine::Button> leftBtn;
    engine::Ref<engine::Button> rightBtn;
    engine::Ref<engine::Button> startBtn;
    engine::Ref<engine::Button> backBtn;
    int mapIndex = 0;
    /// The number every world name ends with.
    int worldName = 1;
    std::array<std::string, C_MAP_COUNT> mapNames = {"玛雅", "现代", "金字塔"};

    void Register() override;
    void Show(const std::function<void()>& pCallback) override;
    void Hide(const std::function<void()>& pCallback) override;

    void SetMapInfo();
    void OnClick_LeftBtn();
    void OnClick_RightBtn();
    /// The map's name, "_创造" or "_生存" by the mode, and the number.
    std::string WorldName() const;
    void OnClick_StartBtn();
    void OnClick_BackBtn();
};
