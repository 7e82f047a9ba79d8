#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "framework/base/CSingleton.h"

namespace TolvarEngine
{
class CMenuManager;
class CRateController;
class CTooltipController;
} // namespace TolvarEngine

class CHelperMenuController;
class CUIBaseMenu;
class CUILoadingScreen;

/// The voxel game's menu scene: its screens, and the rating prompt offered once an hour (at most six times
/// over the app's life).
class CMainMenuController : public TolvarEngine::CSingleton<CMainMenuController>
{
public:
    static constexpr std::int32_t C_RATE_MAX_SHOW = 7;
    static constexpr std::int64_t C_RATE_PERIOD = 3600;

    // Set by the scene.
    engine::Ref<TolvarEngine::CMenuManager> menuManager;
    engine::Ref<CHelperMenuController> helpController;
    engine::Ref<TolvarEngine::CTooltipController> tooltipController;
    engine::Ref<CUILoadingScreen> loadingScreen;
    engine::Ref<TolvarEngine::CRateController> rateController;
    engine::Ref<CUIBaseMenu> uiMenu;

    void Start() override;
    void OnApplicationPause(bool pPaused) override;

private:
    void OpenRatePopup();
    std::uint64_t m_rateCloseToken = 0;
    bool m_rateCloseSubscribed = false;
};
