#pragma once
// The screen pieces of "MainGame" that sit on the HUD and over it: the pause button, the bow's crosshair,
// the pick-up notices and the pausing in-game menus, laid out on the game's 1024 x 768 canvas (scaled by
// height) so they fit a phone held sideways and a desktop window alike.
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

class CInGameMenuManager;
class CUIHud;
class CUIItemPickedManager;
class CBottomBarManager;
class CCrosshair;
class CCrossMenuManager;
class CInHandChunk;
class CSpriteCache;
class CNonPauseMenuManagerVN;

namespace engine
{
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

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

/// The cross menu's tab bar, back button and pages around the crafting page, its screen on the non-pausing
/// manager, and what the cross menu switches on the HUD.
void BuildCrossMenuFrame(const engine::Ref<engine::RectTransform>& pCrossRect,
                         const engine::Ref<CCrossMenuManager>& pCrossMenu,
                         const engine::Ref<engine::RectTransform>& pCraftingPage,
                         const engine::Ref<CNonPauseMenuManagerVN>& pNonPause,
                         const engine::Ref<CUIHud>& pHud, const engine::Ref<engine::GameObject>& pBottomBar);

/// The held item below and right of the view: one chunk cell drawn with the in-hand materials, and the
/// warm light of a held torch.
engine::Ref<CInHandChunk> BuildHeldItem(const engine::Ref<engine::Transform>& pHand,
                                        const engine::Ref<CSpriteCache>& pSprites);

/// The hotbar's seven slots (frame, icon, counter, a button each) and the cross menu's button at its right
/// end, inside pBarRect, which should be HotbarSize() large.
void BuildHotbar(const engine::Ref<engine::RectTransform>& pBarRect, const engine::Ref<CBottomBarManager>& pBar);
engine::Vector2 HotbarSize();
