/*
 * Keeps one current tab for four menu pages and moves the menu between open and closed. Tab
 * changes pass through SelectTab, which records the tab and tells the bookmarks; taps also go
 * through TabClick, which then sets the hotbar. Whether the menu is open is not stored here but
 * asked of nonPauseMenuManager. CacheMenu is the warm-up that initialises the pages and leaves the
 * object inactive.
 */
#include "player/CCrossMenuManager.h"

#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/menus/CBookmarks.h"
#include "framework/menus/CMenuManager.h"
#include "player/CInfoPlayerManager.h"
#include "player/CInventoryMenuScript.h"
#include "player/menus/CNonPauseMenuManagerVN.h"

CUIHud::EVisibleState CCrossMenuManager::BottomBarStateOf(ECrossmenuTab pTab)
{
    return pTab == ECrossmenuTab::Inventory ? CUIHud::EVisibleState::Visible
                                            : CUIHud::EVisibleState::Invisible;
}

void CCrossMenuManager::Awake()
{
    CSceneComponent::Awake();
    // Pages are laid out for the reference width; a wider screen widens them by the difference.
    if (hudRectTransform && hudCanvasScaler)
    {
        // Negative on a narrower screen, so pages shrink: a width of 1200 against a reference of
        // 1280 takes 80 off each page.
        const float extra = hudRectTransform->rect().width - hudCanvasScaler->referenceResolution.x;
        for (const engine::Ref<engine::GameObject>& page : tabsObject)
            if (engine::Ref<engine::RectTransform> rect =
                    page ? page->GetComponent<engine::RectTransform>() : nullptr)
                rect->SetSizeDelta({rect->sizeDelta().x + extra, rect->sizeDelta().y});
    }
    SelectTab(ECrossmenuTab::Inventory);
}

void CCrossMenuManager::OnEnable()
{
    engine::Resources::UnloadUnusedAssets();
}

void CCrossMenuManager::OnDisable()
{
    engine::Resources::UnloadUnusedAssets();
    if (DoPulseArmor)
    {
        // Cleared before the pulse, so one request gives one pulse however often the object is
        // disabled afterwards.
        DoPulseArmor = false;
        if (infoPlayerManager) infoPlayerManager->PulseArmor();
    }
}

ECrossmenuTab CCrossMenuManager::ActiveTab() const
{
    return m_tab;
}

bool CCrossMenuManager::IsOpen() const
{
    return nonPauseMenuManager && nonPauseMenuManager->IsInCrossMenu();
}

bool CCrossMenuManager::IsInventoryOpen() const
{
    return IsOpen() && ActiveTab() == ECrossmenuTab::Inventory;
}

void CCrossMenuManager::SelectTab(ECrossmenuTab pTab)
{
    m_tab = pTab;
    if (tabsManager) tabsManager->SetBookmark(static_cast<int>(pTab));
}

void CCrossMenuManager::TabClick(ECrossmenuTab pTab)
{
    if (ActiveTab() == pTab) return;
    SelectTab(pTab);
    SetBottomBarVisibility(BottomBarStateOf(pTab), true);
}

void CCrossMenuManager::SetBottomBarVisibility(CUIHud::EVisibleState pState, bool pLockObject)
{
    if (!hud || !bottomBarGo) return;
    // The lock from an earlier call is lifted before the new state is set; it is put back only
    // when pLockObject asks for it.
    hud->UnlockVisibility(bottomBarGo, false);
    hud->SetHudObject(bottomBarGo, pState, false);
    if (pLockObject) hud->LockVisibility(bottomBarGo, false);
}

void CCrossMenuManager::CheckBottomBarVisibility()
{
    SetBottomBarVisibility(BottomBarStateOf(ActiveTab()), true);
}

void CCrossMenuManager::ToogleMenu()
{
    if (!nonPauseMenuManager) return;
    if (IsOpen())
    {
        if (TolvarEngine::CMenuManager::hostScreenState()) TolvarEngine::CMenuManager::hostScreenState()(2);
        // The hotbar returns unlocked whichever page was showing. m_tab stays as it was, so the
        // next opening derives the bar's state from it again.
        SetBottomBarVisibility(CUIHud::EVisibleState::Visible, false);
        nonPauseMenuManager->CloseCurrentMenu();
        return;
    }
    CheckBottomBarVisibility();
    nonPauseMenuManager->OpenMenu(static_cast<int>(ENonpauseMenu::Crossmenu), false, true);
}

void CCrossMenuManager::Close()
{
    if (IsOpen()) ToogleMenu();
}

engine::Routine CCrossMenuManager::CacheMenu()
{
    gameObject()->SetActive(true);
    // The tab is chosen before the wait so that the armour page has had its first frame when
    // SetSize runs.
    SelectTab(ECrossmenuTab::Armor);
    // Pages measure themselves in the frame after they were first shown.
    co_await engine::NextFrame{};
    if (armorManager)
    {
        armorManager->Init();
        armorManager->SetSize();
        // A loaded world's worn pieces protect from the first frame, not from the first look at the page.
        armorManager->RecalculateArmor(false);
    }
    if (inventoryManager && inventoryManager->inventoryMenuScript) inventoryManager->inventoryMenuScript->SetSize();
    if (craftingManager) craftingManager->Init();
    SelectTab(ECrossmenuTab::Crafting);
    if (meltingManager) meltingManager->Init();
    SelectTab(ECrossmenuTab::Melting);
    // Ends the tour on the inventory, which becomes the tab of the first opening.
    SelectTab(ECrossmenuTab::Inventory);
    gameObject()->SetActive(false);
    // Set last, so it is true only after every page present was initialised and the object was
    // switched off.
    cached = true;
}
