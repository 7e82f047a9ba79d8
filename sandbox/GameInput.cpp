/*
 * Holds the state of the driving buttons, which static accessors read and write through the
 * current Instance. On-screen buttons set the flags through those accessors, while Update lets key
 * presses and releases change the same flags, so the latest change wins. Awake registers the
 * instance and OnDestroy takes it back.
 */
#include "sandbox/GameInput.h"

#include "sandbox/player/LookJoystick.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace
{
/// A key drives its flag only on its edges, so a button of the view held at the same time is not undone
/// every frame.
void Follow(engine::KeyCode pKey, bool& pFlag)
{
    if (engine::Input::GetKeyDown(pKey)) pFlag = true;
    // Tested after the press, so a key pressed and released within one frame ends as released.
    if (engine::Input::GetKeyUp(pKey)) pFlag = false;
}
} // namespace

bool GameInput::TurnLeft()
{
    return Instance && Instance->turnLeft;
}
void GameInput::TurnLeft(bool pHeld)
{
    if (Instance) Instance->turnLeft = pHeld;
}
bool GameInput::TurnRight()
{
    return Instance && Instance->turnRight;
}
void GameInput::TurnRight(bool pHeld)
{
    if (Instance) Instance->turnRight = pHeld;
}
bool GameInput::Accelerate()
{
    return Instance && Instance->accelerate;
}
void GameInput::Accelerate(bool pHeld)
{
    if (Instance) Instance->accelerate = pHeld;
}
bool GameInput::Brake()
{
    return Instance && Instance->brake;
}
void GameInput::Brake(bool pHeld)
{
    if (Instance) Instance->brake = pHeld;
}
bool GameInput::Handbrake()
{
    return Instance && Instance->handbrake;
}
void GameInput::Handbrake(bool pHeld)
{
    if (Instance) Instance->handbrake = pHeld;
}

engine::Ref<LookJoystick> GameInput::VehicleLook()
{
    // Callers must be ready for an empty reference, which is the answer without an instance.
    return Instance ? Instance->vehicleLook : engine::Ref<LookJoystick>();
}
engine::Ref<engine::Behaviour> GameInput::VehicleJoy()
{
    return Instance ? Instance->vehicleJoy : engine::Ref<engine::Behaviour>();
}
float GameInput::VehicleAxisX()
{
    // Repeats the field's default from the header; change both together, as with the vertical axis
    // below.
    return Instance ? Instance->vehicleAxisX : 400.0f;
}
float GameInput::VehicleAxisY()
{
    return Instance ? Instance->vehicleAxisY : 15.0f;
}

void GameInput::Awake()
{
    // The instance that wakes last takes over from an earlier one.
    Instance = engine::Ref<GameInput>(this);
}

void GameInput::OnDestroy()
{
    // Clears the reference only if it is still this object's, so an old instance going away does
    // not unregister one that has already replaced it.
    if (Instance.GetUnchecked() == this) Instance = nullptr;
}

void GameInput::Update()
{
    // Phones have only the view's buttons.
    if (!useKeyboard || engine::Application::isMobilePlatform()) return;
    // Each key shares its flag with a button of the view; an untouched key leaves the flag as it
    // is.
    Follow(engine::KeyCode::W, accelerate);
    Follow(engine::KeyCode::S, brake);
    Follow(engine::KeyCode::A, turnLeft);
    Follow(engine::KeyCode::D, turnRight);
    Follow(engine::KeyCode::Space, handbrake);
}
