#pragma once
// The fire button: held, it fires; it follows the finger and steers the look pad at the same time.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"

#include <functional>
#include <vector>

class LookJoystick;

class ButtonDragging : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler,
                       public engine::ICancelHandler
{
public:
    engine::Ref<LookJoystick> lookJoy;
    /// The press and release bindings set in the scene.
    std::vector<std::function<void()>> pointDownEvent;
    std::vector<std::function<void()>> pointUpEvent;
    bool dragging = false;
    /// The button's screen position at the wake-up step.
    engine::Vector2 initPos;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& pEventData) override;
    void OnDrag(engine::PointerEventData& pEventData) override;
    void OnPointerUp(engine::PointerEventData& pEventData) override;
    void OnPointerExit(engine::PointerEventData& pEventData) override;
    void OnCancel(engine::BaseEventData& pEventData) override;

private:
    void SetScreenPosition(engine::Vector2 pPosition);
    void Run(const std::vector<std::function<void()>>& pEvents);
    /// The release: pCancel cancels the look pad instead of lifting its pointer.
    void Release(int pPointerId, bool pCancel);
};
