/*
 * Toggles and their group keep each other consistent here. A toggle asks the group's state before
 * going off and informs it after coming on; the group then switches the other members off by
 * writing their state directly. Listeners run last for each toggle, after its flag and check mark
 * have changed.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine
{
void Toggle::SetIsOn(bool pOn) { Set(pOn, true); }
void Toggle::SetIsOnWithoutNotify(bool pOn) { Set(pOn, false); }

void Toggle::Set(bool pOn, bool pNotify)
{
    if (m_isOn == pOn)
        return;
    // The last member of a group that forbids all-off stays on.
    if (!pOn && m_group && m_group->isActiveAndEnabled() && !m_group->allowSwitchOff)
    {
        bool otherOn = false;
        // This toggle is still on at this point and may be in the list itself, so only a different
        // member counts.
        for (const Ref<Toggle>& t : m_group->ActiveToggles())
            otherOn = otherOn || t.Get() != this;
        if (!otherOn)
            return;
    }
    // Stored before the group is told, so listeners of the members going off already find this one
    // on.
    m_isOn = pOn;
    if (pOn && m_group && m_group->isActiveAndEnabled())
        m_group->NotifyToggleOn(*this, pNotify);
    UpdateGraphic();
    if (pNotify)
        onValueChanged.Invoke(m_isOn);
}

void Toggle::SetGroup(const Ref<ToggleGroup>& pGroup)
{
    if (m_group)
        m_group->UnregisterToggle(*this);
    m_group = pGroup;
    if (m_group)
    {
        m_group->RegisterToggle(*this);
        // A toggle that joins while on wins over the member that was on, without events.
        if (m_isOn)
            m_group->NotifyToggleOn(*this, false);
    }
}

void Toggle::UpdateGraphic()
{
    if (graphic)
        graphic->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& pData)
{
    if (pData.button == PointerEventData::InputButton::Left && isActiveAndEnabled() && IsInteractable())
        SetIsOn(!m_isOn);
}

void Toggle::OnSubmit(BaseEventData&)
{
    if (isActiveAndEnabled() && IsInteractable())
        SetIsOn(!m_isOn);
}

void Toggle::OnEnable() { UpdateGraphic(); }

void Toggle::OnDestroy()
{
    if (m_group)
        m_group->UnregisterToggle(*this);
}

void ToggleGroup::RegisterToggle(Toggle& pToggle)
{
    const Ref<Toggle> ref(&pToggle);
    if (std::find(m_toggles.begin(), m_toggles.end(), ref) == m_toggles.end())
        m_toggles.push_back(ref);
}

void ToggleGroup::UnregisterToggle(Toggle& pToggle)
{
    const Ref<Toggle> ref(&pToggle);
    // Entries whose toggle is gone are swept out as well.
    std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return t == ref || !t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& pToggle, bool pNotify)
{
    // Walks a copy, because a listener may add or remove members during the loop.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(m_toggles))
        if (t && t.Get() != &pToggle && t->isOn())
        {
            t->m_isOn = false;
            t->UpdateGraphic();
            if (pNotify)
                t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const
{
    std::vector<Ref<Toggle>> out;
    for (const Ref<Toggle>& t : m_toggles)
        if (t && t->isOn())
            out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool pNotify)
{
    // The last member would refuse to go off under the group's rule, so the rule is lifted for the
    // loop and then restored.
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(m_toggles))
        if (t)
            t->Set(false, pNotify);
    allowSwitchOff = old;
}
} // namespace engine
