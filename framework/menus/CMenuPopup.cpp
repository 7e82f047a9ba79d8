/*
 * Passes a popup's closing on to the manager, which frees its slot.
 */
#include "framework/menus/CMenuPopup.h"

#include "framework/menus/CMenuManager.h"

namespace TolvarEngine
{

void CMenuPopup::OnClose(bool)
{
    if (manager) manager->OnPopupClose(engine::Ref<CMenuPopup>(this));
}

} // namespace TolvarEngine
