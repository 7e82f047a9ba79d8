#pragma once
// The screen pieces of "MainGame" that sit on the HUD and over it: the pause button, the bow's crosshair,
// the pick-up notices and the pausing in-game menus, laid out on the game's 1024 x 768 canvas (scaled by
// height) so they fit a phone held sideways and a desktop window alike.
#include "engine/scene/Ref.h"

class CInGameMenuManager;
class CUIHud;
class CUIItemPickedManager;
class CCrosshair;

namespace engine
{
class RectTransform;
}

struct SMainGameHud
{
    engine::Ref<CCrosshair> crosshair;
    engine::Ref<CUIItemPickedManager> itemPicked;
};

/// Adds the pause button, the crosshair (hidden) and the pick-up notices to the HUD; the pause button and
/// the crosshair become HUD elements.
SMainGameHud BuildMainGameHud(const engine::Ref<engine::RectTransform>& pHudRect,
                              const engine::Ref<CUIHud>& pHud, const engine::Ref<CInGameMenuManager>& pMenus);

/// The death, pause, rename and first-start help screens, registered with the pausing manager.
void BuildInGameMenus(const engine::Ref<engine::RectTransform>& pMenusRect,
                      const engine::Ref<CInGameMenuManager>& pMenus);
