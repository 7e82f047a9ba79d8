#pragma once
// An on/off switch; in a ToggleGroup only one member is on at a time.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine
{
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler
{
public:
    /// The check mark: enabled while the toggle is on.
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    /// Switches and tells the listeners (and the group) when the state changes.
    void SetIsOn(bool pOn);
    /// Switches without telling the listeners.
    void SetIsOnWithoutNotify(bool pOn);
    const Ref<ToggleGroup>& group() const { return m_group; }
    void SetGroup(const Ref<ToggleGroup>& pGroup);

    void OnPointerClick(PointerEventData& pData) override;
    void OnSubmit(BaseEventData& pData) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool pOn, bool pNotify);
    void UpdateGraphic();
    bool m_isOn = true;
    Ref<ToggleGroup> m_group;
};
} // namespace engine
