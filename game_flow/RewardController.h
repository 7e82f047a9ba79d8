#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "framework/base/CSingleton.h"
#include "game_flow/ResourceType.h"

namespace engine
{
class GameObject;
}

class ArmorRewardPopup;
class ResourceRewardPopup;
class RewardPointManager;
class WeaponRewardPopup;

/// The world scene's rewarded videos for items: the diamond weapon and armour sets, and the resources of
/// the reward pick-ups. Its object (with the offer buttons) is switched off while the host offers no
/// rewarded videos.
class RewardController : public TolvarEngine::CSingleton<RewardController>
{
public:
    static constexpr const char* C_WEAPON_TOOLTIP = "成功获得强力武器";
    static constexpr const char* C_ARMOR_TOOLTIP = "成功获得强力防具";
    /// Shown instead of a success outside survival, where nothing is added to the items.
    static constexpr const char* C_NOTHING_ADDED = "非生存模式, 未添加任何物品";
    /// Seconds a reward tooltip shows.
    static constexpr float C_TOOLTIP_TIME = 2.0f;

    /// Offer through a popup first; false asks for the video at once.
    bool usePopup = true;
    // Set by the scene.
    engine::Ref<RewardPointManager> pointManager;
    engine::Ref<WeaponRewardPopup> weaponPopup;
    engine::Ref<ArmorRewardPopup> armorPopup;
    engine::Ref<ResourceRewardPopup> resourcePopup;

    void Start() override;

    /// The offer buttons.
    void ShowWeaponReward();
    void ShowArmorReward();
    /// A pick-up was touched: a granted resource also takes the pick-up away.
    void ShowResourceReward(const engine::Ref<engine::GameObject>& pPickUp, ResourceType pType);

    // The grants, run after a watched video.
    void GetWeaponReward();
    void GetArmorReward();
    void GetResourceReward(ResourceType pType);

    /// The tooltip of a resource grant ("成功获得 床 x1"); empty for a value outside the table.
    static std::string ResourceTooltip(ResourceType pType);
};
