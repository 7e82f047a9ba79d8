#include "player/CChestMenuManager.h"

engine::Routine CChestMenuManager::CacheMenu()
{
    co_await engine::NextFrame{};
    cached = true;
}
