/*
 * Holds the named axes, the named buttons and the active input method in one state shared by the
 * whole process. Axis values take effect as soon as they are set. Button presses and releases are
 * queued per button, and BeginFrame moves one of them into the visible held, down and up flags,
 * which the getters read. BeginFrame therefore has to run once per frame before buttons are read.
 */
#include "engine/input/VirtualInput.h"

#include <deque>
#include <map>

namespace engine
{
namespace
{
struct VirtualButton
{
    bool held = false;
    bool down = false;
    bool up = false;
    // Presses and releases not yet shown; one is shown per frame so a quick tap is seen held once.
    std::deque<bool> pending;

    // The state the button will have once the queue has been played; new presses and releases are
    // judged against this, not against what is visible now.
    bool LastState() const { return pending.empty() ? held : pending.back(); }
};

struct State
{
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, VirtualButton, std::less<>> buttons;
    InputMethod method = InputMethod::Hardware;
};

State& S()
{
    static State state;
    return state;
}

VirtualButton* FindButton(std::string_view pName)
{
    auto it = S().buttons.find(pName);
    return it == S().buttons.end() ? nullptr : &it->second;
}

// Adds the button on first use; map entries do not move, so the reference survives later
// insertions.
VirtualButton& Button(std::string_view pName)
{
    auto it = S().buttons.find(pName);
    if (it == S().buttons.end())
        it = S().buttons.emplace(std::string(pName), VirtualButton{}).first;
    return it->second;
}
} // namespace

void VirtualInput::RegisterAxis(std::string_view pName)
{
    S().axes.try_emplace(std::string(pName), 0.0f);
}

void VirtualInput::UnregisterAxis(std::string_view pName)
{
    auto it = S().axes.find(pName);
    if (it != S().axes.end())
        S().axes.erase(it);
}

bool VirtualInput::AxisExists(std::string_view pName)
{
    return S().axes.find(pName) != S().axes.end();
}

void VirtualInput::SetAxis(std::string_view pName, float pValue)
{
    auto it = S().axes.find(pName);
    if (it == S().axes.end())
        S().axes.emplace(std::string(pName), pValue);
    else
        it->second = pValue;
}

float VirtualInput::GetAxis(std::string_view pName)
{
    auto it = S().axes.find(pName);
    return it == S().axes.end() ? 0.0f : it->second;
}

void VirtualInput::RegisterButton(std::string_view pName)
{
    Button(pName);
}

void VirtualInput::UnregisterButton(std::string_view pName)
{
    auto it = S().buttons.find(pName);
    if (it != S().buttons.end())
        S().buttons.erase(it);
}

bool VirtualInput::ButtonExists(std::string_view pName)
{
    return FindButton(pName) != nullptr;
}

// Down, up, down within one frame queues three edges, shown over the next three frames. A second
// down in a row changes nothing and is dropped.
void VirtualInput::SetButtonDown(std::string_view pName)
{
    VirtualButton& b = Button(pName);
    if (!b.LastState())
        b.pending.push_back(true);
}

// An unknown name is left unregistered, unlike in SetButtonDown.
void VirtualInput::SetButtonUp(std::string_view pName)
{
    VirtualButton* b = FindButton(pName);
    if (b && b->LastState())
        b->pending.push_back(false);
}

bool VirtualInput::GetButton(std::string_view pName)
{
    const VirtualButton* b = FindButton(pName);
    return b && b->held;
}

bool VirtualInput::GetButtonDown(std::string_view pName)
{
    const VirtualButton* b = FindButton(pName);
    return b && b->down;
}

bool VirtualInput::GetButtonUp(std::string_view pName)
{
    const VirtualButton* b = FindButton(pName);
    return b && b->up;
}

InputMethod VirtualInput::activeInputMethod()
{
    return S().method;
}

void VirtualInput::SwitchActiveInputMethod(InputMethod pMethod)
{
    S().method = pMethod;
}

void VirtualInput::BeginFrame()
{
    for (auto& [name, b] : S().buttons)
    {
        // Cleared even when nothing is queued, so an edge lasts exactly one frame.
        b.down = b.up = false;
        if (b.pending.empty())
            continue;
        const bool press = b.pending.front();
        b.pending.pop_front();
        b.held = press;
        (press ? b.down : b.up) = true;
    }
}

// Replacing the state also drops queued edges and returns the input method to Hardware.
void VirtualInput::Reset()
{
    S() = State{};
}
} // namespace engine
