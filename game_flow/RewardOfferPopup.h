#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "game_flow/CMenuBaseVN.h"
#include "game_flow/ResourceType.h"

namespace engine
{
class GameObject;
}

/// A popup of the world scene's pausing manager that offers a rewarded video: yes asks the host for the
/// video and runs its action only once the video was watched; no closes it at once.
class RewardOfferPopup : public CMenuPopupVN
{
public:
    using Action = std::function<void()>;

    /// Run after a watched video, and on no; either may be empty.
    Action Action_Yes;
    Action Action_No;

    /// Tells the host an offer shows, keeps the actions and opens the popup (which pauses the game).
    void ShowDialog(Action pYes, Action pNo);
    /// Asks for the video; its grant reports play, runs the yes action and closes the popup. Without a
    /// watched video the popup stays open.
    void OnClickYes();
    void OnClickNo();
};

class HealthRewardPopup : public RewardOfferPopup
{
public:
    HealthRewardPopup() { Id = EGameMenuId::Popup_Health; }
};

class WeaponRewardPopup : public RewardOfferPopup
{
public:
    WeaponRewardPopup() { Id = EGameMenuId::Popup_Weapon; }
};

class ArmorRewardPopup : public RewardOfferPopup
{
public:
    ArmorRewardPopup() { Id = EGameMenuId::Popup_Armor; }
};

/// The resource offer shows the picture of the resource on offer.
class ResourceRewardPopup : public RewardOfferPopup
{
public:
    // One picture per resource; set by the scene.
    engine::Ref<engine::GameObject> BedReward;
    engine::Ref<engine::GameObject> MeatReward;
    engine::Ref<engine::GameObject> DiamoneReward;
    engine::Ref<engine::GameObject> StoneReward;
    ResourceType Type = ResourceType::Bed;

    ResourceRewardPopup() { Id = EGameMenuId::Popup_Resource; }

    void ShowDialog(ResourceType pType, Action pYes, Action pNo);
    using RewardOfferPopup::ShowDialog;
};
