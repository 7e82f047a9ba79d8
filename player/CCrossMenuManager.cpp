#include "player/CCrossMenuManager.h"

engine::Routine CCrossMenuManager::CacheMenu()
{
    // The pages are built in the frame after the request, so the loading screen shows first.
    co_await engine::NextFrame{};
    if (craftingManager) craftingManager->Init();
    cached = true;
}
