#pragma once
// The sandbox's drivable vehicles as placed from the pool: the car on four wheel colliders with its engine
// sound, trigger zone and follow camera.

struct SandboxVehicleTemplates
{
    static constexpr const char* C_CAR = "Sandbox/Vehicles/Car";
    /// The engine's loop, heard while the car is driven.
    static constexpr const char* C_ENGINE_SOUND = "Sounds/11汽车引擎";

    /// Registers the templates with the engine (again after a test cleared them).
    static void Register();
};
