#pragma once
// The look pad: the finger's motion per frame on a screen area, one tenth of it in pixels, capped at
// length 1. Only the pointer that pressed the pad steers it.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

class LookJoystick : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler,
                     public engine::ICancelHandler
{
public:
    /// The pointer position at the last reading.
    engine::Vector2 delta;
    /// The latest pointer position.
    engine::Vector2 touch;
    /// The look output of this frame.
    engine::Vector2 input;
    engine::Vector2 shootPoint;
    engine::Vector2 gravyPoint;
    /// The pointer moved since the last reading.
    bool drag = false;
    /// A pointer holds the pad.
    bool touched = false;
    int pointer_Id = 0;

    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }
    bool HaveInput() const { return input.sqrMagnitude() >= 1e-10f; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void OnPointerDown(engine::PointerEventData& pEventData) override;
    void OnDrag(engine::PointerEventData& pEventData) override;
    void OnPointerUp(engine::PointerEventData& pEventData) override;
    void OnCancel(engine::BaseEventData& pEventData) override;

    void Press(int pPointerId, engine::Vector2 pPosition);
    /// A move of pPointerId; ignored unless it holds the pad.
    void DragBy(int pPointerId, engine::Vector2 pPosition);
    void Release(int pPointerId);
    void Cancel();
};
