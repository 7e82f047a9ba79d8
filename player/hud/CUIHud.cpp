/*
 * Keeps two things per HUD element: whether its object is active, and a remembered state at the
 * same index in hudObjectsState. Awake fills the states from the scene, and the other methods
 * index both lists together, so the lists must stay equally long. SetHud changes only what is on
 * screen, SaveHudState copies the screen into the states, and LoadHudState applies the states back
 * to the screen. The banner handlers work apart from this, moving the top edge of the whole HUD.
 */
#include "player/hud/CUIHud.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/menus/CMenuManager.h"

void CUIHud::Awake()
{
    CSceneComponent::Awake();
    originYOffsetMax = 0.0f;
    // Rebuilt from empty so that each element gets exactly one state; an empty reference counts as
    // Invisible.
    hudObjectsState.clear();
    for (const auto& element : hudObjects)
        hudObjectsState.push_back(element && element->activeSelf() ? EVisibleState::Visible
                                                                   : EVisibleState::Invisible);
}

void CUIHud::Show(std::size_t pIndex, bool pVisible)
{
    if (hudObjects[pIndex]) hudObjects[pIndex]->SetActive(pVisible);
}

// NotSet has no opinion and hands back pCurrent; the default branch covers Visible and
// LockVisible.
bool CUIHud::ConvertEVisibleStateToBool(bool pCurrent, EVisibleState pState)
{
    switch (pState)
    {
    case EVisibleState::NotSet:
        return pCurrent;
    case EVisibleState::Invisible:
    case EVisibleState::LockInvisible:
        return false;
    default:
        return true;
    }
}

// Leaves hudObjectsState alone, so a later LoadHudState can still bring back what was remembered.
void CUIHud::SetHud(bool pOn)
{
    for (std::size_t i = 0; i < hudObjects.size(); ++i)
        if (!IsLocked(hudObjectsState[i])) Show(i, pOn);
}

void CUIHud::HideHud()
{
    // Saving has to come first: after SetHud(false) the unlocked elements would be recorded as
    // Invisible and LoadHudState could not show them again.
    SaveHudState();
    SetHud(false);
}

// Locked states are skipped because writing plain Visible or Invisible over them would drop the
// lock.
void CUIHud::SaveHudState()
{
    for (std::size_t i = 0; i < hudObjects.size(); ++i)
        if (!IsLocked(hudObjectsState[i]) && hudObjects[i])
            hudObjectsState[i] =
                hudObjects[i]->activeSelf() ? EVisibleState::Visible : EVisibleState::Invisible;
}

void CUIHud::LoadHudState(bool pSetIfNotDefined)
{
    for (std::size_t i = 0; i < hudObjects.size(); ++i)
    {
        if (!hudObjects[i]) continue;
        const bool current = hudObjects[i]->activeSelf();
        const EVisibleState state = hudObjectsState[i];
        // Locked elements are not skipped here: LockVisible shows its element and LockInvisible
        // hides it.
        Show(i, state == EVisibleState::NotSet ? (pSetIfNotDefined || current)
                                               : ConvertEVisibleStateToBool(current, state));
    }
}

namespace
{
// States without a counterpart come back unchanged, so locking twice equals locking once, and
// NotSet can't be locked.
CUIHud::EVisibleState Locked(CUIHud::EVisibleState pState, bool pLock)
{
    using S = CUIHud::EVisibleState;
    if (pLock)
        return pState == S::Visible ? S::LockVisible : pState == S::Invisible ? S::LockInvisible : pState;
    return pState == S::LockVisible ? S::Visible : pState == S::LockInvisible ? S::Invisible : pState;
}
} // namespace

// Locks the remembered state, not what is on screen. An element remembered as Visible but hidden
// by HideHud becomes LockVisible and stays hidden until LoadHudState shows it.
void CUIHud::LockVisibility(const engine::Ref<engine::GameObject>& pElement, bool pAll)
{
    for (std::size_t i = 0; i < hudObjects.size(); ++i)
    {
        // With pAll the element is not looked at, which is why LockVisibilityAll can pass nullptr.
        if (!pAll && hudObjects[i] != pElement) continue;
        hudObjectsState[i] = Locked(hudObjectsState[i], true);
        if (!pAll) return;
    }
}

void CUIHud::UnlockVisibility(const engine::Ref<engine::GameObject>& pElement, bool pAll)
{
    for (std::size_t i = 0; i < hudObjects.size(); ++i)
    {
        if (!pAll && hudObjects[i] != pElement) continue;
        hudObjectsState[i] = Locked(hudObjectsState[i], false);
        if (!pAll) return;
    }
}

bool CUIHud::IsLocked(const engine::Ref<engine::GameObject>& pElement) const
{
    for (std::size_t i = 0; i < hudObjects.size(); ++i)
        if (hudObjects[i] == pElement) return IsLocked(hudObjectsState[i]);
    return false;
}

void CUIHud::SetHudObject(const engine::Ref<engine::GameObject>& pElement, bool pVisible, bool pSetOnlyState)
{
    SetHudObject(pElement, pVisible ? EVisibleState::Visible : EVisibleState::Invisible, pSetOnlyState);
}

// Unlike the lock methods, this reaches each entry that refers to the element, not just the first.
// Passing a locked state also locks the element, and later calls then skip it until it is
// unlocked.
void CUIHud::SetHudObject(const engine::Ref<engine::GameObject>& pElement, EVisibleState pState,
                          bool pSetOnlyState)
{
    for (std::size_t i = 0; i < hudObjects.size(); ++i)
    {
        if (hudObjects[i] != pElement || IsLocked(hudObjectsState[i])) continue;
        // With pSetOnlyState the screen waits for LoadHudState; a SaveHudState in between replaces
        // the new state with the current visibility.
        if (!pSetOnlyState)
            Show(i, ConvertEVisibleStateToBool(hudObjects[i] && hudObjects[i]->activeSelf(), pState));
        hudObjectsState[i] = pState;
    }
}

void CUIHud::ButtonPausaMenuAction()
{
    if (menuManager) menuManager->OpenMenu(C_PAUSE_MENU_ID, false, true);
}

// Converts screen pixels to canvas units: a 100 pixel banner on a 1536 pixel high screen gives 100
// / 1536 * 768 = 50, so the top edge goes to -50 and the strip becomes 50 high.
void CUIHud::OnBannerLoaded(float /*pWidth*/, float pHeight)
{
    engine::Ref<engine::RectTransform> rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Must be read before SetOffsetMax overwrites it, since OnBannerClosed restores this value.
    originYOffsetMax = rect->offsetMax().y;
    // The canvas is laid out for a 768-unit-high screen.
    const float top = -(pHeight / static_cast<float>(engine::Screen::height()) * 768.0f);
    rect->SetOffsetMax({rect->offsetMax().x, top});
    if (bannerBackground)
    {
        bannerBackground->SetSizeDelta({bannerBackground->sizeDelta().x, -top});
        bannerBackground->gameObject()->SetActive(true);
    }
}

void CUIHud::OnBannerClosed()
{
    if (engine::Ref<engine::RectTransform> rect = gameObject()->GetComponent<engine::RectTransform>())
        rect->SetOffsetMax({rect->offsetMax().x, originYOffsetMax});
    if (bannerBackground) bannerBackground->gameObject()->SetActive(false);
}
