#include "sandbox/modes/CityDynamicLoad.h"

#include "engine/scene/GameObject.h"

void CityDynamicLoad::Start()
{
    StartRoutine(Load());
}

engine::Routine CityDynamicLoad::Load()
{
    // Walks a copy: the scene may rewire its areas while they come up.
    const std::vector<CityArea> todo = areas;
    for (const CityArea& area : todo)
    {
        waitSecond = area.delay;
        for (const auto& building : area.buildings)
        {
            if (building) building->SetActive(true);
            co_await engine::Seconds{waitSecond};
        }
        co_await engine::Seconds{waitSecond};
    }
}
