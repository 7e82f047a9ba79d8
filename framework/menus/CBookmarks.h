#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace TolvarEngine
{

/// Switches between tab pages: one page active at a time.
class CBookmarks : public engine::Behaviour
{
public:
    int activeBookmark = 0;
    /// One object per tab page; set by the scene.
    std::vector<engine::Ref<engine::GameObject>> bookmarkObjects;

    /// Only the page at pBookmarkIndex stays active; the index must lie within the list.
    void SetBookmark(int pBookmarkIndex);
};

} // namespace TolvarEngine
