#pragma once

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class GameObject;
class Text;
} // namespace engine

class CPlayerManager;
class HealthRewardPopup;

/// The HUD button that offers 50 health for a rewarded video while the player is low on health.
class CAdHealthController : public CSceneComponent
{
public:
    static constexpr int C_HEALTH_REWARD = 50;
    /// The button shows while health is below this.
    static constexpr int C_SHOW_BELOW = 50;
    /// Seconds after a grant before CanShow answers true.
    static constexpr float C_DELAY = 20.0f;
    static constexpr const char* C_TOOLTIP = "你已成功领取奖励";
    static constexpr float C_TOOLTIP_TIME = 2.0f;

    /// Offer through the popup first; false asks for the video at once.
    bool usePopup = true;
    // Set by the scene.
    engine::Ref<HealthRewardPopup> healthPopup;
    engine::Ref<engine::GameObject> healthButton;
    engine::Ref<engine::Text> healthText;
    /// The player whose health the button watches.
    engine::Ref<CPlayerManager> player;
    /// Game time of the last grant.
    float delayAdHealthButton = -C_DELAY;

    void Awake() override { Init(); }
    /// The player was made or loaded.
    void Init();
    /// Shows the button while the player has a health holder and is below 50 health, else hides it.
    void ShowButton();
    void HideButton();
    void ButtonShowAdAction();
    /// Health +50 after a watched video.
    void GetHealthReward();
    bool CanShow() const;
};
