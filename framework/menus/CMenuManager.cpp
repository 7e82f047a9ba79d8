/*
 * Registers a scene's menus and popups by id and decides which of them opens or closes next.
 * OpenMenu and CloseMenu put requests on a stack through Push, and ProcessQueuedActions starts the
 * top one when none is running. The menu reports back through OnMenuOpen or OnMenuClose, which
 * frees the running slot and starts the next request. Popups follow a separate path with their own
 * queue and slot, moved on by OnPopupClose. Init must come before the other calls, since lookups
 * by id find nothing until it has filled the two maps.
 */
#include "framework/menus/CMenuManager.h"

#include "framework/debug/CDebug.h"
#include "framework/menus/CMenuBase.h"
#include "framework/menus/CMenuPopup.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace TolvarEngine
{

// Carries over only the four lists set by the scene. The id maps, queues, running slots, flags,
// events and screen report action start at their defaults, so the copy needs its own Init.
CMenuManager::CMenuManager(const CMenuManager& pOther)
    : CExtendedComponent(pOther), menus(pOther.menus), menusTemplates(pOther.menusTemplates),
      popups(pOther.popups), popupTemplates(pOther.popupTemplates)
{
}

std::function<void(int)>& CMenuManager::hostScreenState()
{
    // A function-local static, so one callback is shared by all managers and is created at the
    // first call. The reference returned lets the caller install or replace it.
    static std::function<void(int)> report;
    return report;
}

int CMenuManager::HostScreenStateOf(int pId)
{
    switch (pId)
    {
    case 1:
        return 4; // options
    case 5:
        return 5; // new game
    case 7:
        return 7; // pause
    case 14:
        return 3; // death
    case 17:
        return 8; // rename world
    case 25:
        return 6; // load game
    default:
        // 0 is the marker OpenMenu tests to skip the report. Menu 14, for example, gives 3, while
        // menu 2 has no case and reports nothing.
        return 0;
    }
}

engine::Ref<CMenuBase> CMenuManager::Copy(const engine::Ref<engine::GameObject>& pTemplate)
{
    engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(pTemplate, transform(), false);
    if (!copy) return {};
    // The copy keeps the template's place on the screen.
    auto source = pTemplate->GetComponent<engine::RectTransform>();
    auto target = copy->GetComponent<engine::RectTransform>();
    // Only the anchored position is copied, and only if both objects have a RectTransform.
    if (source && target) target->SetAnchoredPosition(source->anchoredPosition());
    return copy->GetComponent<CMenuBase>();
}

bool CMenuManager::Register(std::unordered_map<int, engine::Ref<CMenuBase>>& pDb,
                            const engine::Ref<CMenuBase>& pMenu, const char* pList)
{
    const int id = pMenu->GetMenuId();
    if (pDb.contains(id))
    {
        // One id names one menu: the later one is left out, the rest are still registered.
        engine::log::Error(std::string("Menu s id ") + std::to_string(id) + " je v " + pList +
                               " menumanageru dvakrat, druhe se preskakuje",
                           "CMenuManager");
        return false;
    }
    pDb[id] = pMenu;
    return true;
}

void CMenuManager::Init()
{
    if (isInited) return;
    // Set before the menus are prepared, so a menu that reaches Init again from its own Init does
    // not register everything twice.
    isInited = true;
    const engine::Ref<CMenuManager> self(this);

    // Templates go before the menus placed in the scene, so when both use one id, the template's
    // copy is registered and the scene's menu is skipped.
    for (std::size_t i = 0; i < menusTemplates.size(); ++i)
    {
        engine::Ref<CMenuBase> menu = menusTemplates[i] ? Copy(menusTemplates[i]) : engine::Ref<CMenuBase>();
        if (!menu)
        {
            CDebug::LogError("Polozka " + std::to_string(i) +
                             " v menusTemplates menumanageru není vyplněná !");
            continue;
        }
        if (!Register(menusDb, menu, "menusTemplates")) continue;
        // A menu returned by its Init counts as open already. It enters openedMenus directly,
        // without a request and without the first-menu event.
        if (engine::Ref<CMenuBase> opened = menu->Init(self)) openedMenus.push_back(opened);
    }
    for (std::size_t i = 0; i < menus.size(); ++i)
    {
        const engine::Ref<CMenuBase>& menu = menus[i];
        if (!menu)
        {
            CDebug::LogError("Polozka " + std::to_string(i) + " v menumanageru není vyplněná !");
            continue;
        }
        if (!Register(menusDb, menu, "menus")) continue;
        if (engine::Ref<CMenuBase> opened = menu->Init(self)) openedMenus.push_back(opened);
    }
    // Register works on a map of CMenuBase, while popupsDb holds CMenuPopup, so this temporary map
    // does the duplicate check. Popups are checked only against each other; a popup and a menu may
    // have the same id.
    std::unordered_map<int, engine::Ref<CMenuBase>> popupIds;
    for (const auto& [id, popup] : popupsDb)
        popupIds[id] = popup;
    for (std::size_t i = 0; i < popupTemplates.size(); ++i)
    {
        engine::Ref<CMenuBase> copy = popupTemplates[i] ? Copy(popupTemplates[i]) : engine::Ref<CMenuBase>();
        // The cast gives null both for a missing copy and for a menu that is not a popup, so one
        // check covers the two cases.
        engine::Ref<CMenuPopup> popup(dynamic_cast<CMenuPopup*>(copy.Get()));
        if (!popup)
        {
            CDebug::LogError("Polozka " + std::to_string(i) + " v popups menumanageru není vyplněná !");
            continue;
        }
        if (!Register(popupIds, popup, "popupTemplates")) continue;
        popupsDb[popup->GetMenuId()] = popup;
        if (popup->Init(self)) queuedPopups.push_back(popup);
    }
    for (std::size_t i = 0; i < popups.size(); ++i)
    {
        const engine::Ref<CMenuPopup>& popup = popups[i];
        if (!popup)
        {
            CDebug::LogError("Polozka popups " + std::to_string(i) + " v menumanageru není vyplněná !");
            continue;
        }
        if (!Register(popupIds, popup, "popups")) continue;
        popupsDb[popup->GetMenuId()] = popup;
        popup->Init(self);
    }
    // Runs after all popups are registered, so the one shown first is picked by priority among
    // everything queued above, not by list order.
    ProcessQueuedPopups(true);
}

engine::Ref<CMenuBase> CMenuManager::GetMenu(int pId) const
{
    if (auto found = menusDb.find(pId); found != menusDb.end()) return found->second;
    engine::log::Error("Menu s id " + std::to_string(pId) + " nebylo nalezeno v databázi", "CMenuManager");
    // An empty map points to a setup mistake rather than a wrong id, hence the second message.
    if (menusDb.empty())
        engine::log::Error(
            "Zaroven menuDB je prazdne. Bud na menumamangeru nejsou zadne reference na menu a nebo "
            "jsi zapomnel provolat Init() u menumanageru.",
            "CMenuManager");
    return {};
}

engine::Ref<CMenuPopup> CMenuManager::GetPopup(int pId) const
{
    if (auto found = popupsDb.find(pId); found != popupsDb.end()) return found->second;
    engine::log::Error("Popup s id " + std::to_string(pId) + " nebyl nalezeno v databázi", "CMenuManager");
    if (popupsDb.empty())
        engine::log::Error(
            "Zaroven popupDb je prazdne. Bud na menumamangeru nejsou zadne reference na menu a nebo "
            "jsi zapomnel provolat Init() u menumanageru.",
            "CMenuManager");
    return {};
}

bool CMenuManager::CanOpenMenu(const CMenuBase& pMenu)
{
    // A menu that is still closing may be asked to open again. Requests for an Opened or Opening
    // menu are refused.
    return pMenu.MenuState == CMenuBase::EMenuState::Closed ||
           pMenu.MenuState == CMenuBase::EMenuState::Closing;
}

bool CMenuManager::CanCloseMenu(const CMenuBase& pMenu)
{
    return pMenu.MenuState == CMenuBase::EMenuState::Opened ||
           pMenu.MenuState == CMenuBase::EMenuState::Opening;
}

bool CMenuManager::IsMenuActive(int pId) const
{
    auto found = menusDb.find(pId);
    return found != menusDb.end() && found->second && found->second->IsActive();
}

engine::Ref<CMenuBase> CMenuManager::GetActualMenu() const
{
    // A menu enters the list only when its opening has finished, so during the animation this
    // still gives the one before it.
    return openedMenus.empty() ? engine::Ref<CMenuBase>() : openedMenus.back();
}

void CMenuManager::ReportScreen(const std::string& pMenu) const
{
    if (screenReportAction) screenReportAction(pMenu);
}

engine::Ref<CMenuBase> CMenuManager::OpenMenu(int pId, bool pCloseCurrent, bool pPlayAnim)
{
    engine::Ref<CMenuBase> menu = GetMenu(pId);
    if (!menu) return {};
    // The close is pushed before the open. If menu A is open and B is requested, A's close starts
    // at once when nothing else runs; while A is closing, B waits on the stack and starts from
    // OnMenuClose.
    if (pCloseCurrent) CloseCurrentMenu();
    // The menu is returned even when no request is made, so a non-null result does not mean that
    // it is opening. Null means an unknown id.
    if (!CanOpenMenu(*menu)) return menu;
    // Reported before the menu may refuse the request.
    if (const int state = HostScreenStateOf(pId); state != 0 && hostScreenState()) hostScreenState()(state);
    Push(CMenuAction(true, pPlayAnim, menu));
    ReportScreen(menu->GetMenuString());
    return menu;
}

engine::Ref<CMenuBase> CMenuManager::CloseMenu(int pId, bool pPlayAnim)
{
    auto found = menusDb.find(pId);
    if (found == menusDb.end())
    {
        engine::log::Error("Menu s id " + std::to_string(pId) + " nebylo nalezeno v databázi",
                           "CMenuManager");
        return {};
    }
    engine::Ref<CMenuBase> menu = found->second;
    if (!CanCloseMenu(*menu)) return menu;
    Push(CMenuAction(false, pPlayAnim, menu));
    return menu;
}

void CMenuManager::CloseCurrentMenu()
{
    // Tried in order: the popup showing, the menu of the running request, then the last opened
    // menu. The first that allows it takes the call. Popups skip the request stack, so this one is
    // disabled directly.
    if (currentProcessingPopup && currentProcessingPopup->allowCloseCurrentMenu)
    {
        engine::Ref<CMenuPopup> popup = currentProcessingPopup;
        popup->OnBeforeDeactivate();
        popup->DisableMenu(true);
        // The popup stays the one being handled until its closing has finished, so a popup opened
        // meanwhile waits in the queue instead of showing over it.
        return;
    }
    if (currentProcessingMenu && currentProcessingMenu->Menu &&
        currentProcessingMenu->Menu->allowCloseCurrentMenu)
    {
        // If the running request is already closing this menu, CloseMenu finds it not closable and
        // does nothing. The early return then keeps the same key press from closing the menu
        // underneath.
        CloseMenu(currentProcessingMenu->Menu->GetMenuId(), true);
        return;
    }
    if (!openedMenus.empty() && openedMenus.back() && openedMenus.back()->allowCloseCurrentMenu)
        CloseMenu(openedMenus.back()->GetMenuId(), true);
}

void CMenuManager::CloseAll(bool pPlayAnim)
{
    // Drops waiting requests first, so no menu still queued to open appears after the others
    // close. The request already running is not cancelled.
    queuedActions.clear();
    // Iterates over a copy because OnMenuClose erases from openedMenus, which could happen inside
    // the loop and invalidate its iterators.
    const std::vector<engine::Ref<CMenuBase>> opened = openedMenus;
    for (const engine::Ref<CMenuBase>& menu : opened)
        if (menu && menu->MenuState != CMenuBase::EMenuState::Closing)
            CloseMenu(menu->GetMenuId(), pPlayAnim);
}

void CMenuManager::Push(CMenuAction pMenu)
{
    // The menu may refuse by returning false, and then nothing is queued. The stack is processed
    // either way, so a refusal does not hold up older requests. pMenu.Menu must not be null here.
    const bool accepted = pMenu.DoOpen ? pMenu.Menu->OnBeforeActivate() : pMenu.Menu->OnBeforeDeactivate();
    if (accepted) queuedActions.push_back(std::move(pMenu));
    ProcessQueuedActions();
}

bool CMenuManager::IsValid(const CMenuAction& pAction)
{
    if (!pAction.Menu) return false;
    return pAction.DoOpen ? CanOpenMenu(*pAction.Menu) : CanCloseMenu(*pAction.Menu);
}

void CMenuManager::ProcessQueuedActions()
{
    // States may have changed while requests waited, so outdated ones are dropped from the top. If
    // a menu was queued twice to open, the second request is removed once the first has opened it.
    // Entries further down are checked when they reach the top.
    while (!queuedActions.empty() && !IsValid(queuedActions.back()))
        queuedActions.pop_back();
    if (queuedActions.empty())
    {
        if (!currentProcessingMenu && openedMenus.empty() && OnAllMenusClosed.HasSubscribers())
        {
            // Cleared before the event, so a handler that opens a menu starts a new cycle and the
            // first-menu event can fire again.
            isPaused = false;
            OnAllMenusClosed.Raise();
        }
        return;
    }
    if (!currentProcessingMenu)
    {
        // The slot is taken before any event or menu code runs. A request pushed from there finds
        // it occupied and waits instead of starting a second one.
        currentProcessingMenu = queuedActions.back();
        queuedActions.pop_back();
        // isPaused keeps this to one event per cycle: opening a second menu over the first does
        // not raise it again until all menus have closed.
        if (queuedActions.empty() && OnFirstMenuOpend.HasSubscribers() && !isPaused)
        {
            OnFirstMenuOpend.Raise();
            isPaused = true;
        }
        // A local copy, because a menu that finishes at once calls OnMenuOpen or OnMenuClose,
        // which resets currentProcessingMenu while ExecuteAction still uses the request.
        const CMenuAction running = *currentProcessingMenu;
        ExecuteAction(running);
        return;
    }
    // While a menu is closing, the one waiting on top is told early that its turn is coming,
    // before its own opening starts.
    if (!currentProcessingMenu->DoOpen)
    {
        engine::Ref<CMenuBase> next = queuedActions.back().Menu;
        if (next && next->OnBeforeMenuOpen.HasSubscribers()) next->OnBeforeMenuOpen.Raise();
    }
}

void CMenuManager::ExecuteAction(const CMenuAction& pMenuAction)
{
    if (pMenuAction.DoOpen)
        pMenuAction.Menu->EnableMenu(pMenuAction.PlayAnim);
    else
        pMenuAction.Menu->DisableMenu(pMenuAction.PlayAnim);
}

void CMenuManager::OnMenuOpen(const engine::Ref<CMenuBase>& pMenu)
{
    openedMenus.push_back(pMenu);
    // The slot must be freed before processing, or the next request would stay on the stack.
    currentProcessingMenu.reset();
    ProcessQueuedActions();
}

void CMenuManager::OnMenuClose(const engine::Ref<CMenuBase>& pMenu, bool)
{
    // Searched by value because the closing menu need not be the last one. A menu closed before
    // its opening finished is not in the list, which is fine.
    if (auto found = std::find(openedMenus.begin(), openedMenus.end(), pMenu); found != openedMenus.end())
        openedMenus.erase(found);
    currentProcessingMenu.reset();
    ProcessQueuedActions();
}

engine::Ref<CMenuPopup> CMenuManager::OpenPopup(int pPopupId, bool pRepeatPopup, bool pPlayAnim)
{
    auto found = popupsDb.find(pPopupId);
    if (found == popupsDb.end())
    {
        engine::log::Error("Popup s id " + std::to_string(pPopupId) + " nebyl nalezen v databázi",
                           "CMenuManager");
        return {};
    }
    engine::Ref<CMenuPopup> popup = found->second;
    const bool queued = std::find(queuedPopups.begin(), queuedPopups.end(), popup) != queuedPopups.end();
    // Without pRepeatPopup, a popup already waiting or showing is not queued again and the caller
    // gets null. With it, the popup is queued once more and shows again later.
    if (!pRepeatPopup && (queued || currentProcessingPopup == popup)) return {};
    queuedPopups.push_back(popup);
    ProcessQueuedPopups(pPlayAnim);
    return popup;
}

void CMenuManager::ProcessQueuedPopups(bool pPlayAnim)
{
    if (!queuedPopups.empty() && !currentProcessingPopup)
    {
        // Raised only when nothing shows and a single popup waits.
        if (queuedPopups.size() == 1 && OnFirstPopupsOpen.HasSubscribers()) OnFirstPopupsOpen.Raise();
        // Highest priority first; popups of equal priority keep their queue order.
        std::stable_sort(queuedPopups.begin(), queuedPopups.end(),
                         [](const engine::Ref<CMenuPopup>& pA, const engine::Ref<CMenuPopup>& pB)
                         { return pA->Priority() > pB->Priority(); });
        // With priorities 1, 5, 5 in the queue, the 5 that was queued earlier is taken and the
        // other two wait.
        engine::Ref<CMenuPopup> popup = queuedPopups.front();
        queuedPopups.erase(queuedPopups.begin());
        // Set before the popup's own code runs, so a popup opened from there is queued and does
        // not show over this one.
        currentProcessingPopup = popup;
        popup->OnBeforeActivate();
        popup->EnableMenu(pPlayAnim);
    }
}

void CMenuManager::OnPopupClose(const engine::Ref<CMenuPopup>&)
{
    // Must be cleared first, since ProcessQueuedPopups does nothing while a popup holds the slot.
    currentProcessingPopup = nullptr;
    ProcessQueuedPopups(true);
    // Only once nothing shows or waits: the next popup taken from the queue still holds the pause.
    if (!IsPopupsActive() && OnAllPopupsClosed.HasSubscribers()) OnAllPopupsClosed.Raise();
}

} // namespace TolvarEngine
