#pragma once

#include <vector>

#include "blocks/EBlockCategory.h"
#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "player/crafting/SResource.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

/// The help pack on its popup: a few slots of items, drawn anew each time the popup shows, given for a
/// watched video.
class CUIHelpPack : public CSceneComponent
{
public:
    static constexpr const char* C_TOOLTIP = "你已成功领取奖励";
    static constexpr float C_TOOLTIP_TIME = 2.0f;

    // One entry per slot; set by the scene.
    std::vector<engine::Ref<engine::Image>> itemsImage;
    std::vector<engine::Ref<engine::Text>> itemsAmount;
    std::vector<int> itemsMaxAmount;
    std::vector<int> itemsMinAmount;
    /// None draws a type of the slot's category.
    std::vector<EBlockType> itemsBlockType;
    std::vector<EBlockCategory> itemsBlockCategory;
    /// What the slots give; one entry per icon.
    std::vector<SResource> items;

    void Awake() override;
    void OnEnable() override;

    void NoButton();
    /// Asks for the video; its grant adds every slot's items.
    void OkButton();

    /// A slot's amount for the random value pU in [0, 1]: truncated, never below pMin.
    static int Amount(float pU, int pMin, int pMax);

private:
    void FillSlots();
    void RestartCountdown() const;
};
