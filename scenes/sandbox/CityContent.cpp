#include "scenes/sandbox/CityContent.h"

#include "scenes/sandbox/ModeSquads.h"
#include "scenes/templates/SandboxUnitTemplates.h"

#include "sandbox/modes/CityDynamicLoad.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

#include <initializer_list>

using namespace engine;

namespace
{
struct SPlot
{
    const char* building;
    Vector3 at;
    float yaw;
};

/// One area: its buildings stand inactive until the loader reaches them.
CityArea Area(const char* pName, float pDelay, std::initializer_list<SPlot> pPlots)
{
    CityArea area;
    area.name = pName;
    area.delay = pDelay;
    for (const SPlot& plot : pPlots)
    {
        if (!Templates::Has(plot.building))
        {
            log::Warning(std::string("City: no template ") + plot.building + "; its plot stays empty", "City");
            continue;
        }
        Ref<GameObject> building = Templates::Instantiate(plot.building, plot.at, Quaternion::Euler(0, plot.yaw, 0));
        building->SetActive(false);
        area.buildings.push_back(building);
    }
    return area;
}

std::vector<Vector3> Row(Vector3 pFirst, Vector3 pStep, int pCount)
{
    std::vector<Vector3> places;
    for (int i = 0; i < pCount; ++i)
        places.push_back(pFirst + pStep * static_cast<float>(i));
    return places;
}
} // namespace

void BuildCityContent()
{
    // The player starts at (0, 0, -20) looking north up the main street.
    Ref<CityDynamicLoad> loader = GameObject::Create("CityDynamicLoad")->AddComponent<CityDynamicLoad>();
    loader->areas = {
        // Round the square, in sight of the start: up at once, a building every few frames.
        Area("中心广场", 0.3f,
             {{"Voxels/Building/House", {0, 0, 10}, 180},
              {"Voxels/City/CornerShop", {-17, 0, -2}, 90},
              {"Voxels/City/Bank", {17, 0, 0}, -90}}),
        Area("主街", 0.5f,
             {{"Voxels/City/Hotel", {-19, 0, 30}, 90},
              {"Voxels/Building/Apartment", {19, 0, 32}, -90},
              {"Voxels/City/OfficeTower", {-19, 0, 56}, 90},
              {"Voxels/Building/Tower", {18, 0, 58}, -90}}),
        Area("仓库区", 0.5f,
             {{"Voxels/Building/Warehouse", {-46, 0, -14}, 90},
              {"Voxels/Building/Barn", {44, 0, -16}, -90},
              {"Voxels/Building/House", {-42, 0, -44}, 0},
              {"Voxels/Building/Apartment", {44, 0, -46}, -90}}),
    };

    // Allies hold the square behind the player; foes and paper figures wait up the street.
    Ref<ModeSquads> squads = GameObject::Create("CitySquads")->AddComponent<ModeSquads>();
    squads->squads = {
        {Templates::Load(SandboxUnitTemplates::C_ALLY), Row({-6, 0, -27}, {3, 0, 0}, 5), 0.0f},
        {Templates::Load(SandboxUnitTemplates::C_ENEMY), Row({-6, 0, 24}, {3, 0, 0}, 5), 180.0f},
        {Templates::Load(SandboxUnitTemplates::C_PAPER), Row({-4.5f, 0, 28}, {3, 0, 0}, 4), 180.0f},
    };
}
