#pragma once
// A button that acts while held: its press and release bindings, set in the scene. One that goes away under
// the finger (its view hidden) releases, so nothing it drives stays pressed.
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

#include <functional>

class HeldButton : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler
{
public:
    std::function<void()> onPress;
    std::function<void()> onRelease;

    bool held() const { return m_held; }

    void OnPointerDown(engine::PointerEventData& pEventData) override;
    void OnPointerUp(engine::PointerEventData& pEventData) override;
    void OnDisable() override;

private:
    void Release();
    bool m_held = false;
    int m_pointer = 0;
};
