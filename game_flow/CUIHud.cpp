/*
 * Switches HUD elements on and off and remembers a state for each. hudObjects and hudObjectsState
 * are matched by index, so Awake must have filled the states before the lists are used together,
 * and their lengths must stay equal. HideHud saves what is showing and hides it; LoadHudState
 * brings it back. Entries that IsLocked reports are skipped by SetHud, SaveHudState and
 * SetHudObject, but LoadHudState still applies them.
 */
#include "game_flow/CUIHud.h"

#include "engine/scene/GameObject.h"

void CUIHud::Awake()
{
    CSceneComponent::Awake();
    hudObjectsState.clear();
    // A missing element gets an entry too, as Invisible, which keeps the indexes aligned.
    for (const auto& element : hudObjects)
        hudObjectsState.push_back(element && element->activeSelf() ? EVisibleState::Visible
                                                                   : EVisibleState::Invisible);
}

void CUIHud::Show(std::size_t pIndex, bool pVisible)
{
    if (hudObjects[pIndex]) hudObjects[pIndex]->SetActive(pVisible);
}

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

void CUIHud::SetHud(bool pOn)
{
    for (std::size_t i = 0; i < hudObjects.size(); ++i)
        if (!IsLocked(hudObjectsState[i])) Show(i, pOn);
}

void CUIHud::HideHud()
{
    // Saving must come first: after SetHud(false) the unlocked elements would be saved as
    // invisible, and LoadHudState could not bring them back.
    SaveHudState();
    SetHud(false);
}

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
        // A NotSet element is shown when pSetIfNotDefined is true and otherwise stays as it is; a
        // locked state counts as its plain visible or invisible form.
        Show(i, state == EVisibleState::NotSet ? (pSetIfNotDefined || current)
                                               : ConvertEVisibleStateToBool(current, state));
    }
}

void CUIHud::LockVisibilityAll()
{
    // NotSet has no locked form, so such an entry stays NotSet. Only the states change here, not
    // what is on screen.
    for (EVisibleState& state : hudObjectsState)
        if (state == EVisibleState::Visible)
            state = EVisibleState::LockVisible;
        else if (state == EVisibleState::Invisible)
            state = EVisibleState::LockInvisible;
}

void CUIHud::UnlockVisibilityAll()
{
    for (EVisibleState& state : hudObjectsState)
        if (state == EVisibleState::LockVisible)
            state = EVisibleState::Visible;
        else if (state == EVisibleState::LockInvisible)
            state = EVisibleState::Invisible;
}

void CUIHud::SetHudObject(const engine::Ref<engine::GameObject>& pElement, bool pVisible, bool pSetOnlyState)
{
    SetHudObject(pElement, pVisible ? EVisibleState::Visible : EVisibleState::Invisible, pSetOnlyState);
}

void CUIHud::SetHudObject(const engine::Ref<engine::GameObject>& pElement, EVisibleState pState,
                          bool pSetOnlyState)
{
    for (std::size_t i = 0; i < hudObjects.size(); ++i)
    {
        // A locked entry ignores the request, its state included. The loop goes on after a match,
        // so an element listed twice is updated in both places.
        if (hudObjects[i] != pElement || IsLocked(hudObjectsState[i])) continue;
        // With pSetOnlyState the element stays as it is on screen and the new state waits for
        // LoadHudState; a SaveHudState in between overwrites it unless it is locked.
        if (!pSetOnlyState)
            Show(i, ConvertEVisibleStateToBool(hudObjects[i] && hudObjects[i]->activeSelf(), pState));
        hudObjectsState[i] = pState;
    }
}
