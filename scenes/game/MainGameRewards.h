#pragma once
// The rewarded-video pieces of "MainGame": the pooled reward pick-ups, the offer buttons on the HUD, the
// four offer popups and the help pack on the pausing manager.
#include "engine/scene/Ref.h"

class CAdHealthController;
class CInGameMenuManager;
class CPlayerManager;
class RewardController;
class RewardPointManager;

namespace engine
{
class RectTransform;
}

namespace RewardPointTemplates
{
/// Where the pick-up of each resource is registered: "RewardPoints/" + the resource's name.
inline constexpr const char* C_FOLDER = "RewardPoints/";
/// Registers the four pick-up templates.
void Register();
} // namespace RewardPointTemplates

struct SMainGameRewards
{
    engine::Ref<RewardController> controller;
    engine::Ref<CAdHealthController> health;
};

/// Lays out the offer buttons on the HUD and the offer popups and help pack on the pausing manager, and
/// gives the pick-up spawner its templates.
SMainGameRewards BuildMainGameRewards(const engine::Ref<engine::RectTransform>& pHudRect,
                                      const engine::Ref<engine::RectTransform>& pMenusRect,
                                      const engine::Ref<CInGameMenuManager>& pMenus,
                                      const engine::Ref<RewardPointManager>& pPoints,
                                      const engine::Ref<CPlayerManager>& pPlayer);
