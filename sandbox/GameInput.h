#pragma once
// The held driving buttons of a mode scene. The driving view's buttons write them through the static
// properties; on the desktop the keys W, S, A, D and Space stand in for them.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class LookJoystick;

class GameInput : public engine::Behaviour
{
public:
    /// Set at the wake-up step.
    static inline engine::Ref<GameInput> Instance;

    bool turnLeft = false;
    bool turnRight = false;
    bool accelerate = false;
    bool brake = false;
    bool handbrake = false;
    /// The driving view's look pad.
    engine::Ref<LookJoystick> vehicleLook;
    /// An on-screen joystick of the driving view that nothing reads.
    engine::Ref<engine::Behaviour> vehicleJoy;
    /// Maximum speeds of the car camera's horizontal and vertical axes, degrees per second.
    float vehicleAxisX = 400.0f;
    float vehicleAxisY = 15.0f;
    bool useKeyboard = true;

    // Without an instance the buttons read as released, writes go nowhere and the axes keep their defaults.
    static bool TurnLeft();
    static void TurnLeft(bool pHeld);
    static bool TurnRight();
    static void TurnRight(bool pHeld);
    static bool Accelerate();
    static void Accelerate(bool pHeld);
    static bool Brake();
    static void Brake(bool pHeld);
    static bool Handbrake();
    static void Handbrake(bool pHeld);
    static engine::Ref<LookJoystick> VehicleLook();
    static engine::Ref<engine::Behaviour> VehicleJoy();
    static float VehicleAxisX();
    static float VehicleAxisY();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
