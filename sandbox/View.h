#pragma once
// Identifiers of the launcher's and the sandbox modes' views.
#include <cstdint>

enum class View : std::int32_t
{
    LoadView = 0,
    MainView = 1,
    SettingView = 2,
    ModeView = 3,
    PlayerView = 4,
    HUDView = 5,
    BoxView = 6,
    DeadView = 7,
    VehicleView = 8,
    MessageView = 9,
    CubewoldView = 10,
};

/// The member's name ("MainView"); the number for values outside the list.
const char* ToString(View pView);
