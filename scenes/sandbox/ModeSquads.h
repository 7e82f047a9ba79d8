#pragma once
// Units a mode scene stands on its field at the start: each squad from the pool at its places, facing its
// way, listed with the scene's registry. They wait where they stand until the player's first attack starts
// the fight. Every few seconds the log tells how many of each side stand, what stands of the voxel objects
// and the destruction score.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

namespace engine
{
class GameObject;
}

class ModeSquads : public engine::Behaviour
{
public:
    struct SSquad
    {
        engine::Ref<engine::GameObject> unitTemplate;
        std::vector<engine::Vector3> places;
        /// Heading in degrees about the vertical axis.
        float yaw = 0.0f;
    };
    std::vector<SSquad> squads;
    /// Seconds between two reports in the log.
    float reportInterval = 5.0f;

    void Start() override;
    void Update() override;

private:
    engine::Routine Place();

    float m_nextReport = 0.0f;
    std::string m_lastReport;
};
