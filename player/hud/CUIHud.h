#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class GameObject;
class RectTransform;
} // namespace engine

namespace TolvarEngine
{
class CMenuManager;
}

/// The heads-up display: its elements are shown and hidden together, and each remembers a state that a
/// lock protects against every show, hide and change until it is unlocked.
class CUIHud : public CSceneComponent
{
public:
    enum class EVisibleState : std::int32_t
    {
        NotSet = 0,
        Visible = 1,
        Invisible = 2,
        LockVisible = 3,
        LockInvisible = 4,
    };

    /// The pausing manager's id of the pause menu (the game's menu ids live above the player).
    static constexpr int C_PAUSE_MENU_ID = 7;

    /// Set by the scene.
    std::vector<engine::Ref<engine::GameObject>> hudObjects;
    /// The strip behind a banner at the top of the screen; set by the scene, may be empty.
    engine::Ref<engine::RectTransform> bannerBackground;
    /// The world scene's pausing manager, which the pause button asks; set by the scene.
    engine::Ref<TolvarEngine::CMenuManager> menuManager;
    /// One state per element of hudObjects.
    std::vector<EVisibleState> hudObjectsState;
    /// The HUD's top offset before a banner pushed it down.
    float originYOffsetMax = 0.0f;

    void Awake() override;

    /// Every unlocked element shown or hidden.
    void SetHud(bool pOn);
    void HideHud();
    void SaveHudState();
    /// Every element by its state; NotSet keeps its visibility, or with pSetIfNotDefined is shown.
    void LoadHudState(bool pSetIfNotDefined);
    /// Visible <-> LockVisible and Invisible <-> LockInvisible for the first entry of the element, or for
    /// every element with pAll; NotSet stays.
    void LockVisibility(const engine::Ref<engine::GameObject>& pElement, bool pAll);
    void UnlockVisibility(const engine::Ref<engine::GameObject>& pElement, bool pAll);
    void LockVisibilityAll() { LockVisibility(nullptr, true); }
    void UnlockVisibilityAll() { UnlockVisibility(nullptr, true); }
    void SetHudObject(const engine::Ref<engine::GameObject>& pElement, bool pVisible, bool pSetOnlyState);
    void SetHudObject(const engine::Ref<engine::GameObject>& pElement, EVisibleState pState,
                      bool pSetOnlyState);

    /// The element's state is locked; false for an element outside the HUD.
    bool IsLocked(const engine::Ref<engine::GameObject>& pElement) const;
    static bool IsLocked(EVisibleState pState)
    {
        return pState == EVisibleState::LockVisible || pState == EVisibleState::LockInvisible;
    }
    static bool ConvertEVisibleStateToBool(bool pCurrent, EVisibleState pState);

    /// The HUD's pause button: opens the pause menu over whatever is open.
    void ButtonPausaMenuAction();
    /// A banner of that size in pixels shows at the top: the HUD moves below it over a background strip.
    void OnBannerLoaded(float pWidth, float pHeight);
    void OnBannerClosed();

private:
    void Show(std::size_t pIndex, bool pVisible);
};
