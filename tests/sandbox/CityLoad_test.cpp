// City's buildings coming up area by area: each building one step after the one before, one step more
// after an area's last, on scaled time.
#include "sandbox/modes/CityDynamicLoad.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
struct Building
{
    Ref<GameObject> object;
    // Negative means not yet seen active; Watch fills in the seconds since its own start.
    float shownAt = -1.0f;
};

struct CityLoad : ::testing::Test
{
    TestRunner runner{0.01f};
    std::vector<Building> buildings;
    Ref<CityDynamicLoad> loader;

    // Each building starts inactive, so that its activation can be observed, and goes both into
    // the area and into the fixture's list, whose order numbers the buildings across areas.
    CityArea Area(float pDelay, int pCount)
    {
        CityArea area;
        area.delay = pDelay;
        for (int i = 0; i < pCount; ++i)
        {
            Ref<GameObject> go = GameObject::Create("Building" + std::to_string(buildings.size()));
            go->SetActive(false);
            area.buildings.push_back(go);
            buildings.push_back({go});
        }
        return area;
    }

    void Watch(float pSeconds)
    {
        const float start = Time::time();
        while (Time::time() - start < pSeconds)
        {
            // Looking before each step records only the first sighting, accurate to about one 0.01
            // s step.
            for (Building& b : buildings)
                if (b.shownAt < 0 && b.object->activeSelf()) b.shownAt = Time::time() - start;
            runner.Step();
        }
    }
};
} // namespace

TEST_F(CityLoad, BuildingsComeUpOneStepApartAndTheNextAreaAfterOneStepMore)
{
    loader = GameObject::Create("CityDynamicLoad")->AddComponent<CityDynamicLoad>();
    // Braced initialisers run left to right, so buildings 0 to 2 belong to the first area and 3
    // and 4 to the second.
    loader->areas = {Area(0.5f, 3), Area(0.25f, 2)};
    EXPECT_FLOAT_EQ(loader->waitSecond, 0.02f);
    runner.Step(); // the start step
    EXPECT_TRUE(buildings[0].object->activeSelf()) << "the first building comes with the start step";
    EXPECT_FALSE(buildings[1].object->activeSelf());
    buildings[0].shownAt = 0.0f;
    Watch(3.0f);
    // The first area ends at 1.0; its 0.5 s step passes twice before building 3 at 2.0, then the
    // second area's 0.25 s gives 2.25.
    const float expected[] = {0.0f, 0.5f, 1.0f, 2.0f, 2.25f};
    for (std::size_t i = 0; i < buildings.size(); ++i)
        EXPECT_NEAR(buildings[i].shownAt, expected[i], 0.021f) << "building " << i;
    EXPECT_FLOAT_EQ(loader->waitSecond, 0.25f) << "the last area's wait";
}

TEST_F(CityLoad, TheLoaderRunsOnScaledTimeAndStepsOverMissingBuildings)
{
    loader = GameObject::Create("CityDynamicLoad")->AddComponent<CityDynamicLoad>();
    CityArea area = Area(0.5f, 2);
    // The empty reference sits between the two real buildings, which puts buildings[1] two steps
    // of 0.5 s after the first.
    area.buildings.insert(area.buildings.begin() + 1, Ref<GameObject>());
    loader->areas = {area};
    runner.Step();
    Time::SetTimeScale(0.0f);
    runner.RunSeconds(2.0f);
    EXPECT_FALSE(buildings[1].object->activeSelf()) << "paused with the game";
    Time::SetTimeScale(1.0f);
    // Just short of the 1.0 s due; had the gap cost no step, the building would be up at 0.5 s.
    runner.RunSeconds(0.95f);
    EXPECT_FALSE(buildings[1].object->activeSelf()) << "the missing building still takes its step";
    runner.RunSeconds(0.1f);
    EXPECT_TRUE(buildings[1].object->activeSelf());
}
