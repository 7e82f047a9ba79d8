#pragma once
// The screens the voxel game's two scenes share, laid out with the game's menu widgets: options (menu 1),
// the load-game list (menu 25) and the confirmation dialog (menu 2).
#include "engine/scene/Ref.h"
#include "game_flow/EGameMenuId.h"

class CUICommercialBreak;
class CUILoadGame;
class CUIOptionsMenu;
class CWeatherController;

namespace engine
{
class RectTransform;
}

namespace TolvarEngine
{
class CMenuManager;
}

/// The options screen; closing it opens pOnClose where the manager has a base menu.
engine::Ref<CUIOptionsMenu> BuildOptionsScreen(const engine::Ref<engine::RectTransform>& pMenusRect,
                                               TolvarEngine::CMenuManager& pMenus, EGameMenuId pOnClose,
                                               const engine::Ref<CWeatherController>& pWeather);
/// The load-game screen with its list of saved worlds and the entry each one gets.
engine::Ref<CUILoadGame> BuildLoadGameScreen(const engine::Ref<engine::RectTransform>& pMenusRect,
                                             TolvarEngine::CMenuManager& pMenus);
/// The yes/no dialog the load-game screen asks with.
void BuildConfirmDialog(const engine::Ref<engine::RectTransform>& pMenusRect,
                        TolvarEngine::CMenuManager& pMenus);
/// The world scene's countdown overlay ahead of a break (hidden).
engine::Ref<CUICommercialBreak> BuildCommercialBreak(const engine::Ref<engine::RectTransform>& pCanvasRect);
