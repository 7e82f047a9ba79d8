#pragma once
// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine
{
class Toggle;

class ToggleGroup : public Behaviour
{
public:
    bool allowSwitchOff = false;

    /// A member was switched on: every other member goes off.
    void NotifyToggleOn(Toggle& pToggle, bool pNotify = true);
    void RegisterToggle(Toggle& pToggle);
    void UnregisterToggle(Toggle& pToggle);
    bool AnyTogglesOn() const;
    std::vector<Ref<Toggle>> ActiveToggles() const;
    void SetAllTogglesOff(bool pNotify = true);

private:
    std::vector<Ref<Toggle>> m_toggles;
};
} // namespace engine
