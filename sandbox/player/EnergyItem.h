#pragma once
// The jetpack button: held, the jetpack flies on the player's energy at 1 a second; with no energy left a
// press jumps instead.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Image;
}

class EnergyItem : public engine::Behaviour
{
public:
    /// Filled by energy / 10.
    engine::Ref<engine::Image> energyRing;
    engine::RoutineHandle routine;

    void Press();
    void Release();

private:
    engine::Routine JetRoutine();
};
