#pragma once

#include "framework/base/CExtendedComponent.h"
#include "framework/threading/CEvent.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace TolvarEngine
{
class CMenuBase;
class CMenuPopup;

/// Owns every menu and popup of one scene's interface. Menus open and close through a stack of
/// requests, one running at a time (its animation may take several frames); popups show one at a time
/// from a queue ordered by priority. Events tell when the first menu opens and when all have closed,
/// and the same for popups; certain menus tell the host activity which screen shows.
class CMenuManager : public CExtendedComponent
{
public:
    /// One open or close request.
    struct CMenuAction
    {
        bool DoOpen = true;
        bool PlayAnim = true;
        engine::Ref<CMenuBase> Menu;
        CMenuAction(bool pDoOpen, bool pPlayAnim, engine::Ref<CMenuBase> pMenu)
            : DoOpen(pDoOpen), PlayAnim(pPlayAnim), Menu(std::move(pMenu))
        {
        }
    };

    CEvent<> OnAllMenusClosed;
    CEvent<> OnFirstMenuOpend;
    CEvent<> OnAllPopupsClosed;
    CEvent<> OnFirstPopupsOpen;

    // Set by the scene.
    std::vector<engine::Ref<CMenuBase>> menus;
    /// Templates (objects carrying a CMenuBase) copied below the manager at Init.
    std::vector<engine::Ref<engine::GameObject>> menusTemplates;
    std::vector<engine::Ref<CMenuPopup>> popups;
    std::vector<engine::Ref<engine::GameObject>> popupTemplates;

    std::unordered_map<int, engine::Ref<CMenuBase>> menusDb;
    std::unordered_map<int, engine::Ref<CMenuPopup>> popupsDb;
    /// Menus whose opening has finished, in that order; the last is the current menu.
    std::vector<engine::Ref<CMenuBase>> openedMenus;
    /// Waiting requests; the last entry is the top of the stack.
    std::vector<CMenuAction> queuedActions;
    std::vector<engine::Ref<CMenuPopup>> queuedPopups;
    std::optional<CMenuAction> currentProcessingMenu;
    engine::Ref<CMenuPopup> currentProcessingPopup;
    bool isInited = false;
    /// Pairs the first-opened and all-closed events.
    bool isPaused = false;

    CMenuManager() = default;
    /// A copy starts uninitialised, without subscribers.
    CMenuManager(const CMenuManager& pOther);

    /// The host activity's screen report: the screen-state code of a menu that opens. Installed by the
    /// game scene from the host bridge; unset, nothing is reported.
    static std::function<void(int)>& hostScreenState();
    /// The screen-state code sent when menu pId opens, or 0 for none.
    static int HostScreenStateOf(int pId);

    /// Registers and prepares every menu and popup; once.
    virtual void Init();

    engine::Ref<CMenuBase> OpenMenu(int pId, bool pCloseCurrent, bool pPlayAnim);
    engine::Ref<CMenuBase> CloseMenu(int pId, bool pPlayAnim);
    /// Closes the topmost thing that may be closed (the back key).
    void CloseCurrentMenu();
    void CloseAll(bool pPlayAnim);
    engine::Ref<CMenuPopup> OpenPopup(int pPopupId, bool pRepeatPopup, bool pPlayAnim);

    engine::Ref<CMenuBase> GetMenu(int pId) const;
    engine::Ref<CMenuPopup> GetPopup(int pId) const;
    bool IsMenuActive(int pId) const;
    static bool CanOpenMenu(const CMenuBase& pMenu);
    static bool CanCloseMenu(const CMenuBase& pMenu);
    engine::Ref<CMenuBase> GetActualMenu() const;
    engine::Ref<CMenuPopup> GetActualPopUp() const { return currentProcessingPopup; }
    engine::Ref<CMenuPopup> CurrentPopup() const { return currentProcessingPopup; }
    /// A menu is open or a request runs.
    bool IsActive() const { return !openedMenus.empty() || currentProcessingMenu.has_value(); }
    /// A popup shows or waits.
    bool IsPopupsActive() const { return !queuedPopups.empty() || static_cast<bool>(currentProcessingPopup); }

    void SetScreenReportAction(std::function<void(const std::string&)> pAction)
    {
        screenReportAction = std::move(pAction);
    }
    void ReportScreen(const std::string& pMenu) const;

    // Called by the menus.
    void OnMenuOpen(const engine::Ref<CMenuBase>& pMenu);
    void OnMenuClose(const engine::Ref<CMenuBase>& pMenu, bool pOpeningInterupted);
    void OnPopupClose(const engine::Ref<CMenuPopup>& pMenu);

protected:
    void Push(CMenuAction pMenu);
    void ProcessQueuedActions();
    void ExecuteAction(const CMenuAction& pMenuAction);
    void ProcessQueuedPopups(bool pPlayAnim);

private:
    bool Register(std::unordered_map<int, engine::Ref<CMenuBase>>& pDb, const engine::Ref<CMenuBase>& pMenu,
                  const char* pList);
    engine::Ref<CMenuBase> Copy(const engine::Ref<engine::GameObject>& pTemplate);
    static bool IsValid(const CMenuAction& pAction);

    std::function<void(const std::string&)> screenReportAction;
};

} // namespace TolvarEngine
