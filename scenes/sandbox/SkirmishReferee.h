#pragma once
// The skirmish scene's referee: bakes the ground's nav mesh, places both sides from the pool, starts the
// fight and tells in the log how many of each side still stand, and who held the field.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace engine
{
class GameObject;
}
class SandboxItem;

class SkirmishReferee : public engine::Behaviour
{
public:
    struct SSquad
    {
        engine::Ref<engine::GameObject> unitTemplate;
        std::vector<engine::Vector3> places;
    };
    /// Squads placed at the start, each unit from the pool at its place, facing the other side.
    std::vector<SSquad> squads;
    /// Seconds between two counts in the log.
    float reportInterval = 2.0f;

    void Start() override;
    void Update() override;

    /// How many of each side of the scene's registry still stand, as the log tells it.
    static std::string Count();
    /// Units of the list that are placed and alive.
    static int Standing(const std::vector<engine::Ref<SandboxItem>>& pUnits);

private:

    float m_nextReport = 0.0f;
    std::string m_lastCount;
    bool m_over = false;
};
