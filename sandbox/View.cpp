/*
 * Maps each listed view identifier to its name through a switch, with the bare number as text for
 * values outside the enum.
 */
#include "sandbox/View.h"

#include <string>

const char* ToString(View pView)
{
    switch (pView)
    {
    case View::LoadView:
        return "LoadView";
    case View::MainView:
        return "MainView";
    case View::SettingView:
        return "SettingView";
    case View::ModeView:
        return "ModeView";
    case View::PlayerView:
        return "PlayerView";
    case View::HUDView:
        return "HUDView";
    case View::BoxView:
        return "BoxView";
    case View::DeadView:
        return "DeadView";
    case View::VehicleView:
        return "VehicleView";
    case View::MessageView:
        return "MessageView";
    case View::CubewoldView:
        return "CubewoldView";
    }
    // Static so the returned pointer outlives the call, and one per thread; the next unlisted
    // value on the same thread overwrites the text.
    static thread_local std::string number;
    number = std::to_string(static_cast<int>(pView));
    return number.c_str();
}
