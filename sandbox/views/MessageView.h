#pragma once
// The toast bar (one message at a time, grown in, held, shrunk away) and the reward popup of a pickup
// stand, which pauses the game while it asks.
#include "sandbox/ViewBase.h"

#include "engine/scene/Ref.h"

#include <string>

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class GameHolder;

class MessageView : public ViewBase
{
public:
    /// Seconds the bar takes to grow in, stays after that, and takes to shrink away.
    static constexpr float kGrowTime = 0.2f;
    static constexpr float kHoldTime = 2.0f;
    static constexpr float kShrinkTime = 0.15f;

    /// Scaled horizontally.
    engine::Ref<engine::GameObject> messageBar;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::GameObject> rewardPopup;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Button> rewardConfirm;
    engine::Ref<engine::Button> rewardCancle;
    /// The stand whose reward the popup offers.
    engine::Ref<GameHolder> holderItem;

    void Register() override;
    void Clear() override;
    void Show(const std::function<void()>& pCallback) override;
    void Hide(const std::function<void()>& pCallback) override;

    void Show_Message(std::string pMsg);
    void Hide_Message();

    void Show_RewardPopup(engine::Ref<GameHolder> pHolder);
    void Hide_RewardPopup();
    void OnClick_RewardConfirmBtn();
    void OnClick_RewardCancleBtn();

private:
    void SetBarWidth(float pScale);
};
