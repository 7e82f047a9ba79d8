/*
 * Drives a menu through opening and closing. EnableMenu and DisableMenu set the transitional
 * state, stop a sequence still running and start Open or Close, which play the animation, settle
 * the state and report to the manager through OnOpen or OnClose. If the object is not active and
 * enabled, they do the same work at once without a routine. Init has to run first, since it
 * supplies the manager and the animator.
 */
#include "framework/menus/CMenuBase.h"

#include "framework/menus/CMenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace TolvarEngine
{

CMenuBase::CMenuBase()
    : openStateHash(engine::Animator::StringToHash("Open")),
      closeStateHash(engine::Animator::StringToHash("Close")),
      emptyStateHash(engine::Animator::StringToHash("Empty"))
{
}

// The animator reference is left empty as well; Init fetches the one on the copy's own object.
CMenuBase::CMenuBase(const CMenuBase& pOther)
    : CExtendedComponent(pOther), MenuState(pOther.MenuState), useSetActive(pOther.useSetActive),
      setLastSibling(pOther.setLastSibling), enabledByDefault(pOther.enabledByDefault),
      allowCloseCurrentMenu(pOther.allowCloseCurrentMenu), overrideController(pOther.overrideController),
      openStateHash(pOther.openStateHash), closeStateHash(pOther.closeStateHash),
      emptyStateHash(pOther.emptyStateHash)
{
}

engine::Ref<CMenuBase> CMenuBase::Init(const engine::Ref<CMenuManager>& pManager)
{
    if (overrideController)
    {
        animatorComponent = GetComponent<engine::Animator>();
        if (!animatorComponent) animatorComponent = gameObject()->AddComponent<engine::Animator>();
        animatorComponent->SetRuntimeAnimatorController(overrideController);
        // Menus animate at normal speed whatever the game's time scale is.
        animatorComponent->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    }
    manager = pManager;
    // A menu enabled by default is returned to the caller and keeps its state; the others are
    // hidden without raising events and give an empty reference.
    if (enabledByDefault) return engine::Ref<CMenuBase>(this);
    MenuState = EMenuState::Closed;
    SetMenuActive(false, false);
    return {};
}

void CMenuBase::OnEscape()
{
    if (manager) manager->CloseCurrentMenu();
}

void CMenuBase::OnClose(bool)
{
    if (manager) manager->OnMenuClose(engine::Ref<CMenuBase>(this), false);
}

void CMenuBase::OnOpen()
{
    if (manager) manager->OnMenuOpen(engine::Ref<CMenuBase>(this));
}

void CMenuBase::SetMenuActive(bool pState, bool pSendEvents)
{
    if (pSendEvents)
    {
        // Handlers run before the visibility changes: on opening the menu is still hidden, on
        // closing it is still shown.
        CEvent<>& event = pState ? OnMenuOpen : OnMenuClose;
        if (event.HasSubscribers()) event.Raise();
    }
    if (useSetActive)
        gameObject()->SetActive(pState);
    else
        SetCanvasActive(pState);
}

void CMenuBase::SetCanvasActive(bool pState)
{
    if (const engine::Ref<engine::Canvas>& menuCanvas = canvas()) menuCanvas->SetEnabled(pState);
}

void CMenuBase::CloseThisMenu()
{
    if (manager) manager->CloseMenu(GetMenuId(), true);
}

void CMenuBase::TryExecuteOnBeforeOpen()
{
    if (OnBeforeMenuOpen.HasSubscribers()) OnBeforeMenuOpen.Raise();
}

void CMenuBase::Begin(engine::Routine pSequence)
{
    const engine::RoutineHandle handle = StartRoutine(std::move(pSequence));
    // A sequence that finished inside its first step has already cleared currentSequence.
    if (handle.IsRunning()) currentSequence = handle;
}

void CMenuBase::EnableMenu(bool pPlayAnim)
{
    MenuState = EMenuState::Opening;
    if (setLastSibling) transform()->SetAsLastSibling();
    // Showing comes before the isActiveAndEnabled check; a menu hidden by its last closing would
    // otherwise skip its routine and animation.
    SetMenuActive(true, true);
    if (currentSequence.IsRunning()) StopRoutine(currentSequence);
    currentSequence = {};
    if (!isActiveAndEnabled())
    {
        MenuState = EMenuState::Opened;
        OnOpen();
        return;
    }
    Begin(Open(pPlayAnim));
}

void CMenuBase::DisableMenu(bool pPlayAnim)
{
    MenuState = EMenuState::Closing;
    // Read before the stop, because the handle is cleared next and Close still needs to know that
    // it cut something short.
    const bool interrupted = currentSequence.IsRunning();
    if (interrupted) StopRoutine(currentSequence);
    currentSequence = {};
    if (!isActiveAndEnabled())
    {
        SetMenuActive(false, true);
        MenuState = EMenuState::Closed;
        OnClose(interrupted);
        return;
    }
    Begin(Close(interrupted, pPlayAnim));
}

engine::Routine CMenuBase::Open(bool pPlayAnim)
{
    if (pPlayAnim)
        co_await TryPlayMenuAnim(true);
    else if (animatorComponent)
        animatorComponent->Play(openStateHash, 0, 1.0f);
    // Cleared before OnOpen, so that a handler which closes the menu right away does not count
    // this finished opening as interrupted.
    currentSequence = {};
    MenuState = EMenuState::Opened;
    OnOpen();
}

engine::Routine CMenuBase::Close(bool pCloseInterupted, bool pPlayAnim)
{
    if (pPlayAnim)
        co_await TryPlayMenuAnim(false);
    else if (animatorComponent)
        animatorComponent->Play(closeStateHash, 0, 1.0f);
    // No co_await follows, so hiding, the state change and the report happen in one step. Handlers
    // of the close event still see Closing.
    SetMenuActive(false, true);
    currentSequence = {};
    MenuState = EMenuState::Closed;
    OnClose(pCloseInterupted);
}

engine::Routine CMenuBase::TryPlayMenuAnim(bool pOpen)
{
    if (!overrideController || !animatorComponent) co_return;
    const engine::AnimatorStateInfo current = animatorComponent->GetCurrentAnimatorStateInfo(0);
    float t = 0.0f;
    // An interrupted opening or closing reverses from the mirrored point.
    if (current.shortNameHash == openStateHash || current.shortNameHash == closeStateHash)
        t = std::clamp(1.0f - current.normalizedTime, 0.0f, 1.0f);
    // An opening cut off at 0.3 starts the closing at 0.7. One that has fully played gives t = 0,
    // so the closing runs from its beginning.
    animatorComponent->Play(pOpen ? openStateHash : closeStateHash, 0, t);
    // Without this wait the loop could still read the state being left and, with its time past 1,
    // end at once.
    co_await engine::NextFrame{};
    while (true)
    {
        const engine::AnimatorStateInfo info = animatorComponent->GetCurrentAnimatorStateInfo(0);
        if (info.normalizedTime > 1.0f || info.shortNameHash == emptyStateHash) co_return;
        co_await engine::NextFrame{};
    }
}

} // namespace TolvarEngine
