#pragma once
// The trigger zone of a vehicle: offers the vehicle to the player walking in and withdraws the offer when
// the player walks out.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class Vehicle;

class VehicleChecker : public engine::Behaviour
{
public:
    engine::Ref<Vehicle> vehicle;

    void OnTriggerEnter(engine::Collider& pOther) override;
    void OnTriggerExit(engine::Collider& pOther) override;
};
