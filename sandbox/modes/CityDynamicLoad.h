#pragma once
// City's buildings come up area by area after the scene starts, one building per step, so the first
// frames are not spent building every voxel mesh at once.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

namespace engine
{
class GameObject;
}

struct CityArea
{
    std::string name;
    /// Seconds between two of its buildings, and after its last one.
    float delay = 0.02f;
    /// Inactive in the scene until their turn.
    std::vector<engine::Ref<engine::GameObject>> buildings;
};

class CityDynamicLoad : public engine::Behaviour
{
public:
    std::vector<CityArea> areas;
    /// The current step's wait.
    float waitSecond = 0.02f;

    void Start() override;

private:
    engine::Routine Load();
};
