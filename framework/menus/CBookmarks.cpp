/*
 * Switches tab pages by hiding the whole list first and showing the chosen page last; at() throws
 * for an index outside the list.
 */
#include "framework/menus/CBookmarks.h"

namespace TolvarEngine
{

void CBookmarks::SetBookmark(int pBookmarkIndex)
{
    for (const engine::Ref<engine::GameObject>& page : bookmarkObjects)
        if (page) page->SetActive(false);
    bookmarkObjects.at(static_cast<std::size_t>(pBookmarkIndex))->SetActive(true);
    activeBookmark = pBookmarkIndex;
}

} // namespace TolvarEngine
