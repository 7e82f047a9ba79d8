#pragma once

#include "framework/base/CExtendedComponent.h"
#include "framework/threading/CEvent.h"

#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class Animator;
class AnimatorController;
} // namespace engine

namespace TolvarEngine
{
class CMenuManager;

/// Base of every menu and popup: its state, showing and hiding, the open and close animations on an
/// animation state machine with the states "Open", "Close" and "Empty", and the report of each
/// finished opening and closing to its manager.
class CMenuBase : public CExtendedComponent
{
public:
    enum class EMenuState : std::int32_t
    {
        Opened = 0,
        Closed = 1,
        Opening = 2,
        Closing = 3,
    };

    EMenuState MenuState = EMenuState::Opened;
    /// Raised when an opening starts.
    CEvent<> OnMenuOpen;
    /// Raised while another menu closes ahead of this menu's request, so this one can prepare.
    CEvent<> OnBeforeMenuOpen;
    /// Raised when a closing ends.
    CEvent<> OnMenuClose;
    /// Showing and hiding switch the whole object; false: only the menu's canvas.
    bool useSetActive = true;
    /// An opening draws the menu above its siblings.
    bool setLastSibling = true;
    /// The menu starts opened.
    bool enabledByDefault = false;
    /// The back key may close it.
    bool allowCloseCurrentMenu = true;
    /// The menu's animations; absent: it opens and closes at once.
    std::shared_ptr<engine::AnimatorController> overrideController;
    int openStateHash;
    int closeStateHash;
    int emptyStateHash;
    engine::Ref<CMenuManager> manager;
    engine::Ref<engine::Animator> animatorComponent;
    engine::RoutineHandle currentSequence;

    CMenuBase();
    /// A copy shares the settings, not the subscribers, manager or running sequence.
    CMenuBase(const CMenuBase& pOther);

    virtual engine::Ref<CMenuBase> Init(const engine::Ref<CMenuManager>& pManager);
    virtual void OnEscape();
    virtual engine::Routine Open(bool pPlayAnim);
    virtual engine::Routine Close(bool pCloseInterupted, bool pPlayAnim);
    /// Unique among the manager's menus (or among its popups).
    virtual int GetMenuId() const = 0;
    /// The screen's name for the manager's screen report.
    virtual std::string GetMenuString() const = 0;
    virtual void OnClose(bool pCloseInterupted);
    virtual void OnOpen();
    /// False refuses an opening request.
    virtual bool OnBeforeActivate() { return true; }
    /// False refuses a closing request.
    virtual bool OnBeforeDeactivate() { return true; }
    virtual bool IsLiveMenu() const
    {
        return MenuState == EMenuState::Opening || MenuState == EMenuState::Closing;
    }

    bool AllowCloseCurrentMenu() const { return allowCloseCurrentMenu; }
    bool IsActive() const { return MenuState == EMenuState::Opened || MenuState == EMenuState::Opening; }

    /// Start an opening or a closing; the manager's calls.
    void EnableMenu(bool pPlayAnim);
    void DisableMenu(bool pPlayAnim);
    void SetMenuActive(bool pState, bool pSendEvents);
    void SetCanvasActive(bool pState);
    /// The usual handler of a back or close button.
    void CloseThisMenu();
    void TryExecuteOnBeforeOpen();
    /// Plays "Open" or "Close" from the point mirroring the running one, and waits until it has played.
    engine::Routine TryPlayMenuAnim(bool pOpen);

private:
    /// Starts a sequence whose first step runs at once; remembered as currentSequence while it runs.
    void Begin(engine::Routine pSequence);
};

} // namespace TolvarEngine
